// The rules of the entry screen's fields, asked directly with gathered values.
#include "EntryFixture.h"

#include "entry/JournaliseringStaat.h"

using namespace tv;
using namespace tv::test;

namespace {

// The journal is checked before the number, so without a journal the outcome is GeenDagboek
// whatever the number is. An accepted number comes back in voluit, trimmed and filled with zeros
// to the width: " 7 " becomes 00007.
TEST(JournalEntryState, TheDocumentNumberNeedsAJournalAndTakesOnlyANumberThatFitsTheWidth)
{
    using Soort = BoekstukNrOordeel::Soort;
    struct Geval { const char* dagboek; const char* nr; Soort soort; const char* voluit; };
    // Journal "0" counts as no journal, the same as blank. With the number it is subtler: a single
    // 0 is accepted and becomes 00000, yet typing several zeros is refused, even at full width.
    const Geval gevallen[] = {
        {"", "123", Soort::GeenDagboek, ""},
        {"0", "123", Soort::GeenDagboek, ""},
        {" ", "", Soort::GeenDagboek, ""}, // no journal comes first: the number is not looked at
        {"5", " ", Soort::Geweigerd, ""},
        {"5", "123", Soort::Aanvaard, "00123"},
        {"5", " 7 ", Soort::Aanvaard, "00007"},
        {"5", "0", Soort::Aanvaard, "00000"},  // the single 0 is a number
        {"5", "00", Soort::Geweigerd, ""},     // 00 is none
        {"5", "00000", Soort::Geweigerd, ""},
        {"5", "99999", Soort::Aanvaard, "99999"},
        {"5", "123456", Soort::Geweigerd, ""}, // more digits than the width
        {"5", "12a", Soort::Geweigerd, ""},
    };
    for (const Geval& g : gevallen) {
        const BoekstukNrOordeel o = ControleerBoekstukNr(QLatin1String(g.dagboek), QLatin1String(g.nr), 5);
        EXPECT_EQ(o.soort, g.soort) << g.dagboek << "/" << g.nr;
        // A refused number must leave voluit empty, so that a caller cannot carry on with a
        // half-checked value.
        EXPECT_EQ(o.voluit, QLatin1String(g.voluit)) << g.dagboek << "/" << g.nr;
    }
    EXPECT_EQ(ControleerBoekstukNr(QString(), QStringLiteral("1"), 5).melding,
              QStringLiteral("U heeft nog geen dagboek gekozen. Kies eerst een dagboek."));
    // An empty number and a wrong one are both Geweigerd, but each has its own message; the
    // outcome alone does not tell which it was.
    EXPECT_EQ(ControleerBoekstukNr(QStringLiteral("5"), QString(), 5).melding,
              QStringLiteral("Er is nog geen boekstuknummer ingegeven."));
    EXPECT_EQ(ControleerBoekstukNr(QStringLiteral("5"), QStringLiteral("00"), 5).melding,
              QStringLiteral("Er is nog geen correct boekstuknummer ingegeven."));
}

// A number in use may be recalled only if three things hold: the chosen journal is a memorial one,
// the existing lines belong to that same journal, and the form holds no stored lines of another
// number. Otherwise it is refused.
TEST(JournalEntryState, AUsedNumberIsLoadedOnlyInTheSameMemorialJournal)
{
    using Soort = BoekstukNrGebruik::Soort;
    // dagboekVan is the journal the existing lines belong to. It has no value when they could not
    // be read, and that leads to refusal, as the journals cannot then be shown to match.
    struct Geval { const char* naam; bool inGebruik; std::optional<int> dagboekVan; const char* omschrijving; Soort soort; };
    // The memorial journal is recognised by its description, in upper or lower case and with more
    // words after it. Renaming such a journal would therefore change the outcome here.
    const Geval gevallen[] = {
        {"vrij", false, std::nullopt, "Bank", Soort::Vrij},
        {"bank, in gebruik", true, 5, "Bank", Soort::Geweigerd},
        {"memoriaal, hetzelfde dagboek", true, 12, "Memoriaal boekingen", Soort::Oproepen},
        {"memoriaal in hoofdletters", true, 12, "MEMORIAAL", Soort::Oproepen},
        {"memoriaal, een ander dagboek", true, 5, "Memoriaal", Soort::Geweigerd},
        {"memoriaal, regels onleesbaar", true, std::nullopt, "Memoriaal", Soort::Geweigerd},
    };
    // The chosen journal is 12 and the form holds no stored lines in each row, so only usage,
    // owner and description vary.
    for (const Geval& g : gevallen)
        EXPECT_EQ(BeslisBoekstukNrGebruik(QStringLiteral("00200"), QString(), g.inGebruik, g.dagboekVan, 12,
                                          QLatin1String(g.omschrijving))
                      .soort,
                  g.soort)
            << g.naam;
    // While the form holds stored lines of another number, a recall would leave them behind.
    EXPECT_EQ(BeslisBoekstukNrGebruik(QStringLiteral("00200"), QStringLiteral("00199"), true, 12, 12,
                                      QStringLiteral("Memoriaal"))
                  .soort,
              Soort::Geweigerd);
    // The document being entered passes its own number, in any journal.
    EXPECT_EQ(BeslisBoekstukNrGebruik(QStringLiteral("00200"), QStringLiteral("00200"), true, 5, 12, QStringLiteral("Bank")).soort,
              Soort::Vrij);
    EXPECT_EQ(BeslisBoekstukNrGebruik(QStringLiteral("00200"), QString(), true, 12, 12, QStringLiteral("Memoriaal")).melding,
              QStringLiteral("Het boekstuknummer '00200' is reeds in gebruik, wilt u deze journaalpostgegevens weergeven ?"));
    // Here the owner and the chosen journal are both 5, which shows that a matching journal is not
    // enough when it is no memorial one.
    EXPECT_EQ(BeslisBoekstukNrGebruik(QStringLiteral("00200"), QString(), true, 5, 5, QStringLiteral("Bank")).melding,
              QStringLiteral("Het boekstuknummer '00200' is reeds in gebruik.\r\nHet wijzigen van dit boekstuknummer is niet "
                             "toegestaan.\r\n\r\nSelecteer een ander boekstuknummer."));
}

// The function returns a message only when the field may not be left, so no value means the user
// can go on.
TEST(JournalEntryState, AnUnknownJournalMayOnlyBeLeftEmptyOutsideAReopenedHeader)
{
    // Spaces and leading zeros do not matter for the code, but one stray letter makes the whole
    // text unreadable instead of giving 5.
    EXPECT_EQ(DagboekKodeVanTekst(QStringLiteral(" 05 ")), 5);
    EXPECT_FALSE(DagboekKodeVanTekst(QStringLiteral("5a")));
    EXPECT_FALSE(DagboekKodeVanTekst(QStringLiteral(" ")));

    EXPECT_FALSE(ControleerOnbekendDagboek(QString(), false));
    const auto fout = ControleerOnbekendDagboek(QStringLiteral("77"), false);
    // ASSERT is needed here, because the lines below dereference the result.
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->icoon, ui::vbInformation);
    EXPECT_EQ(fout->melding, QStringLiteral("77 is geen correct dagboeknr. Selecteer een ander dagboek."));
    // a reopened header cannot be left without a journal: the message then starts with the blank
    const auto heropend = ControleerOnbekendDagboek(QString(), true);
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->melding, QStringLiteral(" is geen correct dagboeknr. Selecteer een ander dagboek."));
}

