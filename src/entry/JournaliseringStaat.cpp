/*
 * Judges what is typed in journal entry and tells the screen what to do, without touching a
 * widget. The checks take the field values, plus facts the caller has already looked up, and
 * return a verdict: a message with the field at fault, a question to ask, or a choice between a
 * few actions. The screen acts on the verdict, so deleting, recalling or creating records happens
 * elsewhere. Accounts and VAT codes are read from the database through the session, a new cost
 * centre is written to a shared file under a lock, and the calculator is started through a
 * replaceable function, the one piece of state kept between calls.
 */
#include "entry/JournaliseringStaat.h"

#include "common/Ansi.h"
#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "entry/JournaalRegel.h"

#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace tv::entry {

using namespace tv::common;

namespace {

// An amount field's amount as it shows, in cents; an empty field, or a text that is no amount,
// counts as zero.
Currency afgerond(const Bedragwaarde& b) { return OpCentenAfgerond(b.bedrag.value_or(Currency())); }

} // namespace

// Reads the number at the start of a text such as "4000 - Kas", which gives 4000. A text that does
// not begin with a digit gives 0, so 0 means both "no number" and a real zero.
long long LeidendGetal(const QString& tekst)
{
    const QString t = tekst.trimmed();
    // Stopping at 18 digits keeps the value inside a long long, whose maximum has 19 digits;
    // further digits are ignored.
    int i = 0;
    while (i < t.size() && t.at(i).isDigit() && i < 18)
        ++i;
    return i == 0 ? 0 : t.left(i).toLongLong();
}

// Returns the first shortcoming in the order of the tests, or nothing when the line may be stored.
// Later tests lean on earlier ones: the VAT and sub-administration comparisons need an amount that
// is known to be filled in. Amounts are compared in whole cents, as the fields show them.
std::optional<RegelTekort> RegelOntbreekt(const Session& s, const RegelVeldenStaat& r)
{
    using V = RegelTekort::Veld;
    auto tekort = [](V v, const char* melding) { return std::optional<RegelTekort>(RegelTekort{v, QString::fromUtf8(melding)}); };
    // "0000" counts as no account, and so does a text without a number in front. Whether the
    // account exists is not looked up here.
    if (r.rekening.trimmed().isEmpty() || LeidendGetal(r.rekening) == 0)
        return tekort(V::Rekening, "Er is nog geen grootboekrekening ingegeven.");
    if (r.omschrijving.trimmed().isEmpty())
        return tekort(V::Omschrijving, "Er is nog geen omschrijving ingegeven.");
    if (r.bedrag.leeg)
        return tekort(V::Bedrag, "Er is nog geen bedrag ingegeven.");
    // Rounding comes first, so 0.004 is 0.00 and is refused. Without alleenPositief a filled-in
    // zero passes here; ControleerBoekRegel then asks about it.
    if (r.alleenPositief && afgerond(r.bedrag) <= Currency())
        return tekort(V::Bedrag, "Het bedrag moet groter zijn dan 0.");
    const QString dc = r.dc.trimmed().toUpper();
    if (dc != QLatin1String("D") && dc != QLatin1String("C"))
        return tekort(V::DC, "Geef bij D/C een D (debet) of een C (credit) in.");
    if (r.btwOptie) {
        const bool richting = r.teVorderen || r.teBetalen;
        // Three ways to be incomplete: a VAT amount without both a code and a direction, an active
        // VAT field left empty, or a direction without a code. A code without a direction passes
        // as long as the VAT amount is 0.00.
        const bool onvolledig =
            (!afgerond(r.btwBedrag).isZero() && (!r.btwKodeGekozen || !richting))
            || (r.btwBedragActief && r.btwBedrag.leeg) || (richting && !r.btwKodeGekozen);
        if (onvolledig)
            return tekort(V::Btw, "De BTW-gegevens van de regel zijn niet compleet: kies een BTW-code en te vorderen of te betalen.");
        // VAT equal to the amount still passes; 21.00 on a line of 20.00 does not.
        if (afgerond(r.btwBedrag) > afgerond(r.bedrag))
            return tekort(V::Btw, "Het BTW-bedrag is hoger dan het bedrag van de regel.");
    }
    if (r.kostenplaatsActief && !r.kostenplaatsGekozen)
        return tekort(V::Kostenplaats, "Er is nog geen kostenplaats gekozen.");
    // This sets a lower bound: with 100.00 in the sub-administration, 99.99 is refused and 120.00
    // passes. The demand that both are equal on a sub-administration account is made in
    // ControleerBoekRegel.
    if (afgerond(r.bedrag) < r.geboektSubAdmin)
        return tekort(V::Bedrag, "Het bedrag is lager dan wat er in de subadministratie voor de regel is geboekt.");
    return std::nullopt;
}

