// Address labels and the label sheet setup.
#include "PrintTestSupport.h"

#include "common/CodeLijst.h"
#include "common/Lookups.h"
#include "platform/db/Recordset.h"
#include "printing/Etiketten.h"
#include "printing/Report.h"
#include "printing/frmPrintEtiketSetup.h"
#include "support/PaginaDump.h"

#include <QtTest/QTest>

using namespace tv::registry;
using namespace tv::common;
using namespace tv::printing;

namespace tv::test {
namespace {

// Prints address labels for relations and members from registry settings and database records, and
// checks the place, text and font of the lines. Settings go into the registry through zet and
// records into the database through relatie or lid; a small local Report then calls the label
// procedure once per label, and the recording of that run is read back. A label's place follows
// from its number in the run plus the chosen start place, counted along the rows of the sheet.
// Settings and records must be there before the run starts. The last tests cover the dialog that
// stores the sheet settings.
class Labels : public PrintTest {
protected:
    // Sets up a sheet of 3 columns by 7 rows, with sizes in centimetres, and thirty relations.
    // Numbers are filled with zeros to eight digits, so relation 7 is "00000007" and is named
    // "Firma 7".
    Labels()
    {
        const std::pair<const char*, const char*> standaard[] = {
            {"LinkerSpatie", "1"},  {"BladkopSpatie", "1.6"}, {"EtiketHoogte", "3.9"},     {"EtiketBreedte", "6.6"},
            {"Breedte", "6.3"},     {"Hoogte", "3.8"},        {"AantalHorizontaal", "3"}, {"AantalVerticaal", "7"},
        };
        for (const auto& [naam, waarde] : standaard)
            zet(naam, waarde);
        for (int i = 1; i <= 30; ++i)
            relatie(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("Firma %1").arg(i));
    }
    // Sheet sizes live under EtiketSleutel, the default here. The start place and the bold
    // postcode line are stored under RegistrySleutel, which must be passed for those two.
    void zet(const char* naam, const QString& waarde, const QString& sleutel = EtiketSleutel)
    {
        s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, sleutel, QLatin1String(naam), waarde);
    }
    // The street ends in a blank and the postcode has none inside, so that the printed lines show
    // the clean-up: "Kerkstraat 12" and "1234 AB".
    void relatie(const QString& nr, const QString& naam, const QString& kontakt = {}, const QString& adres2 = {})
    {
        db::Recordset& r = s.RelatieGegevens();
        r.addNew();
        r.setField(QStringLiteral("relnr"), nr);
        r.setField(QStringLiteral("bedrijfsnaam"), naam);
        r.setField(QStringLiteral("BedrijfsKontakt"), kontakt);
        r.setField(QStringLiteral("Bedrijfsadres1"), QStringLiteral("Kerkstraat "));
        r.setField(QStringLiteral("bedrijfshuisnr"), QStringLiteral("12"));
        r.setField(QStringLiteral("Bedrijfsadres2"), adres2);
        r.setField(QStringLiteral("Bedrijfspostkode"), QStringLiteral("1234AB"));
        r.setField(QStringLiteral("Bedrijfswoonplaats"), QStringLiteral("TESTDORP"));
        r.update();
    }
    // Prints the labels 1..n of relations 1..n in one run.
    RecordingCanvas& etiketten(int n)
    {
        struct R : Report {
            // A local class cannot use the variables of the function around it, so the count is
            // handed over as a member.
            int n;
            QString reportKey() const override { return QStringLiteral("relatieoverzicht"); }
            QStringList layouts() const override { return {QStringLiteral("Etiketten")}; }
            void Afdrukken(PrintService& p, int, int, bool) override
            {
                for (int i = 1; i <= n; ++i)
                    PrintRelatieEtiketten(p, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), i, 30);
            }
        } r;
        r.n = n;
        p.SetupPrinterPage();
        p.Afdrukken(r, 1, 1, false);
        // The recording outlives the local report, so the reference stays usable after the return.
        return laatsteRun();
    }
};

