// The line detail without its widgets: the counter account of both openings, the relation
// block, and what the write-back asks and writes.
#include "banking/Detailregel.h"
#include "banking/TelebankDetail.h"
#include "banking/Telebankregel.h"
#include "common/tabellen/Relaties.h"
#include "platform/ui/Ui.h"

#include <gtest/gtest.h>

#include <map>

using namespace tv;
using namespace tv::banking;

namespace {

TEST(LineDetailRules, TheCounterAccountOfAStatementLine)
{
    using N = Tegenrekening::Naar;
    const struct {
        const char* kolom;
        const char* getoond;
        N naar;
    } gevallen[] = {
        {"0123456789", "12.34.56.789", N::Bank},  // nine digits passing the eleven-test
        {"0123456788", "123456788", N::Geen},     // failing it: bare, the bank number left alone
        {"  0123456789  ", "12.34.56.789", N::Bank},
        {"01234567890000", "12.34.56.789", N::Bank}, // cut after the tenth character
        {"0000000000", "", N::Geen},               // ten zeros: no account
        {"P0001234567", "P 1234567", N::Giro},
        {"P", "P 0", N::Giro},
        {"1234567890", "", N::Geen},               // neither "0" nor "P"
        {"", "", N::Geen},
    };
    for (const auto& g : gevallen) {
        const Tegenrekening t = TelebankTegenrekening(QString::fromUtf8(g.kolom));
        EXPECT_EQ(t.tekst, QString::fromUtf8(g.getoond)) << g.kolom;
        EXPECT_EQ(t.naar, g.naar) << g.kolom;
    }
}

TEST(LineDetailRules, TheCounterAccountOfAnInterpayLine)
{
    using N = Tegenrekening::Naar;
    const struct {
        const char* kolom;
        const char* getoond;
        N naar;
    } gevallen[] = {
        {"0123456789", "12.34.56.789", N::Bank}, // without its first character, no eleven-test
        {"0123456788", "12.34.56.788", N::Bank},
        {"P0001234567", "P 1234567", N::Giro},
        {" 9876543210 ", "9876543210", N::Geen}, // as it stands
    };
    for (const auto& g : gevallen) {
        const Tegenrekening t = InterpayTegenrekening(QString::fromUtf8(g.kolom));
        EXPECT_EQ(t.tekst, QString::fromUtf8(g.getoond)) << g.kolom;
        EXPECT_EQ(t.naar, g.naar) << g.kolom;
    }
}

TEST(LineDetailRules, TheRelationBlock)
{
    tabellen::RelatieRij r;
    r.bedrijfsnaam = QStringLiteral("Berg/van der  ");
    r.Bedrijfsadres1 = QStringLiteral("Kerkstraat ");
    r.bedrijfshuisnr = QStringLiteral(" 12a");
    r.Bedrijfspostkode = QStringLiteral("1234ab");
    r.Bedrijfswoonplaats = QStringLiteral(" Dorp ");
    r.TelefoonNr1 = QStringLiteral("010-1234567");
    EXPECT_EQ(Relatiegegevens(r), (QStringList{"Relatiegegevens:", "", "van der Berg", "Kerkstraat 12a", "1234 ab Dorp", "",
                                              "Telnr.: 010-1234567"}));
    r.BedrijfsKontakt = QStringLiteral("Jansen/de");
    EXPECT_EQ(Relatieblok(r), (QStringList{"van der Berg", "t.a.v. de Jansen", "Kerkstraat 12a", "1234 ab Dorp"}));
}

// A line of a list, its columns in a map.
class Regel : public Detailregel {
public:
    std::map<int, QString> k;
    QString t = QStringLiteral("7");
    QString kolom(int i) const override { return k.contains(i) ? k.at(i) : QString(); }
    void zetKolom(int i, const QString& s) override { k[i] = s; }
    QString tag() const override { return t; }
    void zetTag(const QString& s) override { t = s; }
    QColor kleur() const override { return {}; }
    void zetKleur(const QColor&) override {}
};

DetailInvoer Subadmin()
{
    return {.rekening = QStringLiteral("100"),
            .relatie = QStringLiteral("12"),
            .factuur = QStringLiteral("X-1"),
            .boekdatum = QStringLiteral("1 mei 2012"),
            .omschrijving = QStringLiteral("  nieuwe omschrijving "),
            .rekeningSleutel = {QStringLiteral("100"), QStringLiteral("0100")},
            .relatieSleutel = {QStringLiteral("12"), QStringLiteral("00000012")},
            .isSubAdmin = true,
            .heeftOpenstaand = true,
            .uitzoekrekening = QStringLiteral("1999"),
            .debiteuren = QStringLiteral("1300")};
}

TEST(LineDetailRules, TheWriteBackRefusesAnIncompleteLine)
{
    const struct {
        void (*zet)(DetailInvoer&);
        const char* melding;
    } gevallen[] = {
        {[](DetailInvoer& v) { v.rekening = QStringLiteral("  "); }, "Onjuiste grootboekrekening ingevoerd...opnieuw s.v.p."},
        {[](DetailInvoer& v) { v.relatie.clear(); }, "Onjuist relatienummer ingevoerd...opnieuw s.v.p."},
        {[](DetailInvoer& v) { v.factuur = QStringLiteral(" "); }, "Onjuist factuurnummer ingevoerd...opnieuw s.v.p."},
        // An Interpay line needs a relation and an invoice whatever its account.
        {[](DetailInvoer& v) { v.interpay = true, v.isSubAdmin = false, v.relatie.clear(); },
         "Onjuist relatienummer ingevoerd...opnieuw s.v.p."},
        {[](DetailInvoer& v) { v.interpay = true, v.isSubAdmin = false, v.factuur.clear(); },
         "Onjuist factuurnummer ingevoerd...opnieuw s.v.p."},
    };
    for (const auto& g : gevallen) {
        DetailInvoer v = Subadmin();
        g.zet(v);
        const DetailTerugschrijving t = DetailTerugschrijven(v);
        ASSERT_TRUE(t.weigering) << g.melding;
        EXPECT_EQ(t.weigering->melding, QString::fromUtf8(g.melding));
        EXPECT_EQ(t.weigering->titel, QStringLiteral("Incomplete gegevens specificatie"));
        EXPECT_EQ(t.weigering->icoon, ui::vbInformation);
        EXPECT_TRUE(t.kolommen.empty());
    }
}

TEST(LineDetailRules, TheWriteBackAsksAboutAMissingInvoiceAndTheSuspenseAccount)
{
    DetailInvoer v = Subadmin();
    v.heeftOpenstaand = false;
    DetailTerugschrijving t = DetailTerugschrijven(v);
    ASSERT_EQ(t.vragen.size(), 1u);
    EXPECT_EQ(t.vragen[0].tekst, QStringLiteral("De gekozen relatie heeft geen openstaande factuur met factuurnr: 'X-1'.\r\n"
                                                "Wilt u deze mutatie toch aanbrengen ?"));
    EXPECT_EQ(t.vragen[0].knoppen, ui::vbYesNo | ui::vbQuestion);

    // The suspense account with an invoice row chosen; not for an invoice "nee", not without a row.
    v = Subadmin();
    v.rekening = QStringLiteral("1999");
    v.rekeningSleutel = {};
    v.factuurRijGekozen = true;
    t = DetailTerugschrijven(v);
    ASSERT_EQ(t.vragen.size(), 1u);
    EXPECT_EQ(t.vragen[0].tekst, QStringLiteral("U heeft de uitzoekrekening nog geselecteerd, weet u zeker dat u deze mutatie "
                                                "wilt aanbrengen ?"));
    EXPECT_EQ(t.vragen[0].knoppen, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    v.factuur = QStringLiteral("nee");
    EXPECT_TRUE(DetailTerugschrijven(v).vragen.empty());
    v.factuur = QStringLiteral("X-1");
    v.factuurRijGekozen = false;
    EXPECT_TRUE(DetailTerugschrijven(v).vragen.empty());
}

TEST(LineDetailRules, TheWriteBackPutsTheStoredKeysInTheLine)
{
    Regel r;
    r.k = {{Kol::Omschrijving1, "een"}, {Kol::Omschrijving2, "twee"}};
    DetailInvoer v = Subadmin();
    SchrijfDetailTerug(r, DetailTerugschrijven(v));
    EXPECT_EQ(r.k[Kol::Koppeling], QStringLiteral("aangepast!"));
    EXPECT_EQ(r.k[Kol::Grbrek], QStringLiteral("0100"));
    EXPECT_EQ(r.k[Kol::Relatienr], QStringLiteral("00000012"));
    EXPECT_EQ(r.k[Kol::Factuurnr], QStringLiteral("X-1"));
    EXPECT_EQ(r.k[Kol::BoekDatum], QStringLiteral("1 mei 2012"));
    // The description only when a key was pressed in it.
    EXPECT_EQ(r.k[Kol::Omschrijving1], QStringLiteral("een"));
    EXPECT_EQ(r.t, QStringLiteral("7"));
    v.omschrijvingGewijzigd = true;
    SchrijfDetailTerug(r, DetailTerugschrijven(v));
    EXPECT_EQ(r.k[Kol::Omschrijving1], QStringLiteral("nieuwe omschrijving"));
    EXPECT_EQ(r.k[Kol::Omschrijving2], QString());

    // A field that no longer shows the text its key was found for writes its text.
    v.rekening = QStringLiteral("1300");
    SchrijfDetailTerug(r, DetailTerugschrijven(v));
    EXPECT_EQ(r.k[Kol::Grbrek], QStringLiteral("1300"));

    // Without a sub-administration empty relation and invoice become "nee", without a question.
    v = Subadmin();
    v.isSubAdmin = false;
    v.heeftOpenstaand = false;
    v.relatie.clear();
    v.factuur.clear();
    const DetailTerugschrijving t = DetailTerugschrijven(v);
    EXPECT_TRUE(t.vragen.empty());
    SchrijfDetailTerug(r, t);
    EXPECT_EQ(r.k[Kol::Relatienr], QStringLiteral("nee"));
    EXPECT_EQ(r.k[Kol::Factuurnr], QStringLiteral("nee"));
}

TEST(LineDetailRules, AnInterpayLineGetsTheDebtorsAccountAndTheRelationsKind)
{
    Regel r;
    DetailInvoer v = Subadmin();
    v.interpay = true;
    v.isSubAdmin = false;
    v.heeftOpenstaand = false;
    v.tegenrekening = QStringLiteral("12.34.56.789");
    v.relsoort = 1;
    const DetailTerugschrijving t = DetailTerugschrijven(v);
    EXPECT_TRUE(t.vragen.empty());
    SchrijfDetailTerug(r, t);
    EXPECT_EQ(r.k[Kol::Koppeling], QStringLiteral("aangepast!"));
    EXPECT_EQ(r.k[Kol::Grbrek], QStringLiteral("1300"));
    EXPECT_EQ(r.k[Kol::Tegenrekening], QStringLiteral("12.34.56.789"));
    EXPECT_EQ(r.k[Kol::Relatienr], QStringLiteral("00000012"));
    EXPECT_EQ(r.k[Kol::Factuurnr], QStringLiteral("X-1"));
    EXPECT_FALSE(r.k.contains(Kol::BoekDatum));
    EXPECT_EQ(r.t, QStringLiteral("1"));
}

} // namespace
