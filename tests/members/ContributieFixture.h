// The administration of the contribution claims and their write-off: a sales journal 5
// "Verkoop contributies" on 1300, two profit-and-loss accounts, the relation groups of
// "relgrpkd.dat", and relations 1001, 1002 (deactivated) and creditor 1003 in group 3 and
// 2001 in group 4, with 500 as the last invoice number.
#pragma once

#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/PrintTo.h"
#include "support/DatabaseDump.h"
#include "support/Invarianten.h"

#include "common/CodeLijst.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <optional>

namespace tv::test {

class ContributieTest : public PrintTest {
protected:
    ContributieTest()
    {
        adm.klok.zet(QDateTime(QDate(2012, 3, 15), QTime(10, 0)));
        s.PositiesBoeknr = 4;
        s.PositiesFaktnr = 8;
        s.HuidigBoekjaar = QStringLiteral("2012");
    }
    // Whatever a test posted, refused or undid since the books were last taken: the ledger and
    // the relations kept in step.
    void TearDown() override
    {
        EXPECT_TRUE(adm.ui.allShown());
        if (voor)
            ExpectBoekingInvarianten(s.database(), *voor);
    }
    // The books as they stand, for the check at the end: after the fixture's own rows.
    void neemBoeken() { voor = LeesBoekenstand(s.database()); }

    void boek(const QString& faktnr = QStringLiteral("500"))
    {
        boekAdministratie(faktnr);
        neemBoeken();
    }
    void boekAdministratie(const QString& faktnr)
    {
        Administratie a(s);
        a.instellingen({.positiesBoeknr = 4, .faktnr = faktnr})
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren contributies"))
            .rekening(QStringLiteral("8***"), QStringLiteral("Opbrengsten"), {.soort = 1})
            .rekening(QStringLiteral("8100"), QStringLiteral("Contributies"), {.soort = 1})
            .rekening(QStringLiteral("8900"), QStringLiteral("Afgeboekte contributies"), {.soort = 1})
            .dagboek(5, QStringLiteral("Verkoop contributies"),
                     {.reknr = QStringLiteral("1300"), .boekstukNr = QStringLiteral("0041"), .periode = QStringLiteral("3")})
            .dagboek(6, QStringLiteral("Kas"), {.reknr = QStringLiteral("1000")})
            .relatie(QStringLiteral("1001"), QStringLiteral("Jansen/de"),
                     {.postkode = QStringLiteral("1234 AB"), .woonplaats = QStringLiteral("Ede"), .relatiegroep = 3})
            .relatie(QStringLiteral("1002"), QStringLiteral("Pietersen"),
                     {.recordKode = 9, .woonplaats = QStringLiteral("Bennekom"), .relatiegroep = 3})
            .relatie(QStringLiteral("1003"), QStringLiteral("Drukkerij Velthuis"),
                     {.soort = 1, .woonplaats = QStringLiteral("Wageningen"), .relatiegroep = 3})
            .relatie(QStringLiteral("2001"), QStringLiteral("Bakker"), {.relatiegroep = 4});
        common::SchrijfCodeLijst(common::CodeLijstPad(s, QStringLiteral("relgrpkd.dat")),
                                 {{-1, QStringLiteral("Leden")},
                                  {-1, QStringLiteral("Zonder relaties")},
                                  {-1, QStringLiteral("Contribuanten")},
                                  {-1, QStringLiteral("Donateurs")}});
    }

    db::Value waarde(const QString& q, const std::vector<db::Value>& p = {})
    {
        auto r = s.database().query(q, p);
        return r.next() ? r.value(0) : db::Value();
    }
    // The rows of a query, each as its values joined by "|".
    QStringList rijen(const QString& q, const std::vector<db::Value>& p = {})
    {
        QStringList uit;
        auto r = s.database().query(q, p);
        while (r.next()) {
            QStringList v;
            for (int c = 0; c < r.columnCount(); ++c)
                v << r.value(c).toString();
            uit << v.join(u'|');
        }
        return uit;
    }
    QString dump() { return dumpDatabase(s.database()); }
    std::optional<Boekenstand> voor; // the books as the fixture left them

    // The focus into `van` and then, as by Tab, on to `naar`: the leave check of `van` runs.
    static void verlaat(QWidget* van, QWidget* naar)
    {
        van->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        naar->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The screen shown and active, as a person has it in front of them.
    static void toon(QWidget* f)
    {
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QApplication::processEvents();
    }
    // `tekst` typed over the field's text, then the focus on to `naar` as by Tab.
    static void typIn(QLineEdit* e, const QString& tekst, QWidget* naar)
    {
        e->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, tekst);
        naar->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    static void klik(QWidget* knop)
    {
        QTest::mouseClick(knop, Qt::LeftButton);
        QApplication::processEvents();
    }
};

} // namespace tv::test