TEST_F(Labels, DefaultSheetPlaces)
{
    const EtiketInstellingen e = LeesEtiketInstellingen(s);
    ASSERT_EQ(e.plaatsen(), 21);
    struct Geval {
        int label, start, left, top, blad;
    };
    // Places are 567 twips per centimetre: left 1 cm is 567, the next column is 1 + 6.6 cm, or
    // 4309, and the top is 1.6 cm, or 907. The seventh row is 1.6 + 6 × 3.9 = 25 cm, or 14175;
    // rounding each step first would give 907 + 6 × 2211 = 14173. Counting from 0, the place is
    // label + start - 2: label 18 from place 5 gives 21, the first place of the second sheet.
    for (const Geval g : {Geval{1, 1, 567, 907, 0}, {2, 1, 4309, 907, 0}, {3, 1, 8051, 907, 0}, {4, 1, 567, 3118, 0},
                          {21, 1, 8051, 14175, 0}, {22, 1, 567, 907, 1}, {1, 5, 4309, 3118, 0}, {17, 5, 8051, 14175, 0},
                          {18, 5, 567, 907, 1}, {1, 25, 567, 3118, 1}}) {
        const EtiketPlaats pl = BerekenEtiketPlaats(e, g.label, g.start);
        EXPECT_EQ(pl.left, g.left) << g.label << "/" << g.start;
        EXPECT_EQ(pl.top, g.top) << g.label << "/" << g.start;
        // Sheets count from 0, and a start place past the first sheet counts as well: label 1 from
        // place 25 falls on sheet 1.
        EXPECT_EQ(pl.blad, g.blad) << g.label << "/" << g.start;
    }
}

TEST_F(Labels, RelationLabelLinesAndFonts)
{
    relatie(QStringLiteral("00000099"), QStringLiteral("Bakkerij De Korf"), QStringLiteral("J. de Vries"),
            QStringLiteral("Postbus 5"));
    struct R : Report {
        QString reportKey() const override { return QStringLiteral("relatieoverzicht"); }
        QStringList layouts() const override { return {QStringLiteral("Etiketten")}; }
        void Afdrukken(PrintService& p, int, int, bool) override
        {
            PrintRelatieEtiketten(p, QStringLiteral("00000099"), 1, 1);
        }
    } r;
    // Without this setting the postcode line would not stand out; the loop below expects bold on
    // that line and on no other.
    zet("EtiketPCWnplBold", QStringLiteral("1"), RegistrySleutel);
    p.SetupPrinterPage();
    p.Afdrukken(r, 1, 1, false);
    const auto t = laatsteRun().texts();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].text, QStringLiteral("Bakkerij De Korf"));
    EXPECT_DOUBLE_EQ(t[0].x, 567);
    EXPECT_DOUBLE_EQ(t[0].y, 907);
    // The name of a relation is printed at 9 points.
    EXPECT_EQ(t[0].font.grootte, 9);
    EXPECT_EQ(t[1].text, QStringLiteral("t.a.v. J. de Vries"));
    EXPECT_EQ(t[2].text, QStringLiteral("Kerkstraat 12"));
    EXPECT_EQ(t[3].text, QStringLiteral("Postbus 5"));
    EXPECT_EQ(t[4].text, QStringLiteral("1234 AB  TESTDORP"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(t[i].x, 567);
        // Lines step by 1.1 text heights of the page's standard font, also after the larger name.
        EXPECT_NEAR(t[i].y, 907 + i * 1.1 * p.TekstHoogte, 1e-9);
        EXPECT_EQ(t[i].font.vet, i == 4) << i;
    }
}

