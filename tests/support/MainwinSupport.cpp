/*
 * Lets a test answer modal windows and put records straight into a database, without driving a
 * screen. A call to opModal has to come before the code that opens the window, because exec()
 * holds up its caller; the polling timer then fires inside the window's own event loop. The
 * database functions open the database in the given folder anew on each call, so they share no
 * state.
 */
#include "support/MainwinSupport.h"

#include <QtTest/QTest>

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

using namespace tv::common;

namespace tv::test {

void opModal(const QString& objectName, std::function<void(QWidget*)> f)
{
    auto* timer = new QTimer(qApp);
    // On the heap because the clock is used long after this call has returned; both ways out of
    // the polling delete it.
    auto* klok = new QElapsedTimer;
    klok->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, klok, objectName, f] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && (objectName.isEmpty() || w->objectName() == objectName) && w->isVisible()) {
            // Stopped before `f` runs: `f` may spin an event loop itself, and another tick there
            // would use the deleted clock and call `f` again.
            timer->stop();
            timer->deleteLater();
            delete klok;
            // Offscreen, a window only gets the focus once it is the active one.
            w->activateWindow();
            QApplication::setActiveWindow(w);
            (void)QTest::qWaitForWindowActive(w, 1000);
            f(w);
            return;
        }
        if (klok->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete klok;
            ADD_FAILURE() << "no modal window " << objectName.toStdString()
                          << " (active: " << (w ? w->objectName().toStdString() : std::string("none")) << ")";
            // Closing the windows makes their exec() return, so the test ends with the failure
            // instead of hanging.
            while (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    timer->start(5);
}

void schrijfInstellingen(const QString& folder, const Instellingen& i)
{
    auto db = db::Database::open(QDir(folder).filePath(DatabaseBestandsnaam));
    db->execute(QStringLiteral("DELETE FROM UserGegevens"));
    auto rs = db->openTable(QStringLiteral("UserGegevens"));
    rs->addNew();
    // The folder's name supplies both keys: "012024" gives number "01" and year "2024".
    rs->setField(QStringLiteral("Administratienummer"), QDir(folder).dirName().left(2));
    rs->setField(QStringLiteral("Boekjaar"), QDir(folder).dirName().mid(2));
    rs->setField(QStringLiteral("Naam"), i.naam);
    rs->setField(QStringLiteral("Adres"), i.adres);
    rs->setField(QStringLiteral("Huisnummer"), i.huisnummer);
    rs->setField(QStringLiteral("Postkode"), i.postkode);
    rs->setField(QStringLiteral("Woonplaats"), i.woonplaats);
    rs->setField(QStringLiteral("Denominatie"), i.denominatie);
    rs->setField(QStringLiteral("subadminsoort"), i.subadminsoort);
    rs->setField(QStringLiteral("BTWOptie"), i.btw);
    for (const char* p : {"PositiesGrbnr", "PositiesRelnr", "PositiesArtnr", "PositiesFaktnr", "PositiesBoeknr"})
        rs->setField(QLatin1String(p), i.posities);
    rs->setField(QStringLiteral("PositiesSubTelling"), 2);
    rs->update();
}

int aantalRecords(const QString& folder, const QString& tabel)
{
    auto db = db::Database::open(QDir(folder).filePath(DatabaseBestandsnaam));
    return int(db->openTable(tabel)->recordCount());
}

void voegRecordToe(const QString& folder, const QString& tabel, const std::vector<std::pair<QString, QString>>& velden)
{
    auto db = db::Database::open(QDir(folder).filePath(DatabaseBestandsnaam));
    auto rs = db->openTable(tabel);
    rs->addNew();
    for (const auto& [n, v] : velden)
        rs->setField(n, v);
    rs->update();
}

} // namespace tv::test
