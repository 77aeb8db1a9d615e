// The line fields of the correction screen driven through its widgets: a chosen line read
// back, changed and stored on its own account, a line added and one deleted, the corrected
// document reposted and compared with the same document posted afresh; the account box's
// F5 and new-account offer through the opener table; the date check; the screen out of use.
#include "CorrectieFixture.h"
#include "common/Overdracht.h"
#include "support/Lijsten.h"

#include "entry/CorrectieJournaalposten.h"
#include "entry/frmCorrectieJournaalposten.h"
#include "ledger/GrootboekControle.h"
#include "support/GetypteBedragen.h"
#include "support/Typen.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

class CorrectionScreenLines : public CorrectieTest {
protected:
    void SetUp() override
    {
        CorrectieTest::SetUp();
        postOrigineel(QStringLiteral("00007"));
        schermen.installeer(s);
    }
    void open() { openScherm(); }
    RekeningSchermen schermen;
    std::vector<RekeningSchermen::Geopend>& geopend = schermen.geopend;
    std::function<void()>& grootboekDoet = schermen.grootboekDoet;

    QComboBox* rekening() const { return f->usercombo(0); }
    QComboBox* omschrijving() const { return f->usercombo(2); }
    QLineEdit* bedrag() const { return f->usertext(10); }
    QLineEdit* dc() const { return f->usertext(11); }

    void typ(QWidget* w, const QString& tekst) { typOver(w, tekst); }
    // Every stored field of the document's mutations, in key order.
    std::vector<QString> mutaties()
    {
        std::vector<QString> rijen;
        auto q = s.database().query(QStringLiteral("SELECT * FROM GrootboekMutaties WHERE BoekstukNr = '00007' "
                                                   "ORDER BY grbkstplindex, DCKode, Bedrag, BTWRekNr"));
        while (q.next()) {
            QStringList velden;
            for (int i = 0; i < q.columnCount(); ++i)
                velden << q.value(i).toString();
            rijen.push_back(velden.join(u'|'));
        }
        return rijen;
    }
};

TEST_F(CorrectionScreenLines, AChangedAnAddedAndADeletedLineRepostAsTheCorrectedDocumentPostedAfresh)
{
    open();
    typNummer(QStringLiteral("7"));
    ASSERT_TRUE(f->KopVergrendeld);

    // Line 3 read back into the fields, changed and booked on its own line.
    kiesRegel(3);
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("8000"));
    EXPECT_EQ(omschrijving()->currentText(), QStringLiteral("Gift"));
    EXPECT_EQ(bedrag()->text(), QStringLiteral("60,00"));
    EXPECT_EQ(dc()->text(), QStringLiteral("C"));
    EXPECT_TRUE(f->cmdDelete()->isEnabled());
    EXPECT_TRUE(f->RegelBoekbaar());
    typ(omschrijving(), QStringLiteral("Gift kerk"));
    typ(bedrag(), QStringLiteral("80"));
    EXPECT_EQ(bedrag()->text(), QStringLiteral("80,00"));
    klik(f->cmdBoekRegel());
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 4);
    EXPECT_EQ(cel(f->lvwJournaal(), 2, 1), QStringLiteral("Gift kerk"));
    EXPECT_EQ(cel(f->lvwJournaal(), 2, 2), QStringLiteral("80,00"));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("-20,00"));
    EXPECT_FALSE(f->cmdSave()->isEnabled());
    EXPECT_TRUE(rekening()->currentText().isEmpty());

    // A new line: the account typed and completed, a lower-case side.
    typ(rekening(), QStringLiteral("16"));
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("1600 - Crediteuren"));
    typ(omschrijving(), QStringLiteral("Voorschot"));
    typ(bedrag(), QStringLiteral("20"));
    typ(dc(), QStringLiteral("c"));
    EXPECT_EQ(dc()->text(), QStringLiteral("C"));
    ASSERT_TRUE(f->RegelBoekbaar());
    klik(f->cmdBoekRegel());
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 5);
    EXPECT_EQ(f->LaatsteRegelNr, 5);
    EXPECT_EQ(cel(f->lvwJournaal(), 4, 0), QStringLiteral("1600 - Crediteuren"));

    // Line 4 deleted: the new line moves up and the document balances.
    kiesRegel(4);
    t.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"), ui::vbYes);
    klik(f->cmdDelete());
    EXPECT_TRUE(t.ui.allShown());
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 4);
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(f->cmdSave()->isEnabled());
    klik(f->cmdSave());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(HerberekenenNodig(s));
    EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);
    EXPECT_EQ(veld(QStringLiteral("1600"), "MutatieCumCredit"), euro(20));
    EXPECT_TRUE(veld(QStringLiteral("4100"), "MutatieCumCredit").isZero());
    const std::vector<QString> gecorrigeerd = mutaties();
    ASSERT_EQ(gecorrigeerd.size(), 4u);

    // The same document posted afresh writes the same mutations, field by field.
    s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties WHERE BoekstukNr = '00007'"));
    s.database().execute(QStringLiteral("DELETE FROM Journaal WHERE BoekstukNr = '00007'"));
    const KopWaarden k = kop(5, QStringLiteral("00007"));
    ASSERT_TRUE(tegenregel(k, 250).ok());
    ASSERT_TRUE(nieuweRegel(k, 2, regel(QStringLiteral("8000"), "C", 150, QStringLiteral("Collecte"))).ok());
    ASSERT_TRUE(nieuweRegel(k, 3, regel(QStringLiteral("8000"), "C", 80, QStringLiteral("Gift kerk"))).ok());
    ASSERT_TRUE(nieuweRegel(k, 4, regel(QStringLiteral("1600"), "C", 20, QStringLiteral("Voorschot"))).ok());
    GeenSubAdministratie geen;
    PostRequest req;
    req.boekstukNr = QStringLiteral("00007");
    ASSERT_TRUE(postDocument(s, req, geen).ok());
    EXPECT_EQ(mutaties(), gecorrigeerd);
}