TEST_F(Labels, ContactWithTitleAndPredicateAsOnTheInvoice)
{
    // The codes in a record are positions in these lists, counted from 1: title 1 is "Mr.",
    // predicate 2 is "baron". A code of -1 means none.
    SchrijfCodeLijst(s.DataPad + QStringLiteral("titelkd.dat"), {{-1, QStringLiteral("Mr.")}});
    SchrijfCodeLijst(s.DataPad + QStringLiteral("adelkd.dat"), {{-1, QStringLiteral("jonkheer")}, {-1, QStringLiteral("baron")}});
    struct Geval { int titel, adel; const char* regel; };
    // The predicate decides its own place: jonkheer is shortened to "Jhr." and goes before the
    // title, while baron goes between the initials and the surname.
    for (const Geval g : {Geval{1, 1, "t.a.v. Jhr. Mr. A.B. van Dam"}, Geval{-1, 2, "t.a.v. A.B. baron van Dam"},
                          Geval{1, -1, "t.a.v. Mr. A.B. van Dam"}}) {
        relatie(QStringLiteral("00000098"), QStringLiteral("Stichting Dam"), QStringLiteral(" A.B. van Dam "));
        // The two codes are set afterwards, because relatie does not fill them.
        s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BedrijfsTitelKode = ?, BedrijfsAdelKode = ? WHERE relnr = ?"),
                             {g.titel, g.adel, QStringLiteral("00000098")});
        struct R : Report {
            QString reportKey() const override { return QStringLiteral("relatieoverzicht"); }
            QStringList layouts() const override { return {QStringLiteral("Etiketten")}; }
            void Afdrukken(PrintService& p, int, int, bool) override { PrintRelatieEtiketten(p, QStringLiteral("00000098"), 1, 1); }
        } rep;
        p.SetupPrinterPage();
        p.Afdrukken(rep, 1, 1, false);
        const auto t = laatsteRun().texts();
        ASSERT_GE(t.size(), 2u);
        EXPECT_EQ(t[1].text, QLatin1String(g.regel));
        // The next round adds the same number again, so the record has to go first, or the label
        // could pick up the old codes.
        s.database().execute(QStringLiteral("DELETE FROM RelatieGegevens WHERE relnr = ?"), {QStringLiteral("00000098")});
    }
}

TEST_F(Labels, ABlankNameLeavesTheLabelAtEightPoints)
{
    // A name of blanks gives no line and no gap: the address moves up to the top of the label. The
    // 9 points come with the name, so the label keeps 8.
    relatie(QStringLiteral("00000098"), QStringLiteral("  "));
    struct R : Report {
        QString reportKey() const override { return QStringLiteral("x"); }
        QStringList layouts() const override { return {QStringLiteral("Etiketten")}; }
        void Afdrukken(PrintService& p, int, int, bool) override { PrintRelatieEtiketten(p, QStringLiteral("00000098"), 1, 1); }
    } r;
    p.SetupPrinterPage();
    p.Afdrukken(r, 1, 1, false);
    const auto t = laatsteRun().texts();
    // The empty contact and second address line are skipped as well, which leaves street and town.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral("Kerkstraat 12"));
    EXPECT_DOUBLE_EQ(t[0].y, 907);
    EXPECT_EQ(t[0].font.grootte, 8);
}

TEST_F(Labels, SheetsFollowOnlyWhenLabelsDo)
{
    // A new sheet is begun when a label needs it, not when the last place has been filled.
    EXPECT_EQ(etiketten(21).pages(), 1); // a full sheet feeds no empty one
    RecordingCanvas& o = etiketten(22);
    EXPECT_EQ(o.pages(), 2);
    const auto tweede = o.texts(2);
    ASSERT_FALSE(tweede.empty());
    EXPECT_EQ(tweede[0].text, QStringLiteral("Firma 22"));
    EXPECT_DOUBLE_EQ(tweede[0].x, 567);
    EXPECT_DOUBLE_EQ(tweede[0].y, 907);
    // A start place of 5: the first label in column 2 of row 2, 17 labels on the first sheet.
    zet("EtiketPrintVanaf", QStringLiteral("5"), RegistrySleutel);
    RecordingCanvas& v = etiketten(18);
    // Place 5 leaves 21 - 4 = 17 places on the first sheet, so label 18 opens the second.
    EXPECT_EQ(v.pages(), 2);
    EXPECT_DOUBLE_EQ(v.texts(1)[0].x, 4309);
    EXPECT_DOUBLE_EQ(v.texts(1)[0].y, 3118);
    EXPECT_EQ(v.texts(2)[0].text, QStringLiteral("Firma 18"));
    // 25 on a sheet of 21: place 4 of the first sheet, no sheet before it.
    zet("EtiketPrintVanaf", QStringLiteral("25"), RegistrySleutel);
    RecordingCanvas& w = etiketten(1);
    // The place calculation puts this label on sheet 1, but the run does not feed the empty sheet
    // 0 before it. Place 25 - 21 = 4 is column 1 of row 2.
    EXPECT_EQ(w.pages(), 1);
    EXPECT_DOUBLE_EQ(w.texts(1)[0].x, 567);
    EXPECT_DOUBLE_EQ(w.texts(1)[0].y, 3118);
}

