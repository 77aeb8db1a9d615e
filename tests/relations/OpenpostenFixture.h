// Relations with open items on a test administration with the recording printer, for the
// open-items dialog, the reminders and the invoice list.
#pragma once

#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/PaginaDump.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/PrintTo.h"
#include "support/Typen.h"
#include "support/CanvasRegels.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {

// Fixture for tests on open items: SQL helpers to fill and read the database, a double click on a
// table row, and a print run whose recording can be searched.
class OpenpostenTest : public PrintTest {
protected:
    OpenpostenTest()
    {
        s.PositiesRelnr = 4;
        sql(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, PositiesRelnr, DebiteurDagen1) VALUES ('2012', 4, 30)"));
    }
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    void sql(const QString& q, const std::vector<db::Value>& p = {}) { s.database().execute(q, p); }
    // Gives the first column of the first row, or a default Value when the query finds no row.
    db::Value waarde(const QString& q, const std::vector<db::Value>& p = {})
    {
        auto r = s.database().query(q, p);
        return r.next() ? r.value(0) : db::Value();
    }
    Currency saldo(const QString& relnr)
    {
        return waarde(QStringLiteral("SELECT SALDO FROM RelatieGegevens WHERE relnr = ?"), {relnr}).toCurrency();
    }
    QString dump() { return dumpDatabase(s.database()); }

    static void dubbelklikRij(QTableView* v, int r)
    {
        // visualRect is in viewport coordinates, so the clicks go to the viewport. The row must be
        // scrolled into view.
        const QRect vak = v->visualRect(v->model()->index(r, 0));
        // The single click comes first, as with a real user, so the row is already current when
        // the double click arrives.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, vak.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, vak.center());
        QApplication::processEvents();
    }
    RecordingCanvas& druk(printing::Report& r, int layout = 1)
    {
        p.SetupPrinterPage();
        p.Afdrukken(r, layout, 1, false);
        // Checked before the recording is handed out, so a run that broke off does not pass
        // unnoticed.
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return laatsteRun();
    }
    static const DrawnItem& tekst(const RecordingCanvas& c, const QString& t) { return getekend(c, t); }
};

} // namespace tv::test