TEST_F(CorrectionScreenLines, AChosenLineIsBookedOnItsOwnAccountNotOnOneCheckedBefore)
{
    open();
    typNummer(QStringLiteral("7"));
    kiesRegel(4);
    typ(rekening(), QStringLiteral("1100"));
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("1100 - Bank"));
    kiesRegel(3);
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("8000"));
    klik(f->cmdBoekRegel());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekStukRecordTeller = '00007003' "
                                   "AND GrootboekReknr = '8000'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00007' AND GrootboekReknr = '1100'")), 1);
}

TEST_F(CorrectionScreenLines, F5ShowsTheAccountsMutationsAndAnUnknownNumberOffersANewAccount)
{
    open();
    typNummer(QStringLiteral("7"));
    rekening()->setFocus();
    QTest::keyClicks(rekening()->lineEdit(), QStringLiteral("80"));
    QTest::keyClick(rekening()->lineEdit(), Qt::Key_F5);
    ASSERT_EQ(geopend.size(), 1u);
    EXPECT_EQ(geopend[0].naam, QStringLiteral("frmGrootboekDetails"));
    EXPECT_EQ(geopend[0].opdracht, QStringLiteral("action:getmut:8000"));
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());

    // A full-width number not in the chart: made through the chart form, its side taken
    // over whatever the field held, and the focus on to the description.
    grootboekDoet = [this] {
        Administratie(s).rekening(QStringLiteral("9999"), QStringLiteral("Nieuw"), {.boekingsTeken = QStringLiteral("D")});
    };
    typ(dc(), QStringLiteral("C"));
    t.ui.expectMessage(QStringLiteral("Het rekeningnummer '9999' is niet bekend.\r\nWilt u een nieuwe grootboekrekening aanmaken ?"),
                       ui::vbYes);
    typ(rekening(), QStringLiteral("9999"));
    EXPECT_TRUE(t.ui.allShown());
    ASSERT_EQ(geopend.size(), 2u);
    EXPECT_EQ(geopend[1].opdracht, QStringLiteral("action:addgrb:9999"));
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("9999 - Nieuw"));
    EXPECT_EQ(dc()->text(), QStringLiteral("D"));
    EXPECT_TRUE(omschrijving()->hasFocus());

    // Other unknown text is refused and the box emptied.
    t.ui.expectMessage(QStringLiteral("Er is een onbekend rekeningnummer ingegeven."));
    typ(rekening(), QStringLiteral("123"));
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(rekening()->currentText().isEmpty());
}

