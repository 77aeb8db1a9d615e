// Names typed in the member register as a person types them, accented capitals and the Dutch
// "Ĳ" among them: stored as typed, and printed so on the address label and the receipt.
#include "common/CodeLijst.h"
#include "common/Schermregels.h"
#include "members/KwitantieRapport.h"
#include "members/LedenOverzicht.h"
#include "members/LedenOverzichtRapport.h"
#include "members/frmLedengegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/Typen.h"
#include "support/Uitgesteld.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace tv::members;

// Prepares books, a code list and a label sheet for one member who goes the whole way: typed in
// the screen, read back from the table, then printed twice from overviews of that table.
class TypedMemberNames : public PrintTest {
protected:
    TypedMemberNames()
    {
        // With 9 as the last member number, the screen hands out 10 to the new member. veld() and
        // the gift below rely on that number.
        Administratie(s).instellingen({.subadminsoort = 3, .roepnaam = QStringLiteral("18"),
                                       .lidNummer = QStringLiteral("9"), .gezinsnummer = QStringLiteral("9")});
        SchrijfCodeLijst(s.DataPad + QStringLiteral("lidsoort.dat"), {{-1, QStringLiteral("Belijdend lid")}});
        // One sheet of 3 x 7 labels.
        const std::pair<const char*, const char*> vel[] = {
            {"LinkerSpatie", "1"}, {"BladkopSpatie", "1"}, {"EtiketHoogte", "4"},      {"EtiketBreedte", "7"},
            {"Breedte", "6.3"},    {"Hoogte", "3.8"},      {"AantalHorizontaal", "3"}, {"AantalVerticaal", "7"},
        };
        for (const auto& [naam, waarde] : vel)
            s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QLatin1String(naam), QLatin1String(waarde));
    }
    // An expected message that did not come fails the test here.
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }
    // A column name cannot be bound as a parameter, so it is put into the statement as a quoted
    // name, and callers pass fixed names. Without a row for member 10 the result is empty.
    QString veld(const char* naam)
    {
        auto q = s.database().query(QStringLiteral("SELECT \"%1\" FROM LedenGegevens WHERE Regnr = '10'").arg(QLatin1String(naam)));
        return q.next() ? q.value(0).toString() : QString();
    }
    // Both overviews use the same choices and differ in soort alone. The year 2012 has to match
    // that of the gift, or the receipt would have nothing to print.
    static LedenOverzichtKeuzes keuzes(OverzichtSoort soort)
    {
        LedenOverzichtKeuzes k;
        k.lidsoort = 0;
        k.lidsoortTekst = QStringLiteral("geen selectie");
        k.soort = soort;
        k.sortering = 1;
        k.boekjaar = QStringLiteral("2012");
        return k;
    }
};

TEST_F(TypedMemberNames, AccentedCapitalsAndTheDutchIjStayOnTheLabelAndTheReceipt)
{
    {
        // The window has its own scope, so it is gone before the table is read: the checks see
        // what was saved and not what a field still holds.
        frmLedengegevens f(s);
        f.show();
        f.activateWindow();
        // Typed keys need a window with the focus, so the test waits until it is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.cmdAdd, Qt::LeftButton);
        WachtOpUitgesteld();
        ASSERT_EQ(f.userText(0)->text(), QStringLiteral("10"));
        // The deferred work is run after each field, so that its handling is finished before the
        // next one is typed in.
        const auto typ = [&](int vak, const QString& tekst) {
            klikEnTyp(f.userText(vak), tekst);
            WachtOpUitgesteld();
        };
        typ(2, QStringLiteral("Ötzi-Çelik"));
        typ(3, QStringLiteral("R.É."));
        typ(4, QStringLiteral("Élodie"));
        f.userCombo(0)->setCurrentIndex(0);
        typ(5, QStringLiteral("Ĳsselkade"));
        typ(6, QStringLiteral("12a"));
        typ(7, QStringLiteral("1234ab"));
        typ(8, QStringLiteral("ĳsselstein")); // the town is typed in capitals
        // The ĳ is one character (U+0133), not an i and a j, and its capital is Ĳ (U+0132).
        // Capitals made for ASCII letters alone would leave it small.
        EXPECT_EQ(f.userText(8)->text(), QStringLiteral("ĲSSELSTEIN"));
        QTest::mouseClick(f.cmdSave, Qt::LeftButton);
        WachtOpUitgesteld();
    }
    EXPECT_EQ(veld("Achternaam"), QStringLiteral("Ötzi-Çelik"));
    EXPECT_EQ(veld("Voorletters"), QStringLiteral("R.É."));
    EXPECT_EQ(veld("Roepnaam"), QStringLiteral("Élodie"));
    EXPECT_EQ(veld("Adres"), QStringLiteral("Ĳsselkade"));
    EXPECT_EQ(veld("Woonplaats"), QStringLiteral("ĲSSELSTEIN"));

    const LedenOverzichtResultaat leden = LedenOverzicht(s, keuzes(OverzichtSoort::Ledenoverzicht));
    ASSERT_EQ(leden.regels.size(), 1u);
    LedenOverzichtRapport labels(s, leden);
    p.SetupPrinterPage();
    p.Afdrukken(labels, 2, 1, false);
    const RecordingCanvas& etiket = laatsteRun();
    // The literals are UTF-8, in which these letters take more than one byte, hence fromUtf8 and
    // not a Latin-1 string. The house number typed as 12a is printed as 12A.
    for (const char* regel : {"R.É. Ötzi-Çelik", "Ĳsselkade 12A", "ĲSSELSTEIN"})
        EXPECT_TRUE(etiket.find(QString::fromUtf8(regel), true)) << regel;

    // The contributions overview needs a gift to have a line for the member: 2500 cents, or 25.00,
    // in 2012.
    Administratie(s).gift(QStringLiteral("10"), {.reknr = QStringLiteral("0800"), .datum = QStringLiteral("20120301"),
                                                 .bedrag = Currency::fromCents(2500), .jaar = QStringLiteral("2012"), .soort = 7});
    const LedenOverzichtResultaat giften = LedenOverzicht(s, keuzes(OverzichtSoort::Bijdragenoverzicht));
    ASSERT_EQ(giften.regels.size(), 1u);
    KwitantieRapport kwitantie(s, giften);
    // Set before printing, so that the receipt gets its wording from here.
    kwitantie.teksten = [] { return KwitantieTeksten{.kwitantietekst = QStringLiteral("Kwitantie van giften")}; };
    p.SetupPrinterPage();
    p.Afdrukken(kwitantie, 1, 1, false);
    const RecordingCanvas& brief = laatsteRun();
    for (const char* regel : {"R.É. Ötzi-Çelik", "Ĳsselkade 12A", "ĲSSELSTEIN"})
        EXPECT_TRUE(brief.find(QString::fromUtf8(regel), true)) << regel;
}

} // namespace
} // namespace tv::test