bool IsRegelCompleet(const Session& s, const RegelVeldenStaat& r) { return !RegelOntbreekt(s, r); }

// The number at the end of a KopFout goes with the field at fault: 0 journal, 1 document number, 2
// date, 3 period. The first three are tested for presence alone, since their content is judged by
// the separate checks below; the period is also parsed here.
std::optional<KopFout> ControleerKopgegevens(const QString& dagboek, const QString& boekstukNr,
                                             const QString& datum, const QString& periode)
{
    if (dagboek.isEmpty())
        return KopFout{QStringLiteral("U heeft nog geen dagboek gekozen. Kies eerst een dagboek."), ui::vbExclamation, {}, 0};
    if (boekstukNr.isEmpty())
        return KopFout{QStringLiteral("Er is nog geen boekstuknr. ingegeven."), ui::vbExclamation, {}, 1};
    if (datum.isEmpty())
        return KopFout{QStringLiteral("Er is nog geen boekdatum ingegeven."), ui::vbExclamation, {}, 2};
    if (periode.isEmpty())
        return KopFout{QStringLiteral("Er is nog geen boekingsperiode ingegeven."), ui::vbExclamation, {}, 3};
    if (!LeesBoekingsperiode(periode))
        return KopFout{OnjuistePeriodeMelding(), ui::vbExclamation, {}, 3};
    return std::nullopt;
}