TEST_F(CorrectionScreenLines, TheDateFieldTakesARealDateOrNothing)
{
    open();
    typ(f->usertext(2), QString());
    EXPECT_TRUE(f->usertext(2)->text().isEmpty());
    EXPECT_TRUE(f->DatumVoorstel.isEmpty());
    t.ui.expectMessage(QStringLiteral("Er is geen correct boekingsdatum ingegeven."));
    typ(f->usertext(2), QStringLiteral("31022012"));
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(f->usertext(2)->text().isEmpty());
    typ(f->usertext(2), QStringLiteral("15032012"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(f->DatumVoorstel, QStringLiteral("20120315"));
}

// Today is 15 March 2012: in another year's administration an empty date field offers that
// year's first day.
TEST_F(CorrectionScreenLines, AnEmptyDateOffersADayOfTheOpenYear)
{
    for (const auto& [jaar, voorstel] : {std::pair{"2012", "15032012"}, std::pair{"2013", "01012013"}}) {
        SCOPED_TRACE(jaar);
        s.HuidigBoekjaar = QLatin1String(jaar);
        open();
        typ(f->usertext(2), QString());
        f->usertext(2)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(f->usertext(2)->text(), QLatin1String(voorstel));
        f->close();
        f.reset();
    }
}

TEST_F(CorrectionScreenLines, AZeroOrNegativeAmountNeverMakesABookableLine)
{
    open();
    typNummer(QStringLiteral("7"));
    kiesRegel(3);
    ASSERT_TRUE(f->RegelBoekbaar());
    for (const char* tekst : {"0", "-5"}) {
        typ(bedrag(), QLatin1String(tekst));
        EXPECT_FALSE(f->RegelBoekbaar()) << tekst;
    }
    // The inactive button books nothing.
    const QString voor = dumpDatabase(s.database());
    klik(f->cmdBoekRegel());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

// An amount typed into a new line of the loaded document is the amount booked, each row of
// the typed-amount table: a text that is no amount is refused and kept; an amount below zero
// makes no bookable line.
TEST_F(CorrectionScreenLines, AnAmountTypedIntoANewLineIsTheAmountBooked)
{
    open();
    typNummer(QStringLiteral("7"));
    ASSERT_TRUE(f->KopVergrendeld);
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        typ(rekening(), QStringLiteral("1600"));
        typ(omschrijving(), QStringLiteral("Voorschot"));
        if (!TypBedrag(bedrag(), g, t.ui)) {
            EXPECT_FALSE(f->RegelBoekbaar());
            // emptied, for the next line's fields to be entered
            bedrag()->selectAll();
            QTest::keyClick(bedrag(), Qt::Key_Delete);
            continue;
        }
        EXPECT_EQ(bedrag()->text(), FormatBedrag(s, *g.bedrag));
        typ(dc(), QStringLiteral("C"));
        EXPECT_EQ(f->RegelBoekbaar(), *g.bedrag > Currency());
        if (!f->RegelBoekbaar())
            continue;
        klik(f->cmdBoekRegel());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00007' AND GrootboekReknr = '1600' "
                                       "AND Bedrag = ?"),
                        {db::Value(*g.bedrag)}),
                  1);
    }
}

