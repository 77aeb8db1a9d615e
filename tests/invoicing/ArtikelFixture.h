// The articles of a small administration: the chart, the article groups of "artgrpkd.dat", the
// VAT codes and a few articles, with the reads the tests of the article screens ask.
#pragma once

#include "printing/PrintTestSupport.h"

#include "common/CodeLijst.h"
#include "common/tabellen/Artikelen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Uitgesteld.h"
#include "support/Typen.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::test {

class ArtikelTest : public PrintTest {
protected:
    ArtikelTest()
    {
        s.PositiesArtnr = 8;
        s.PositiesGrbnr = 4;
        s.BTWOptie = true;
    }
    // The chart, the groups (records 1 and 3 in use, 2 not) and the VAT codes 1 to 3.
    void basis()
    {
        Administratie(s)
            .rekening(QStringLiteral("8*00"), QStringLiteral("Subtotaal opbrengsten"))
            .rekening(QStringLiteral("8000"), QStringLiteral("Verkoop boeken"), {.soort = 1})
            .rekening(QStringLiteral("8100"), QStringLiteral("Verkoop kaarten"), {.soort = 1})
            .btwCode(1, QStringLiteral("0,00"))
            .btwCode(2, QStringLiteral("6,00"), {.exclusief = true})
            .btwCode(3, QStringLiteral("19,00"), {.exclusief = true});
        groep(1, QStringLiteral("Boeken"));
        groep(3, QStringLiteral("Kaarten"));
    }
    void groep(int nr, const QString& omschrijving)
    {
        common::SchrijfCodeLijstRecord(common::CodeLijstPad(s, QStringLiteral("artgrpkd.dat")), nr,
                                       common::CodeLijstRecord{-1, omschrijving});
    }
    void artikel(const char* nr, const char* omschrijving, const ArtikelVelden& v = {})
    {
        Administratie(s).artikel(QString::fromUtf8(nr), QString::fromUtf8(omschrijving), v);
    }
    void zet(const char* nr, const QString& velden)
    {
        s.database().execute(QStringLiteral("UPDATE Artikelen SET %1 WHERE Artikelnummer = ?").arg(velden),
                             {QString::fromUtf8(nr)});
    }
    std::optional<tabellen::ArtikelRij> rij(const char* nr) { return tabellen::LeesArtikel(s.database(), QString::fromUtf8(nr)); }
    int aantalArtikelen()
    {
        auto q = s.database().query(QStringLiteral("SELECT COUNT(*) FROM Artikelen"));
        return q.next() ? int(q.integer(0)) : -1;
    }
    QString dump() { return dumpDatabase(s.database()); }

    template <class F>
    std::unique_ptr<F> open()
    {
        auto f = std::make_unique<F>(s);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
        return f;
    }
    // Types into the field as a person does and leaves it with Tab.
    static void typ(QLineEdit* e, const QString& t)
    {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(WachtOpUitgesteld());
    }
};

} // namespace tv::test