// The two flags tell whether the journal has an account of its own and whether the end balance was
// left blank; the amounts are the end balance and the begin balance, in that order.
TEST(JournalEntryState, TheClosingBalanceBooksTheDifferenceOrIsZeroWithoutOwnAccount)
{
    TestAdministratie t;
    // own account: "Te boeken:" is the end balance less the begin balance; blank changes nothing
    EindsaldoUitkomst u = BeslisEindsaldo(t.session, true, false, euro(1500), euro(1000));
    EXPECT_EQ(u.teBoeken, euro(500));
    EXPECT_FALSE(u.opNul);
    EXPECT_TRUE(u.melding.isEmpty());
    u = BeslisEindsaldo(t.session, true, false, euro(-20), euro(30));
    EXPECT_EQ(u.teBoeken, euro(-50));
    // Blank is not the same as zero. Read as zero, the empty field would give 0 - 1000 = -1000 to
    // book; now there is no value and the existing amount is left alone.
    u = BeslisEindsaldo(t.session, true, true, Currency(), euro(1000));
    EXPECT_FALSE(u.teBoeken);
    EXPECT_FALSE(u.opNul);
    // no own account: no amount to book, the end balance becomes 0, a typed one is warned about
    u = BeslisEindsaldo(t.session, false, false, euro(100), Currency());
    EXPECT_FALSE(u.teBoeken);
    EXPECT_TRUE(u.opNul);
    EXPECT_EQ(u.melding, QStringLiteral("Er is geen tegenrekening bij het dagboek aangetroffen, eindsaldo wordt op 0,00 gezet!"));
    // An end balance that is already zero loses nothing by being reset, so no warning is given.
    u = BeslisEindsaldo(t.session, false, false, Currency(), Currency());
    EXPECT_TRUE(u.opNul);
    EXPECT_TRUE(u.melding.isEmpty());
}