namespace {

// True for an empty text too, so callers test for empty first. A sign, a space or a decimal
// separator makes it false.
bool alleenCijfers(const QString& t)
{
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

// "007" gives 7. Nothing is returned for an empty or non-numeric text, which keeps that case apart
// from a journal code 0.
std::optional<int> DagboekKodeVanTekst(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty() || !alleenCijfers(t))
        return std::nullopt;
    return t.toInt();
}

// Does no lookup: a text that is not empty is refused as it stands, so call this once the journal
// is known not to exist. An empty field is let through while a new header is being filled in, but
// not while an existing one is being changed.
std::optional<KopFout> ControleerOnbekendDagboek(const QString& tekst, bool kopWijzigen)
{
    if (tekst.isEmpty() && !kopWijzigen)
        return std::nullopt;
    return KopFout{tekst + QStringLiteral(" is geen correct dagboeknr. Selecteer een ander dagboek."), ui::vbInformation, {}, 0};
}

// Accepts a document number and returns it zero-filled: "123" at width 5 becomes "00123". Whether
// that number is already taken is decided afterwards by BeslisBoekstukNrGebruik, which needs this
// filled form for its comparison.
BoekstukNrOordeel ControleerBoekstukNr(const QString& dagboekTekst, const QString& nummer, int positiesBoeknr)
{
    using Soort = BoekstukNrOordeel::Soort;
    // The journal text must be the bare number: toInt gives 0 for something like "12 - Kas", which
    // then counts as no journal chosen.
    if (dagboekTekst.trimmed().isEmpty() || dagboekTekst.toInt() == 0)
        return {Soort::GeenDagboek, QStringLiteral("U heeft nog geen dagboek gekozen. Kies eerst een dagboek."), {}};
    const QString t = nummer.trimmed();
    if (t.isEmpty())
        return {Soort::Geweigerd, QStringLiteral("Er is nog geen boekstuknummer ingegeven."), {}};
    const bool cijfers = alleenCijfers(t);
    // The digit test comes first so that a sign or decimal is refused here. An empty result means
    // the number does not fit the width, so "123456" at width 5 is refused.
    const QString voluit = cijfers ? BoekstukNrVoluit(t, positiesBoeknr) : QString();
    // "0" is a number of its own; "00" is none
    if (!cijfers || voluit.isEmpty() || (t.toLongLong() == 0 && t != QLatin1String("0")))
        return {Soort::Geweigerd, QStringLiteral("Er is nog geen correct boekstuknummer ingegeven."), {}};
    return {Soort::Aanvaard, {}, voluit};
}

// Decides from facts the caller has looked up: whether the number is in use and in which journal.
// Oproepen carries a question for the user, Geweigerd a final message. A document whose journal is
// unknown has an empty dagboekVanBoekstuk, which equals no journal code, and so is refused.
BoekstukNrGebruik BeslisBoekstukNrGebruik(const QString& voluit, const QString& opgeslagenBoekstukNr, bool inGebruik,
                                          std::optional<int> dagboekVanBoekstuk, int huidigDagboekKode,
                                          const QString& dagboekOmschrijving)
{
    using Soort = BoekstukNrGebruik::Soort;
    // The number this document is already stored under is in use by its own lines and must stay
    // acceptable. Both numbers have to be zero-filled for this to match.
    if (!inGebruik || voluit == opgeslagenBoekstukNr)
        return {Soort::Vrij, {}};
    // Only a document of this same journal may be recalled, and only in a memorial journal;
    // never while this form holds stored lines of its own, which would be left behind.
    if (IsMemoriaal(dagboekOmschrijving) && dagboekVanBoekstuk == huidigDagboekKode && opgeslagenBoekstukNr.isEmpty())
        return {Soort::Oproepen, QStringLiteral("Het boekstuknummer '") + voluit
                                     + QStringLiteral("' is reeds in gebruik, wilt u deze journaalpostgegevens weergeven ?")};
    return {Soort::Geweigerd, QStringLiteral("Het boekstuknummer '") + voluit + QStringLiteral("' is reeds in gebruik.") + CrLf
                                  + QStringLiteral("Het wijzigen van dit boekstuknummer is niet toegestaan.") + CrLf + CrLf
                                  + QStringLiteral("Selecteer een ander boekstuknummer.")};
}

// Gives the date in the form for editing. The flag is true when the text was no date and the
// proposed date took its place.
BoekdatumBinnen BoekdatumBijBinnenkomst(const QString& tekst, const QString& voorstel)
{
    const QString cijfers = ParseDatum(tekst);
    if (!cijfers.isEmpty())
        return {cijfers, false};
    return {ConvertDatum(voorstel, false), true};
}

// Returns the text to show together with the date to store, or a refusal. The storage date is
// absent when the input fails the date check, but an empty string when a checked date turns out
// not to be storable.
BoekdatumOordeel ControleerBoekdatum(const Session& s, const QString& invoer)
{
    const Weigering fout{QStringLiteral("Er is geen correcte boekingsdatum ingegeven."), ui::vbExclamation};
    QString tekst = invoer.trimmed();
    QString resultaat;
    if (!CheckDatum(s, tekst, resultaat, true))
        return {{}, std::nullopt, fout};
    // The date to store is parsed back from the text to be shown, so what is stored matches what
    // the user sees.
    const QString getoond = FormatDatum(ConvertDatum(resultaat, true));
    const QString opslag = ConvertDatum(ParseDatum(getoond), true);
    // Storage needs the full eight digits with a real day; a month without a day, such as
    // "20120300", is refused.
    if (opslag.size() != 8 || opslag.endsWith(QLatin1String("00")))
        return {{}, QString(), fout};
    return {getoond, opslag, std::nullopt};
}

std::optional<KopFout> ControleerPeriode(const QString& tekst)
{
    // An empty period is named when the header is accepted.
    if (tekst.trimmed().isEmpty() || LeesBoekingsperiode(tekst))
        return std::nullopt;
    return KopFout{OnjuistePeriodeMelding(), ui::vbExclamation, {}, 3};
}

// With an account of its own, the journal books the difference between the balances: 1000.00 to
// 1250.00 gives 250.00, and 1000.00 to 900.00 gives -100.00. An empty closing balance leaves the
// movement at its initial value. Without such an account the closing balance must go to zero, and
// the user is told so if a nonzero one was typed.
EindsaldoUitkomst BeslisEindsaldo(const Session& s, bool eigenRekening, bool eindsaldoLeeg, Currency eindsaldo,
                                  Currency beginsaldo)
{
    EindsaldoUitkomst u;
    if (eigenRekening) {
        if (!eindsaldoLeeg)
            u.teBoeken = eindsaldo - beginsaldo;
        return u;
    }
    u.opNul = true;
    if (eindsaldo != Currency())
        u.melding = QStringLiteral("Er is geen tegenrekening bij het dagboek aangetroffen, eindsaldo wordt op ")
                    + FormatBedrag(s, Currency()) + QStringLiteral(" gezet!");
    return u;
}

// Decides what happens to the VAT amount once the line amount is entered. Without VAT or a valid
// account it is cleared, whatever btwBerekenen says; otherwise it is recomputed, or kept when it
// was typed by hand.
BtwNaBedrag BeslisBtwNaBedrag(bool btwOptie, const QString& rekeningTekst, bool rekeningGeldig, bool btwBerekenen)
{
    if (!btwOptie || rekeningTekst.trimmed().isEmpty() || !rekeningGeldig)
        return BtwNaBedrag::Wissen;
    return btwBerekenen ? BtwNaBedrag::Berekenen : BtwNaBedrag::Houden;
}

OnbekendeRekening BeslisOnbekendeRekening(const QString& tekst, int positiesGrbnr)
{
    using Soort = OnbekendeRekening::Soort;
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return {Soort::Leeg, {}, {}};
    const QString onbekend = QStringLiteral("Er is een onbekend rekeningnummer ingegeven.");
    // Creating an account is offered for a number of exactly the full width: at width 4 "4010"
    // qualifies, "401" and "40100" do not. The offer also carries the plain unknown-account
    // message.
    if (alleenCijfers(t) && t.size() == positiesGrbnr)
        return {Soort::Aanbieden,
                QStringLiteral("Het rekeningnummer '") + t + QStringLiteral("' is niet bekend.") + CrLf
                    + QStringLiteral("Wilt u een nieuwe grootboekrekening aanmaken ?"),
                onbekend};
    return {Soort::Geweigerd, {}, onbekend};
}

// Works out what choosing an account changes on the line, from the account row and the state
// before the choice. Nothing is applied here, so staat must still describe the previous account
// when this is called.
RekeningOvername NeemRekeningOver(const tabellen::RekeningRij& rek, const RekeningOvernameStaat& staat)
{
    RekeningOvername o;
    o.tekst = tabellen::RekeningTekst(rek.GrootboekReknr, rek.Omschrijving);
    o.naam = QStringLiteral("Gekozen rekening: ") + rek.Omschrijving;
    // The account's usual side is a proposal for an empty D/C field; a side already filled in is
    // kept.
    if (staat.dc.isEmpty() && (rek.BoekingsTeken == QLatin1String("D") || rek.BoekingsTeken == QLatin1String("C")))
        o.dc = rek.BoekingsTeken;
    o.kostenplaats = rek.Kostenplaats;
    if (staat.btwOptie) {
        using Btw = RekeningOvername::Btw;
        if (!rek.BTWRekening) {
            o.btw = Btw::Uit;
        } else if (staat.regelGeladen) {
            // A line loaded from storage keeps its own VAT data, which may differ from the
            // account's defaults.
            o.btw = Btw::Laten;
        } else if (rek.BTWKODE != -1) {
            o.btw = Btw::Code;
            o.btwKode = rek.BTWKODE;
            // If both flags are set on the account, the VAT to reclaim wins.
            o.richting = rek.BTWTeVorderen    ? BtwRichting::TeVorderen
                         : rek.BTWVoorheffing ? BtwRichting::TeBetalen
                                              : BtwRichting::Geen;
        } else {
            o.btw = Btw::Open;
        }
    }
    const bool zelfdeRekening = staat.oudeRekening == rek.GrootboekReknr;
    using SubAdmin = RekeningOvername::SubAdmin;
    if (!rek.heeftSubAdmin()) {
        o.subAdmin = SubAdmin::Wissen;
    } else if (!zelfdeRekening || !staat.isSubAdminRekening) {
        // Shown afresh when the account changed or the line was not yet on a sub-administration
        // account. The reference survives if the account is the same, because it belongs to the
        // account it was entered for.
        o.subAdmin = SubAdmin::Tonen;
        o.referentie = zelfdeRekening ? staat.referentie : QString();
    } else {
        o.subAdmin = SubAdmin::Houden;
    }
    // Set by the change of account alone, without looking whether sub-administration lines exist:
    // 1300 to 1400 sets it, 1300 to 1300 or an empty field to 1300 does not. The caller has to do
    // the deleting and decide whether the message applies.
    o.subAdminRegelsVervallen = !zelfdeRekening && !staat.oudeRekening.isEmpty();
    if (o.subAdminRegelsVervallen)
        o.subAdminMelding = QStringLiteral("U heeft reeds subadministratie boekingen ingegeven.") + CrLf
                            + QStringLiteral("Door het wijzigen van deze grootboekrekening zijn deze NU verwijderd.");
    return o;
}

// Puts the name in the first free of 50 records and returns an empty text on success, otherwise
// the message to show. A name already in the list is not noticed and would take a second record,
// so call this for an unknown name. The lock is held from reading until the return, so the free
// record found is still free when written.
QString VoegKostenplaatsToe(const Session& s, const QString& omschrijving)
{
    const QString pad = CodeLijstPad(s, QStringLiteral("kstpl.dat"));
    const QString niet = QStringLiteral("Deze kostenplaats kon niet worden toegevoegd.");
    // The list is a file of the Windows code page: a name it cannot hold is refused rather
    // than stored mangled. Two computers adding at once must not take the same record.
    QLockFile slot(pad + QStringLiteral(".lck"));
    // A lock file left behind by a program that stopped may be taken over after 10 seconds;
    // waiting for a live one ends after 3.
    slot.setStaleLockTime(10000);
    if (!IsAnsi(omschrijving.left(CodeLijstTekstLengte)) || !slot.tryLock(3000))
        return niet;
    try {
        const auto records = LeesCodeLijst(pad, 50);
        for (int nr = 1; nr <= 50; ++nr) {
            // Record numbers start at 1, the vector at 0. A number past the end of a shorter file
            // counts as free, so the list can grow up to 50.
            QString t = nr <= int(records.size()) ? records[nr - 1].Omschrijving : QString();
            // Padding of null characters is not removed by trimming, so without this step an
            // unused record would look filled.
            t = t.remove(QChar(0)).trimmed();
            if (t.isEmpty() || t == QLatin1String("(niet ingesteld)")) {
                CodeLijstRecord r;
                r.Actief = -1;
                // Records have a fixed text width: left cuts a long name, which leftJustified
                // would not do, and leftJustified fills a short one with spaces.
                r.Omschrijving = omschrijving.left(CodeLijstTekstLengte).leftJustified(CodeLijstTekstLengte, u' ');
                SchrijfCodeLijstRecord(pad, nr, r);
                return {};
            }
        }
    } catch (const CodeLijstFout& f) {
        return f.melding();
    }
    return niet;
}

// Last check before a line is booked. The questions and the refusal are filled in independently,
// so several can be set at once and the caller must look at all three.
BoekRegelControle ControleerBoekRegel(const Session& s, Currency regelbedrag, Currency geboektSubAdmin,
                                      bool isSubAdminRekening, const QString& rekeningOmschrijving)
{
    BoekRegelControle c;
    const QString a = FormatBedrag(s, regelbedrag);
    const Currency bedrag = OpCentenAfgerond(regelbedrag); // as it shows
    if (!(bedrag > Currency()))
        c.nulbedragVraag = QStringLiteral("Let op: Er is een nulbedrag ingegeven!") + CrLf + CrLf
                           + QStringLiteral("Weet u zeker dat u correct is?");
    bool afwijkend = false;
    // With nothing in the sub-administration the user may still go on after a question. Once
    // something is booked there, the amounts must be equal: 120.00 against 100.00 is refused here,
    // while on another account only a lower amount is.
    if (isSubAdminRekening) {
        if (geboektSubAdmin == Currency())
            c.subAdminVraag = QStringLiteral("De rekening ") + rekeningOmschrijving
                              + QStringLiteral(" is een subadministratie rekening.") + CrLf + QStringLiteral("Het bedrag van ")
                              + a + QStringLiteral(" is echter NIET verwerkt in de subadministratie.") + CrLf + CrLf
                              + QStringLiteral("Wilt u toch doorgaan ?");
        else
            afwijkend = bedrag != geboektSubAdmin;
    }
    if (afwijkend || bedrag < geboektSubAdmin)
        c.weigering = QStringLiteral("Het geboekte bedrag in de subadministratie (") + FormatBedrag(s, geboektSubAdmin)
                      + QStringLiteral(") is niet gelijk aan het te boeken bedrag van ") + a + QStringLiteral(".") + CrLf + CrLf
                      + QStringLiteral("U dient deze boeking opnieuw in de subadministratie te verwerken.");
    return c;
}

OnbekendeKostenplaats BeslisOnbekendeKostenplaats(const QString& tekst)
{
    using Soort = OnbekendeKostenplaats::Soort;
    if (tekst.isEmpty())
        return {Soort::Leeg, {}};
    // the list holds names of at most 50 characters: a longer one is asked for as it is added
    const QString t = tekst.trimmed().left(CodeLijstTekstLengte);
    // Spaces alone are not an empty field, yet leave no name to add.
    if (t.isEmpty())
        return {Soort::Geweigerd, {}};
    return {Soort::Vragen, QStringLiteral("'") + t + QStringLiteral("' is geen aanwezige kostenplaats. Wilt u deze toevoegen ?")};
}


// Leaves out journals whose description starts with "ink" or "ver" in any case, such as
// "Inkoopboek" and "VERKOOP". The description decides, so renaming a journal can make it appear or
// disappear.
bool InDagboekLijst(const QString& omschrijving)
{
    const QString begin = omschrijving.left(3).toLower();
    return begin != QLatin1String("ink") && begin != QLatin1String("ver");
}

// The word may stand anywhere in the description. BeslisBoekstukNrGebruik relies on this to allow
// recalling a document.
bool IsMemoriaal(const QString& omschrijving)
{
    return omschrijving.contains(QLatin1String("memoriaal"), Qt::CaseInsensitive);
}

// The list names the columns that code working with this row depends on; when such code starts
// using another one, add it here. An unknown account returns nothing.
std::optional<tabellen::RekeningRij> LeesRegelRekening(Session& s, const QString& grootboekReknr)
{
    auto r = tabellen::LeesRekening(s.database(), grootboekReknr);
    if (r)
        r->vereis({"GrootboekReknr", "Omschrijving", "BoekingsTeken", "Kostenplaats", "BTWRekening", "BTWKODE",
                   "BTWTeVorderen", "BTWVoorheffing", "SubAdmin", "SubAdminLeden", "SubadminPlus"});
    return r;
}

bool HeeftKostenplaats(Session& s, const QString& grootboekReknr)
{
    const auto r = LeesRegelRekening(s, grootboekReknr);
    return r && r->Kostenplaats;
}

// Without VAT in the administration the answer is false and no account is read.
bool IsBtwRekening(Session& s, const QString& grootboekReknr)
{
    if (!s.BTWOptie)
        return false;
    const auto r = LeesRegelRekening(s, grootboekReknr);
    return r && r->BTWRekening;
}

// The text starts with whatever the list is sorted by, "4000 - Kas" or "Kas - 4000", so the order
// matches what is shown. The number travels along, which spares parsing it back out of the text.
std::vector<RekeningItem> RekeningLijst(Session& s, bool perNummer)
{
    const auto volgorde = perNummer ? tabellen::RekeningVolgorde::Nummer : tabellen::RekeningVolgorde::Omschrijving;
    std::vector<RekeningItem> out;
    out.reserve(std::size_t(tabellen::AantalRekeningen(s.database())));
    tabellen::LeesRekeningNamen(s.database(), volgorde, tabellen::Subtotaalregels::Zonder, [&](tabellen::RekeningNaam&& r) {
        const QString& nr = r.GrootboekReknr;
        const QString& oms = r.Omschrijving;
        out.push_back({(perNummer ? nr + QStringLiteral(" - ") + oms : oms + QStringLiteral(" - ") + nr).trimmed(),
                       nr.toLongLong()});
    });
    return out;
}

// "21" becomes "21% - incl." or "21% - excl.", and a zero rate "0% - n.v.t.". The comma is
// replaced in a copy for the conversion, so the label keeps the percentage as stored. A percentage
// that cannot be read is not taken for zero.
QString BoekregelBtwKodeTekst(const QString& percentage, bool exclusief)
{
    bool ok = false;
    QString p = percentage;
    const double waarde = p.replace(u',', u'.').toDouble(&ok);
    QString suffix = exclusief ? QStringLiteral(" - excl.") : QStringLiteral(" - incl.");
    if (ok && waarde == 0.0)
        suffix = QStringLiteral(" - n.v.t.");
    return (percentage + QStringLiteral("%") + suffix).trimmed();
}

// Builds the list of VAT codes and picks up the default accounts of code 5 on the way. The first
// code lacking an account marks the list incomplete and supplies the message; codes before it stay
// in the list. An empty table is not incomplete.
BtwKodeLijst LeesBtwKodes(Session& s)
{
    BtwKodeLijst l;
    const std::vector<tabellen::BTWKoderingRij> codes = tabellen::LeesBTWKoderingen(s.database());
    const bool rijen = !codes.empty();
    bool code5 = false;
    for (const tabellen::BTWKoderingRij& c : codes) {
        const int kode = c.BTWKODE;
        const QString& pct = c.BTWPercentage;
        QString p = pct;
        const double waarde = p.replace(u',', u'.').toDouble();
        const QString& inkoop = c.GrootboekreknrInkoop;
        const QString& verkoop = c.GrootboekreknrVerkoop;
        if (kode == 5) {
            code5 = true;
            l.StandaardBtwRekInkoop = inkoop;
            l.StandaardBtwRekVerkoop = verkoop;
        }
        // The loop goes on after the first gap for the sake of code 5, whose accounts are taken
        // above this line; no more codes or messages are added.
        if (l.incompleet)
            continue;
        const bool geenInkoop = inkoop.trimmed().toLongLong() == 0;
        const bool geenVerkoop = verkoop.trimmed().toLongLong() == 0;
        // A zero rate needs no accounts. For other rates both must be filled in, and a blank or
        // "0" counts as missing.
        if (waarde != 0.0 && (geenInkoop || geenVerkoop)) {
            l.incompleet = true;
            l.ontbreekt = QStringLiteral("BTW-code %1 (%2%) heeft geen grootboekrekening voor %3.")
                              .arg(kode)
                              .arg(pct.trimmed(), geenInkoop && geenVerkoop ? QStringLiteral("inkoop en verkoop")
                                                  : geenInkoop              ? QStringLiteral("inkoop")
                                                                            : QStringLiteral("verkoop"));
            continue;
        }
        l.codes.emplace_back(BoekregelBtwKodeTekst(pct, c.InEx), kode);
    }
    // A gap found earlier keeps its message, so the user is told about one problem at a time.
    if (rijen && !code5) {
        if (!l.incompleet)
            l.ontbreekt = QStringLiteral("BTW-code 5, met de standaard BTW-rekeningen, ontbreekt.");
        l.incompleet = true;
    }
    return l;
}

// Returns the first of these programs found on the search path, or an empty text when there is
// none.
QString VindRekenmachine()
{
    for (const char* naam : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc"}) {
        const QString pad = QStandardPaths::findExecutable(QLatin1String(naam));
        if (!pad.isEmpty())
            return pad;
    }
    return {};
}

namespace {
// Holds the function that starts the calculator, created on first use. The default refuses an
// empty path and starts the program detached, so it keeps running when this one closes.
RekenmachineStarter& starter()
{
    static RekenmachineStarter st = [](const QString& programma) {
        return !programma.isEmpty() && QProcess::startDetached(programma, {});
    };
    return st;
}
} // namespace

// Returns the previous starter so that the caller can put it back later. It is moved out before
// the new one is stored, as the assignment would overwrite it.
RekenmachineStarter ZetRekenmachineStarter(RekenmachineStarter nieuw)
{
    RekenmachineStarter oud = std::move(starter());
    starter() = std::move(nieuw);
    return oud;
}

// An empty path is passed on when no calculator is found, so a replacement starter must handle
// that too; the default then returns false.
bool StartRekenmachine()
{
    return starter()(VindRekenmachine());
}

} // namespace tv::entry
