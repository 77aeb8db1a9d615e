// Names typed in the relation register as a person types them, accented capitals and the
// Dutch "Ĳ" among them: capitalised by the case rules of every letter, never a letter lost, and
// printed so on the address label.
#include "relations/RegisterFixture.h"

#include "common/CodeLijst.h"
#include "printing/Etiketten.h"
#include "printing/PrintTestSupport.h"
#include "printing/Report.h"
#include "relations/frmRelatiesBedrijfadres.h"
#include "support/Typen.h"

namespace tv::test {
namespace {

using namespace tv::relations;

class TypedRelationNames : public RegisterTest {
protected:
    TypedRelationNames()
    {
        SchrijfCodeLijst(s.DataPad + QStringLiteral("voorzetsel.dat"),
                         {{-1, QStringLiteral("van")}, {-1, QStringLiteral("den")}, {-1, QStringLiteral("van den")}});
        printing::printService(s).setCatalog(catalog);
        s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
        s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, EtiketSleutel);
        const std::pair<const char*, const char*> vel[] = {
            {"LinkerSpatie", "1"}, {"BladkopSpatie", "1"}, {"EtiketHoogte", "4"},      {"EtiketBreedte", "7"},
            {"Breedte", "6.3"},    {"Hoogte", "3.8"},      {"AantalHorizontaal", "3"}, {"AantalVerticaal", "7"},
        };
        for (const auto& [naam, waarde] : vel)
            s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QLatin1String(naam), QLatin1String(waarde));
    }
    FakeCatalog catalog;
};

TEST_F(TypedRelationNames, AccentedCapitalsInitialsAndTheDutchIjStayOnTheLabel)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    open();
    klik(f->cmdAdd);
    wanneerModaal<frmRelatiesBedrijfadres>([&](frmRelatiesBedrijfadres* d) {
        klikEnTyp(d->usertext(0), QStringLiteral("Ötzi-Çelik van den Heuvel"));
        klikEnTyp(d->usertext(1), QStringLiteral("ĳsselkade"));
        klikEnTyp(d->usertext(2), QStringLiteral("12a"));
        klikEnTyp(d->usertext(4), QStringLiteral("1234ab"));
        klikEnTyp(d->usertext(5), QStringLiteral("ĳsselstein"));
        // The contact takes the name style: each part of a double name, and the initials.
        klikEnTyp(d->usertext(6), QStringLiteral("r.é. ötzi-çelik van den heuvel"));
        EXPECT_EQ(d->usertext(0)->text(), QStringLiteral("Ötzi-Çelik van den Heuvel"));
        EXPECT_EQ(d->usertext(1)->text(), QStringLiteral("Ĳsselkade"));
        EXPECT_EQ(d->usertext(5)->text(), QStringLiteral("ĲSSELSTEIN"));
        EXPECT_EQ(d->usertext(6)->text(), QStringLiteral("R.É. Ötzi-Çelik van den Heuvel"));
        klik(d->cmdOK);
    });
    klik(f->cmdAdresDetail);
    f->usercombo(0)->setCurrentIndex(0);
    klik(f->cmdSave);
    const QString nr = QStringLiteral("1010");
    ASSERT_TRUE(tabellen::BestaatRelatie(s.database(), nr));
    EXPECT_EQ(veld(nr, QStringLiteral("bedrijfsnaam")).toString(), QStringLiteral("Ötzi-Çelik van den Heuvel"));
    EXPECT_EQ(veld(nr, QStringLiteral("BedrijfsKontakt")).toString(), QStringLiteral("R.É. Ötzi-Çelik van den Heuvel"));
    EXPECT_EQ(veld(nr, QStringLiteral("Bedrijfswoonplaats")).toString(), QStringLiteral("ĲSSELSTEIN"));

    struct Etiket : printing::Report {
        QString reportKey() const override { return QStringLiteral("etiketten"); }
        QStringList layouts() const override { return {QStringLiteral("Etiketten")}; }
        void Afdrukken(printing::PrintService& p, int, int, bool) override
        {
            printing::PrintRelatieEtiketten(p, QStringLiteral("1010"), 1, 1);
        }
    } etiket;
    printing::PrintService& p = printing::printService(s);
    p.SetupPrinterPage();
    p.Afdrukken(etiket, 1, 1, false);
    const auto* c = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(c);
    for (const char* regel : {"Ötzi-Çelik van den Heuvel", "R.É. Ötzi-Çelik van den Heuvel", "Ĳsselkade 12A", "ĲSSELSTEIN"})
        EXPECT_TRUE(c->find(QString::fromUtf8(regel), true)) << regel;
}

// The contact takes the name style as it is typed, key by key: a name typed in capitals
// throughout is styled as such to its last letter (not left in capitals once its first word was
// styled), and a capital after an apostrophe stays.
TEST_F(TypedRelationNames, ANameTypedInCapitalsOrWithAnApostropheIsStyledWhole)
{
    SchrijfCodeLijst(s.DataPad + QStringLiteral("voorzetsel.dat"),
                     {{-1, QStringLiteral("van")}, {-1, QStringLiteral("de")}, {-1, QStringLiteral("'t")},
                      {-1, QStringLiteral("d'")}});
    struct Geval { const char *getypt, *naam; };
    const Geval gevallen[] = {
        {"DE VRIES-VAN DAM", "de Vries-van Dam"},
        {"JAN JANSEN", "Jan Jansen"},
        {"Diaconie PG Oosterveld", "Diaconie PG Oosterveld"},
        {"O'Brien", "O'Brien"},
        {"Hedy d'Ancona", "Hedy d'Ancona"},
        {"van 't Hof", "van 't Hof"},
        {"R.É. DE VRIES", "R.É. de Vries"},
    };
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    open();
    klik(f->cmdAdd);
    wanneerModaal<frmRelatiesBedrijfadres>([&](frmRelatiesBedrijfadres* d) {
        klikEnTyp(d->usertext(0), QStringLiteral("Kerk"));
        for (const Geval& g : gevallen) {
            klikEnTyp(d->usertext(6), QString::fromUtf8(g.getypt));
            EXPECT_EQ(d->usertext(6)->text(), QString::fromUtf8(g.naam)) << g.getypt;
        }
        // Mended in the middle: the capitals typed before stay capitals typed.
        QLineEdit* kontakt = d->usertext(6);
        QTest::mouseClick(kontakt, Qt::LeftButton);
        kontakt->selectAll();
        tikTekens(kontakt, QStringLiteral("DE VRIS"));
        QTest::keyClick(kontakt, Qt::Key_Left);
        tikTekens(kontakt, QStringLiteral("E"));
        QTest::keyClick(kontakt, Qt::Key_End);
        tikTekens(kontakt, QStringLiteral("-VAN DAM"));
        EXPECT_EQ(kontakt->text(), QStringLiteral("de Vries-van Dam"));
        QTest::keyClick(kontakt, Qt::Key_Tab);
        klik(d->cmdOK);
    });
    klik(f->cmdAdresDetail);
    f->usercombo(0)->setCurrentIndex(0);
    klik(f->cmdSave);
    EXPECT_EQ(veld(QStringLiteral("1010"), QStringLiteral("BedrijfsKontakt")).toString(), QStringLiteral("de Vries-van Dam"));
}

} // namespace
} // namespace tv::test