TEST_F(CorrectionScreenLines, WithoutJournalsOrWithIncompleteVatCodesTheScreenIsOutOfUseWithoutAMessage)
{
    {
        s.database().execute(QStringLiteral("DELETE FROM Dagboek"));
        open();
        EXPECT_TRUE(f->BuitenGebruik);
        for (int i : {1, 2, 3})
            EXPECT_FALSE(f->usertext(i)->isEnabled()) << i;
        EXPECT_FALSE(rekening()->isEnabled());
        EXPECT_FALSE(f->lvwJournaal()->isEnabled());
        EXPECT_TRUE(f->cmdClose()->isEnabled());
        klik(f->cmdClose());
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(CorrectionScreenLines, WithVatAnIncompleteCodeTakesTheScreenOutOfUseAndTheCodesBeforeItStay)
{
    s.BTWOptie = true;
    Administratie(s)
        .btwCode(1, QStringLiteral("0"), {})
        .btwCode(2, QStringLiteral("21"), {.exclusief = true, .inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
        .btwCode(3, QStringLiteral("19"), {.inkoop = QStringLiteral("1520")})
        .btwCode(5, QStringLiteral("6"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")});
    open();
    EXPECT_TRUE(f->BuitenGebruik);
    ASSERT_EQ(f->usercombo(3)->count(), 2);
    EXPECT_EQ(f->usercombo(3)->itemData(1).toInt(), 2);
    EXPECT_FALSE(f->usertext(1)->isEnabled());
}

// Booking lines with VAT through the fields: the VAT amount follows the amount and the code
// until one is typed, the amount excluding VAT is stored and listed, and the VAT account is
// the line's own code's (code 5's when the code has none).
// A line without a VAT code shows no VAT amount, loaded or changed.
TEST_F(CorrectionScreenLines, AChangedLineWithoutAVatCodeShowsNoVatAmount)
{
    s.BTWOptie = true;
    Administratie(s)
        .btwCode(2, QStringLiteral("21"), {.exclusief = true, .inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
        .btwCode(5, QStringLiteral("6"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")});
    open();
    ASSERT_FALSE(f->BuitenGebruik);
    typNummer(QStringLiteral("7"));
    EXPECT_EQ(cel(f->lvwJournaal(), 2, 5), QString());
    kiesRegel(3);
    typ(bedrag(), QStringLiteral("80"));
    ASSERT_TRUE(f->RegelBoekbaar());
    klik(f->cmdBoekRegel());
    EXPECT_EQ(cel(f->lvwJournaal(), 2, 2), QStringLiteral("80,00"));
    EXPECT_EQ(cel(f->lvwJournaal(), 2, 4), QString());
    EXPECT_EQ(cel(f->lvwJournaal(), 2, 5), QString());
}

TEST_F(CorrectionScreenLines, LinesWithVatStoreTheSplitTheFieldsShow)
{
    s.BTWOptie = true;
    Administratie(s)
        .btwCode(2, QStringLiteral("21"), {.exclusief = true, .inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
        .btwCode(3, QStringLiteral("21"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
        .btwCode(4, QStringLiteral("6"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
        .btwCode(5, QStringLiteral("6"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")});
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET BTWRekening = 1, BTWKODE = 2, BTWTeVorderen = 1 "
                                        "WHERE GrootboekReknr = '4100'"));
    open();
    ASSERT_FALSE(f->BuitenGebruik);
    typNummer(QStringLiteral("7"));
    struct Geval {
        int kode;
        const char* bedrag;
        const char* btw; // typed over, or nullptr
        double excl, btwBedrag;
    };
    const Geval gevallen[] = {
        {2, "100", nullptr, 100.00, 21.00}, // exclusive: VAT on top
        {3, "121", nullptr, 100.00, 21.00}, // inclusive
        {4, "10", nullptr, 9.43, 0.57},     // inclusive 6 %: the parts add up to the amount
        {3, "121", "20", 101.00, 20.00},    // inclusive, VAT typed by hand
        {2, "100", "5", 100.00, 5.00},      // exclusive, VAT typed by hand
    };
    int regelNr = f->LaatsteRegelNr;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.bedrag);
        typ(rekening(), QStringLiteral("4100"));
        EXPECT_EQ(f->usercombo(3)->currentData().toInt(), 2);
        EXPECT_TRUE(f->btwOption(0)->isChecked());
        const int j = f->usercombo(3)->findData(g.kode);
        ASSERT_GE(j, 0);
        f->usercombo(3)->setCurrentIndex(j);
        emit f->usercombo(3)->activated(j);
        typ(omschrijving(), QStringLiteral("Inkoop"));
        typ(bedrag(), QLatin1String(g.bedrag));
        typ(dc(), QStringLiteral("D"));
        if (g.btw)
            typ(f->usertext(12), QLatin1String(g.btw));
        EXPECT_EQ(f->BTWAutomatisch(), g.btw == nullptr);
        ASSERT_TRUE(f->RegelBoekbaar());
        klik(f->cmdBoekRegel());
        ++regelNr;
        ASSERT_EQ(aantalRijen(f->lvwJournaal()), regelNr);
        auto q = s.database().query(QStringLiteral("SELECT BTWEXBedrag, BtwBedrag, Bedrag, BTWKODE, BTWRekNr FROM Journaal "
                                                   "WHERE BoekStukRecordTeller = ?"),
                                    {db::Value(QStringLiteral("00007%1").arg(regelNr, 3, 10, QLatin1Char('0')))});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.currency(0), euro(g.excl));
        EXPECT_EQ(q.currency(1), euro(g.btwBedrag));
        EXPECT_EQ(q.value(3).toString(), QString::number(g.kode));
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("1520"));
        EXPECT_EQ(cel(f->lvwJournaal(), regelNr - 1, 2), FormatBedrag(s, euro(g.excl)));
    }
}

// An unknown cost centre is offered for adding; a pasted name longer than the list holds is
// asked for, added and chosen as its first 50 characters.
TEST_F(CorrectionScreenLines, AnUnknownCostCentreIsAddedCutToFiftyCharactersAndChosen)
{
    Administratie(s).kostenplaats(1, QStringLiteral("Algemeen"));
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET Kostenplaats = 1 WHERE GrootboekReknr = '4100'"));
    open();
    typNummer(QStringLiteral("7"));
    typ(rekening(), QStringLiteral("4100"));
    QComboBox* kstpl = f->usercombo(1);
    ASSERT_TRUE(kstpl->isEnabled());
    const QString lang = QStringLiteral("Zending en werelddiaconaat in de regio, met de zusterkerk erbij");
    ASSERT_GT(lang.size(), 50);
    const QString naam = lang.left(50);
    kstpl->setFocus(Qt::MouseFocusReason);
    kstpl->setEditText(lang); // pasted: typing stops at 50
    t.ui.expectMessage(QStringLiteral("'") + naam + QStringLiteral("' is geen aanwezige kostenplaats. Wilt u deze toevoegen ?"),
                       ui::vbYes);
    omschrijving()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(kstpl->currentText(), naam);
    EXPECT_EQ(kstpl->currentData().toInt(), 2);
}

} // namespace
} // namespace tv::test