// Two sheets from place 5: the 17 places of the first sheet, five on the second, a label
// with a contact and a second address line, the postcode line in bold.
TEST_F(Labels, TwoSheetsFromAStartPlaceMatchTheirGoldenPages)
{
    // Relation 3 was made by the fixture and is replaced by a fuller one. The count of 1 confirms
    // that the old record was there and is gone, so the number stays unique.
    ASSERT_EQ(s.database().execute(QStringLiteral("DELETE FROM RelatieGegevens WHERE relnr = ?"), {QStringLiteral("00000003")}), 1);
    relatie(QStringLiteral("00000003"), QStringLiteral("Bakkerij De Korf"), QStringLiteral("J. de Vries"),
            QStringLiteral("Postbus 5"));
    zet("EtiketPCWnplBold", QStringLiteral("1"), RegistrySleutel);
    zet("EtiketPrintVanaf", QStringLiteral("5"), RegistrySleutel);
    RecordingCanvas& o = etiketten(22);
    EXPECT_EQ(o.pages(), 2);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(o), QStringLiteral("etiketten")));
}

// Settings that place no label: the message once per run, however many labels, and the run
// leaves no document (no empty sheet or PDF).
TEST_F(Labels, SettingsWithoutPlacesGiveOneMessageAndNoDocument)
{
    // Zero columns make zero places on the sheet.
    zet("AantalHorizontaal", QStringLiteral("0"));
    adm.ui.expectMessage(EtiketInstellingenMelding);
    EXPECT_TRUE(etiketten(3).texts().empty());
    // Three labels were asked for and one message came: the bad settings are reported once for the
    // run, not once per label.
    EXPECT_EQ(adm.ui.shown().size(), 1u);
    EXPECT_FALSE(p.laatsteRunVoltooid);
    // A length that is no number gives the same message instead of ending the run.
    zet("AantalHorizontaal", QStringLiteral("3"));
    zet("LinkerSpatie", QStringLiteral("een"));
    adm.ui.expectMessage(EtiketInstellingenMelding);
    EXPECT_TRUE(etiketten(2).texts().empty());
    // The list of shown messages runs on through the test: one from each run so far.
    EXPECT_EQ(adm.ui.shown().size(), 2u);
    // The check before a run says the same, once.
    adm.ui.expectMessage(EtiketInstellingenMelding);
    EXPECT_FALSE(EtiketInstellingenBruikbaar(s));
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(Labels, MembersYoungerThanTheLimitGetTheirFirstName)
{
    db::Recordset& u = s.UserGegevens();
    u.addNew();
    // The age limit is kept in the field Roepnaam of the user record, as text; here it is 12
    // years.
    u.setField(QStringLiteral("Roepnaam"), QStringLiteral("12"));
    u.update();
    // Adds a member with a fixed name and address, so that birth date and sex account for the
    // differences between the labels.
    const auto lid = [&](const char* nr, const char* geboren, int geslacht) {
        db::Recordset& l = s.LedenGegevens();
        l.addNew();
        l.setField(QStringLiteral("Regnr"), QString::fromLatin1(nr));
        l.setField(QStringLiteral("Achternaam"), QStringLiteral("Jansen"));
        l.setField(QStringLiteral("Voorletters"), QStringLiteral("P.J."));
        l.setField(QStringLiteral("Roepnaam"), QStringLiteral("Piet"));
        l.setField(QStringLiteral("Geslacht"), geslacht);
        l.setField(QStringLiteral("Adres"), QStringLiteral("Dorpsweg"));
        l.setField(QStringLiteral("Huisnr"), QStringLiteral("3"));
        l.setField(QStringLiteral("Postcode"), QStringLiteral("1234 AB"));
        l.setField(QStringLiteral("Woonplaats"), QStringLiteral("TESTDORP"));
        l.setField(QStringLiteral("Gebdatum"), QString::fromLatin1(geboren));
        l.update();
    };
    lid("1", "20010101", 0); // 11 on 15 March 2012
    // The limit itself is not younger: a member who turns 12 on the day of printing gets the form
    // of address and initials.
    lid("2", "20000315", 1); // exactly 12
    struct R : Report {
        QString reportKey() const override { return QStringLiteral("ledenoverzicht"); }
        QStringList layouts() const override { return {QStringLiteral("Etiketten")}; }
        void Afdrukken(PrintService& p, int, int, bool) override
        {
            PrintLedenEtiketten(p, QStringLiteral("1"), 1, 2);
            PrintLedenEtiketten(p, QStringLiteral("2"), 2, 2);
        }
    } r;
    p.SetupPrinterPage();
    p.Afdrukken(r, 1, 1, false);
    const auto t = laatsteRun().texts();
    // Two labels of three lines each, so index 3 is the first line of the second label.
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].text, QStringLiteral("Piet Jansen"));
    // A member's name stays at 8 points, unlike that of a relation.
    EXPECT_EQ(t[0].font.grootte, 8);
    EXPECT_EQ(t[1].text, QStringLiteral("Dorpsweg 3"));
    EXPECT_EQ(t[2].text, QStringLiteral("1234 AB  TESTDORP")); // the postcode before the town
    EXPECT_EQ(t[3].text, QStringLiteral("Mevr. P.J. Jansen"));
    // The second label stands in the second column, 1 + 6.6 cm from the left.
    EXPECT_DOUBLE_EQ(t[3].x, 4309);
}

