// The document every correction test starts from, posted, and the correction screen on it.
#pragma once

#include "EntryFixture.h"
#include "support/Lijsten.h"

#include "entry/frmCorrectieJournaalposten.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <memory>

namespace tv::test {

class CorrectieTest : public EntryTest {
protected:
    // Journal 5, document nr: 1100 D 250 (counter line), 8000 C 150, 8000 C 60, 4100 C 40, posted.
    void postOrigineel(const QString& nr = QStringLiteral("00001"))
    {
        const entry::KopWaarden k = kop(5, nr);
        ASSERT_TRUE(tegenregel(k, 250).ok());
        ASSERT_TRUE(nieuweRegel(k, 2, regel(QStringLiteral("8000"), "C", 150, QStringLiteral("Collecte"))).ok());
        ASSERT_TRUE(nieuweRegel(k, 3, regel(QStringLiteral("8000"), "C", 60, QStringLiteral("Gift"))).ok());
        ASSERT_TRUE(nieuweRegel(k, 4, regel(QStringLiteral("4100"), "C", 40, QStringLiteral("Terug"))).ok());
        entry::GeenSubAdministratie geen;
        entry::PostRequest req;
        req.boekstukNr = nr;
        ASSERT_TRUE(entry::postDocument(s, req, geen).ok());
    }

    // The correction screen, shown.
    std::unique_ptr<entry::frmCorrectieJournaalposten> f;
    void openScherm()
    {
        f = std::make_unique<entry::frmCorrectieJournaalposten>(s);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
    }
    // Types a document number and leaves the field.
    void typNummer(const QString& nr)
    {
        f->usertext(1)->setFocus();
        f->usertext(1)->clear();
        QTest::keyClicks(f->usertext(1), nr);
        QTest::keyClick(f->usertext(1), Qt::Key_Tab);
        QApplication::processEvents();
    }
    void klik(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Chooses the listed line at `positie` (1 the first) as a click does.
    void kiesRegel(int positie)
    {
        klikLijstRij(f->lvwJournaal(), positie - 1);
        QApplication::processEvents();
    }
};

} // namespace tv::test
