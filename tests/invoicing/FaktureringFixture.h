// An administration for the invoicing screen and its run: the default VAT codes, relations
// with their code lists, articles, the last invoice number 41, and the recording printer.
#pragma once

#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"

#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "invoicing/frmFakturering.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/PrintTo.h"
#include "support/Typen.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {

// The constructor fills a complete invoicing administration for each test, before the test body
// runs. A test then opens the screen with open(), enters lines through typ() and regel() as key
// strokes and clicks, and checks the outcome through waarde(), dump() or kolom(). The helpers
// share the session s, so the screen and the checks work on the same database.
class FaktureringTest : public PrintTest {
protected:
    FaktureringTest()
    {
        s.PositiesRelnr = 4;
        s.PositiesArtnr = 6;
        s.BTWOptie = true;
        sql(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, FAKTNR, GrbrekKortingHoog, GrbrekKortingLaag,"
                           " GrbrekKortingNul, BTWOptie) VALUES ('2012', '41', '8010', '0000', '0000', 1)"));
        // The position in a list is the code that relations refer to. Relation 0012 below uses
        // relatiegroep 2, rayonKode 1 and vertKode 3, so the lists need at least two, one and
        // three records. "Kerken  " keeps its two trailing spaces on purpose of the data: trimming
        // it here changes what the screen reads.
        common::SchrijfCodeLijst(common::CodeLijstPad(s, QStringLiteral("relgrpkd.dat")),
                                 {{-1, QStringLiteral("Gemeenten")}, {-1, QStringLiteral("Kerken  ")}});
        common::SchrijfCodeLijst(common::CodeLijstPad(s, QStringLiteral("rayonkd.dat")), {{-1, QStringLiteral("Midden")}});
        common::SchrijfCodeLijst(common::CodeLijstPad(s, QStringLiteral("vertkd.dat")),
                                 {{-1, QStringLiteral("Jan")}, {-1, QStringLiteral("Kees")}, {-1, QStringLiteral("Piet")}});
        // The tariffs 6,00 and 19,00 each occur twice with the same verkoop account, once
        // exclusief and once not, so a test can vary that alone. The relations are close to each
        // other: Utrecht and utrecht differ in case, one name begins with Utrecht, and 1234AB5,
        // 1234AB12 and 1234AB120 share a prefix but sort as text with 1234AB5 last. The name
        // 's-Gravenhage Kerk brings a quote into searches.
        Administratie(s)
            .btwCode(1, QStringLiteral("0,00"), {.exclusief = true, .omschrijving = QStringLiteral("Nultarief/Geen BTW")})
            .btwCode(2, QStringLiteral("6,00"), {.exclusief = true, .verkoop = QStringLiteral("1610")})
            .btwCode(3, QStringLiteral("6,00"), {.exclusief = false, .verkoop = QStringLiteral("1610")})
            .btwCode(4, QStringLiteral("19,00"), {.exclusief = true, .verkoop = QStringLiteral("1620")})
            .btwCode(5, QStringLiteral("19,00"), {.exclusief = false, .verkoop = QStringLiteral("1620")})
            .relatie("0012", "Berg/van der",
                     {.adres = "Dorpsstraat", .huisnr = "5", .postkode = "1234AB", .woonplaats = "Utrecht",
                      .postcodeHuisnrIndex = "1234AB5", .saldo = Currency::fromCents(15025), .limiet = euro(1000),
                      .kontakt = "J. de Vries", .relatiegroep = 2, .rayonKode = 1, .vertKode = 3,
                      .kortingsPercentage = "5"})
            .relatie("0013", "Jansen", {.woonplaats = "utrecht", .postcodeHuisnrIndex = "1234AB12"})
            .relatie("0014", "'s-Gravenhage Kerk", {.woonplaats = "Amersfoort", .postcodeHuisnrIndex = "3811CD1"})
            .relatie("0015", "Utrechtse Vrienden", {.woonplaats = "Zeist", .postcodeHuisnrIndex = "1234AB120"})
            .artikel("100", "Liedboek", {.prijs = Currency::fromCents(1250), .inkoop = euro(6), .btwCode = 2,
                                         .grootboek = QStringLiteral("8000")})
            .artikel("200", "Kaars", {.prijs = euro(3), .inkoop = euro(1), .btwCode = 4, .grootboek = QStringLiteral("8010")})
            .artikel("300", "Kerkblad", {.prijs = euro(121), .btwCode = 5, .grootboek = QStringLiteral("8020")});
    }
    // Runs after each test, so a test also fails when allShown() is still false at its end.
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    void sql(const QString& q, const std::vector<db::Value>& p = {}) { s.database().execute(q, p); }
    db::Value waarde(const QString& q, const std::vector<db::Value>& p = {})
    {
        // Gives the first column of the first row and ignores the rest; without a row the result
        // is a default db::Value.
        auto r = s.database().query(q, p);
        return r.next() ? r.value(0) : db::Value();
    }
    QString dump() { return dumpDatabase(s.database()); }

    std::unique_ptr<invoicing::frmFakturering> open()
    {
        auto f = std::make_unique<invoicing::frmFakturering>(s);
        f->show();
        f->activateWindow();
        // Key strokes and focus changes need an active window, so the form is handed over only
        // after waiting for that. The caller owns the form and closes it by letting it go.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // Types the text into the field as a person does and leaves it with Tab.
    static void typ(QLineEdit* e, const QString& t)
    {
        // The click gives the focus and comes before selectAll(), because a click drops a
        // selection. Delete empties the field first, so an empty text really clears it; Tab then
        // makes the field lose focus, as the screen expects after input.
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void kiesBtw(invoicing::frmFakturering& f, const QString& tekst)
    {
        // The text must match an entry exactly, including case. Otherwise findText() gives -1 and
        // the combo box is left without a choice, with no error here.
        f.Usercombo0->setCurrentIndex(f.Usercombo0->findText(tekst));
    }
    // One line typed and confirmed with the OK button.
    void regel(invoicing::frmFakturering& f, const QString& artnr, const QString& aantal, const QString& korting = {},
               const QString& prijs = {})
    {
        // The article comes first and the price before the quantity, although prijs is the last
        // parameter. An empty argument skips its field and leaves what the form holds: article 100
        // with quantity 2 and discount 10 fills fields 10, 13 and 14 but not 12.
        typ(f.usertext(10), artnr);
        if (!prijs.isEmpty())
            typ(f.usertext(12), prijs);
        if (!aantal.isEmpty())
            typ(f.usertext(13), aantal);
        if (!korting.isEmpty())
            typ(f.usertext(14), korting);
        klik(f.cmdOK);
    }
    static QStringList kolom(const common::RapportLijstModel* m, int k)
    {
        // The texts keep the row order and an empty model gives an empty list, so one comparison
        // checks number, order and content of the lines.
        QStringList uit;
        for (int r = 0; r < m->aantal(); ++r)
            uit << m->tekst(r, k);
        return uit;
    }
};

} // namespace tv::test