// The last flag only decides between computing and keeping. If one of the other conditions is not
// met the VAT amount is cleared, and that includes a typed one, as the final case shows.
TEST(JournalEntryState, TheVatAmountFollowsTheAmountOnlyForAnAcceptedAccount)
{
    const QString rek = QStringLiteral("4100 - Kantoorkosten");
    EXPECT_EQ(BeslisBtwNaBedrag(true, rek, true, true), BtwNaBedrag::Berekenen);
    EXPECT_EQ(BeslisBtwNaBedrag(true, rek, true, false), BtwNaBedrag::Houden); // a typed VAT amount stays
    EXPECT_EQ(BeslisBtwNaBedrag(true, rek, false, true), BtwNaBedrag::Wissen);
    EXPECT_EQ(BeslisBtwNaBedrag(true, QStringLiteral(" "), true, true), BtwNaBedrag::Wissen);
    EXPECT_EQ(BeslisBtwNaBedrag(false, rek, true, false), BtwNaBedrag::Wissen);
}

// Only text of exactly the account width and made of digits is offered as a new account. With
// width 4, both 999 and 99999 are refused, so a slip of the finger does not lead to the question.
TEST(JournalEntryState, AnUnknownAccountNumberOfTheFullWidthIsOffered)
{
    using Soort = OnbekendeRekening::Soort;
    struct Geval { const char* tekst; Soort soort; };
    const Geval gevallen[] = {
        {"", Soort::Leeg}, {"  ", Soort::Leeg},
        {"9999", Soort::Aanbieden}, {" 9999 ", Soort::Aanbieden},
        {"999", Soort::Geweigerd}, {"99999", Soort::Geweigerd}, {"kas", Soort::Geweigerd}, {"99a9", Soort::Geweigerd},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(BeslisOnbekendeRekening(QLatin1String(g.tekst), 4).soort, g.soort) << g.tekst;
    // The result carries both the question and a separate message, so the caller has a text at
    // hand for either step.
    const OnbekendeRekening o = BeslisOnbekendeRekening(QStringLiteral("9999"), 4);
    EXPECT_EQ(o.vraag, QStringLiteral("Het rekeningnummer '9999' is niet bekend.\r\nWilt u een nieuwe grootboekrekening aanmaken ?"));
    EXPECT_EQ(o.melding, QStringLiteral("Er is een onbekend rekeningnummer ingegeven."));
}

// NeemRekeningOver works out what choosing an account does to the line, from the account row and
// the current state of the form. It hands back decisions; putting them into the fields is left to
// the caller.
TEST(JournalEntryState, AChosenAccountSetsSignCostCentreAndVatOfTheLine)
{
    tabellen::RekeningRij rek;
    rek.GrootboekReknr = QStringLiteral("4100");
    rek.Omschrijving = QStringLiteral("Kantoorkosten");
    rek.BoekingsTeken = QStringLiteral("D");
    rek.Kostenplaats = true;
    rek.BTWRekening = true;
    rek.BTWKODE = 2;
    // On its own this flag leads to the direction TeBetalen. If BTWTeVorderen is set as well, that
    // one wins, as the first case of the table shows.
    rek.BTWVoorheffing = true;
    // The state starts without a sign and without a loaded line, which is why the account's own
    // sign and VAT code are taken over in the first check.
    RekeningOvernameStaat staat;
    staat.btwOptie = true;

    RekeningOvername o = NeemRekeningOver(rek, staat);
    EXPECT_EQ(o.tekst, QStringLiteral("4100 - Kantoorkosten"));
    EXPECT_EQ(o.naam, QStringLiteral("Gekozen rekening: Kantoorkosten"));
    EXPECT_EQ(o.dc, QStringLiteral("D"));
    EXPECT_TRUE(o.kostenplaats);
    EXPECT_EQ(o.btw, RekeningOvername::Btw::Code);
    EXPECT_EQ(o.btwKode, 2);
    EXPECT_EQ(o.richting, BtwRichting::TeBetalen);

    using Btw = RekeningOvername::Btw;
    // zet changes one thing in an otherwise complete account or state, so each row shows the
    // effect of that one change.
    struct Geval { const char* naam; std::function<void(tabellen::RekeningRij&, RekeningOvernameStaat&)> zet; Btw btw; BtwRichting richting; };
    // The order of the checks can be read from these rows. An account without VAT gives Uit even
    // for a line taken back for editing; only after that does such a line keep its own VAT with
    // Laten. A VAT account without a code gives Open, so a code can still be chosen.
    const std::vector<Geval> gevallen = {
        {"te vorderen gaat voor", [](auto& r, auto&) { r.BTWTeVorderen = true; }, Btw::Code, BtwRichting::TeVorderen},
        {"geen richting", [](auto& r, auto&) { r.BTWVoorheffing = false; }, Btw::Code, BtwRichting::Geen},
        {"geen code", [](auto& r, auto&) { r.BTWKODE = -1; }, Btw::Open, BtwRichting::Geen},
        {"geen BTW-rekening", [](auto& r, auto&) { r.BTWRekening = false; }, Btw::Uit, BtwRichting::Geen},
        {"geen BTW-rekening, teruggenomen regel", [](auto& r, auto& st) { r.BTWRekening = false; st.regelGeladen = true; },
         Btw::Uit, BtwRichting::Geen},
        {"teruggenomen regel houdt zijn BTW", [](auto&, auto& st) { st.regelGeladen = true; }, Btw::Laten, BtwRichting::Geen},
        {"administratie zonder BTW", [](auto&, auto& st) { st.btwOptie = false; }, Btw::Laten, BtwRichting::Geen},
    };
    for (const Geval& g : gevallen) {
        // Fresh copies for each row keep a change from leaking into the next one.
        tabellen::RekeningRij r = rek;
        RekeningOvernameStaat st = staat;
        g.zet(r, st);
        o = NeemRekeningOver(r, st);
        EXPECT_EQ(o.btw, g.btw) << g.naam;
        EXPECT_EQ(o.richting, g.richting) << g.naam;
    }

    // A sign already entered stays; a sign other than D or C is not taken over.
    staat.dc = QStringLiteral("C");
    EXPECT_TRUE(NeemRekeningOver(rek, staat).dc.isEmpty());
    staat.dc.clear();
    rek.BoekingsTeken = QStringLiteral("X");
    EXPECT_TRUE(NeemRekeningOver(rek, staat).dc.isEmpty());
}

// Sub-administration rows belong to the account they were booked on, so they lapse when a
// different account replaces it. A first choice or the same account again leaves them in place.
TEST(JournalEntryState, SubAdministrationLinesLapseOnlyWithAnotherAccount)
{
    tabellen::RekeningRij rek;
    rek.GrootboekReknr = QStringLiteral("1600");
    rek.Omschrijving = QStringLiteral("Crediteuren");
    rek.SubAdmin = true;
    using SubAdmin = RekeningOvername::SubAdmin;
    // oude is the account before the choice, open tells whether the reference field is already
    // showing, and subAdmin whether the new account uses it.
    struct Geval {
        const char* naam; const char* oude; bool open; bool subAdmin; SubAdmin veld; const char* referentie; bool vervallen;
    };
    // The old reference returns only when the same account is chosen while the field is closed. If
    // the field is open its content stays where it is (Houden), so the result carries no
    // reference, and with another account the old one no longer applies.
    const Geval gevallen[] = {
        {"eerste rekening", "", false, true, SubAdmin::Tonen, "", false},
        {"dezelfde rekening, veld open", "1600", true, true, SubAdmin::Houden, "", false},
        {"dezelfde rekening, veld dicht", "1600", false, true, SubAdmin::Tonen, "R12", false},
        {"een andere rekening", "4100", true, true, SubAdmin::Tonen, "", true},
        {"een rekening zonder subadministratie", "4100", true, false, SubAdmin::Wissen, "", true},
        {"zonder subadministratie, dezelfde", "1600", false, false, SubAdmin::Wissen, "", false},
    };
    for (const Geval& g : gevallen) {
        tabellen::RekeningRij r = rek;
        r.SubAdmin = g.subAdmin;
        RekeningOvernameStaat st;
        st.oudeRekening = QLatin1String(g.oude);
        st.isSubAdminRekening = g.open;
        // Each row starts with reference R12, so an empty result means that it was dropped on
        // purpose and not that there was none.
        st.referentie = QStringLiteral("R12");
        const RekeningOvername o = NeemRekeningOver(r, st);
        EXPECT_EQ(o.subAdmin, g.veld) << g.naam;
        EXPECT_EQ(o.referentie, QLatin1String(g.referentie)) << g.naam;
        EXPECT_EQ(o.subAdminRegelsVervallen, g.vervallen) << g.naam;
        // The user gets a message exactly when rows lapse, so none disappear without notice.
        EXPECT_EQ(o.subAdminMelding.isEmpty(), !g.vervallen) << g.naam;
    }
    rek.SubadminPlus = true; // any of the three flags opens the reference field
    rek.SubAdmin = false;
    EXPECT_EQ(NeemRekeningOver(rek, RekeningOvernameStaat{}).subAdmin, SubAdmin::Tonen);
}

// An empty field is fine and spaces alone are refused, so the text may not be trimmed before those
// two are told apart. For a real name the outer spaces are removed, as the quoted name in the
// question shows.
TEST(JournalEntryState, AnUnknownCostCentreIsAskedUnlessOnlySpaces)
{
    using Soort = OnbekendeKostenplaats::Soort;
    EXPECT_EQ(BeslisOnbekendeKostenplaats(QString()).soort, Soort::Leeg);
    EXPECT_EQ(BeslisOnbekendeKostenplaats(QStringLiteral("   ")).soort, Soort::Geweigerd);
    const OnbekendeKostenplaats o = BeslisOnbekendeKostenplaats(QStringLiteral(" Zending "));
    EXPECT_EQ(o.soort, Soort::Vragen);
    EXPECT_EQ(o.vraag, QStringLiteral("'Zending' is geen aanwezige kostenplaats. Wilt u deze toevoegen ?"));
}

// laatsteBoekdatum has three outcomes: a date to remember, no value to leave the remembered one as
// it is, and an empty text to forget it. Treating the last two alike would lose the difference
// between a wrong date and an empty field.
TEST(JournalEntryState, TheBookingDateIsShownAndRememberedOrRefused)
{
    TestAdministratie t;
    // Input is day, month and year as eight digits. It comes back once for display and once in
    // year-month-day order for storage.
    const BoekdatumOordeel goed = ControleerBoekdatum(t.session, QStringLiteral(" 15032012 "));
    ASSERT_FALSE(goed.weigering);
    EXPECT_EQ(goed.tekst, QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(goed.laatsteBoekdatum, QStringLiteral("20120315"));
    // These fail in different ways: a day that February does not have, a date without a year, and
    // one digit too few.
    for (const char* fout : {"30022012", "15 mrt", "1503201"}) {
        const BoekdatumOordeel o = ControleerBoekdatum(t.session, QLatin1String(fout));
        ASSERT_TRUE(o.weigering) << fout;
        EXPECT_EQ(o.weigering->melding, QStringLiteral("Er is geen correcte boekingsdatum ingegeven.")) << fout;
        EXPECT_EQ(o.weigering->icoon, ui::vbExclamation) << fout;
        EXPECT_FALSE(o.laatsteBoekdatum) << fout; // the date proposed stays as it was
    }
    // An empty field passes the date check but gives no date: refused too, and the date
    // proposed next is today's again.
    const BoekdatumOordeel leeg = ControleerBoekdatum(t.session, QString());
    EXPECT_TRUE(leeg.weigering);
    // This compares with an empty text that is really present; a result without a value would fail
    // here.
    EXPECT_EQ(leeg.laatsteBoekdatum, QString());
}

// Entering the date field: what is typed is shown as its digits; an empty field proposes the
// date given, in the typing form, to be selected whole.
TEST(JournalEntryState, TheBookingDateFieldEnteredShowsItsDigitsOrProposesTheDate)
{
    // voorstel is in storage order and is used only when the text is blank: 20121231 is then shown
    // as 31122012. The flag voorgesteld tells the caller that the text is a proposal.
    struct Geval { const char* tekst; const char* voorstel; const char* getoond; bool voorgesteld; };
    const Geval gevallen[] = {
        {"15 mrt 2012", "20120101", "15032012", false},
        {" 1 jan 2013 ", "20120101", "01012013", false},
        {"", "20120101", "01012012", true},
        {"   ", "20121231", "31122012", true},
    };
    for (const Geval& g : gevallen) {
        const BoekdatumBinnen b = BoekdatumBijBinnenkomst(QLatin1String(g.tekst), QLatin1String(g.voorstel));
        EXPECT_EQ(b.tekst, QLatin1String(g.getoond)) << g.tekst;
        EXPECT_EQ(b.voorstel, g.voorgesteld) << g.tekst;
    }
}

} // namespace

namespace {

// The check returns three texts, of which an empty one means nothing to ask or report. The first
// two are questions the user may answer with yes; the third is a refusal.
TEST(JournalEntryState, BeforeBookingAZeroAmountOrAnEmptySubAdministrationAsksAndADifferenceIsRefused)
{
    TestAdministratie t;
    // geboekt is what the sub-administration already holds for this line, and subAdmin tells
    // whether the account requires it to match the amount.
    struct Geval {
        const char* naam; Currency bedrag; double geboekt; bool subAdmin; bool nulVraag; bool subAdminVraag; bool geweigerd;
    };
    // With the flag set, nothing booked leads to a question and a different amount to a refusal:
    // 100 against 0 asks, 100 against 60 refuses. The comparison is made in cents, so a raw
    // 1000040, which is 100,0040, equals 100,00.
    const Geval gevallen[] = {
        {"gewoon", euro(100), 0, false, false, false, false},
        {"nul", Currency(), 0, false, true, false, false},
        {"subadministratie gelijk", euro(100), 100, true, false, false, false},
        {"subadministratie leeg", euro(100), 0, true, false, true, false},
        {"subadministratie anders", euro(100), 60, true, false, false, true},
        {"op een halve cent na gelijk", Currency::fromRaw(1000040), 100, true, false, false, false},
        // without the account's flag only an amount below what the dialog booked is refused
        {"geen subadministratierekening, meer", euro(100), 60, false, false, false, false},
        {"geen subadministratierekening, minder", euro(50), 60, false, false, false, true},
    };
    for (const Geval& g : gevallen) {
        const BoekRegelControle c =
            ControleerBoekRegel(t.session, g.bedrag, euro(g.geboekt), g.subAdmin, QStringLiteral("Crediteuren"));
        // All three texts are checked in each row, so a case that asks the right question but also
        // refuses would still fail.
        EXPECT_EQ(!c.nulbedragVraag.isEmpty(), g.nulVraag) << g.naam;
        EXPECT_EQ(!c.subAdminVraag.isEmpty(), g.subAdminVraag) << g.naam;
        EXPECT_EQ(!c.weigering.isEmpty(), g.geweigerd) << g.naam;
    }
    // The amount in the text is formatted by the session's rules, with a point for thousands and a
    // comma for decimals.
    EXPECT_EQ(ControleerBoekRegel(t.session, euro(1250), Currency(), true, QStringLiteral("Crediteuren")).subAdminVraag,
              QStringLiteral("De rekening Crediteuren is een subadministratie rekening.\r\nHet bedrag van 1.250,00 is echter NIET "
                             "verwerkt in de subadministratie.\r\n\r\nWilt u toch doorgaan ?"));
    // The refusal names the booked amount first and the amount to book second, and does not use
    // the account name, so an empty one does no harm here.
    EXPECT_EQ(ControleerBoekRegel(t.session, euro(100), euro(60), true, QString()).weigering,
              QStringLiteral("Het geboekte bedrag in de subadministratie (60,00) is niet gelijk aan het te boeken bedrag van "
                             "100,00.\r\n\r\nU dient deze boeking opnieuw in de subadministratie te verwerken."));
}

} // namespace