TEST(LabelSetup, PointsAreCorrected)
{
    // A run of points becomes one, and a leading point gets a zero before it: "..5" turns into
    // "0.5". A comma is left alone.
    for (const auto& [in, uit] : std::vector<std::pair<const char*, const char*>>{
             {".5", "0.5"}, {"1...6", "1.6"}, {"1,6", "1,6"}, {"3", "3"}, {"..5", "0.5"}})
        EXPECT_EQ(CorrigeerPunten(QLatin1String(in)), QLatin1String(uit)) << in;
}

// Built on PrintTest and not on Labels, so the registry holds no sheet settings at the start; the
// check that a refused OK stores nothing needs that.
class LabelSetupDialog : public PrintTest {};

TEST_F(LabelSetupDialog, StoresTheNormalFormAndRefusesWhatCannotBeRead)
{
    frmPrintEtiketSetup d(s);
    d.show();
    // In the order of the fields: left margin, top margin, label height and width with their
    // spacing, printed width and height, and the numbers across and down.
    const char* teksten[] = {".5", "1...6", "3,9", "6.6", "", "3.8", "3", "7"};
    for (int i = 0; i < 8; ++i)
        d.userText(i)->setText(QLatin1String(teksten[i]));
    // Field 6 is the number across. The message must be announced before OK is clicked, since the
    // click shows it.
    d.userText(6)->setText(QStringLiteral("drie"));
    adm.ui.expectMessage(QStringLiteral("Vul bij \"Aantal horizontaal:\" een geheel getal van 1 of meer in."));
    QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    // The first field was valid, yet it is not stored either: the fields are checked before
    // anything is written.
    EXPECT_TRUE(s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QStringLiteral("LinkerSpatie")).isEmpty());
    d.userText(6)->setText(QStringLiteral("3"));
    QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    const auto waarde = [&](const char* n) { return s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QLatin1String(n)); };
    EXPECT_EQ(waarde("LinkerSpatie"), QStringLiteral("0.5"));
    EXPECT_EQ(waarde("BladkopSpatie"), QStringLiteral("1.6"));
    // The comma is stored as typed, while stray points are corrected.
    EXPECT_EQ(waarde("EtiketHoogte"), QStringLiteral("3,9"));
    // An empty size is accepted and stored as "0".
    EXPECT_EQ(waarde("Breedte"), QStringLiteral("0"));
    // Cancelling stores nothing.
    frmPrintEtiketSetup d2(s);
    // A new dialog starts from the stored normal form, not from the ".5" that was typed.
    EXPECT_EQ(d2.userText(0)->text(), QStringLiteral("0.5"));
    d2.userText(0)->setText(QStringLiteral("9"));
    QTest::mouseClick(d2.cmdAnnuleren(), Qt::LeftButton);
    EXPECT_EQ(waarde("LinkerSpatie"), QStringLiteral("0.5"));
}

} // namespace
} // namespace tv::test
