// The relation register on a test administration, driven through its real widgets.
#pragma once

#include "relations/RelatieFixture.h"
#include "../shell/Hulp.h"

#include "common/RapportLijst.h"
#include "relations/frmRelaties.h"
#include "common/Schermregels.h"
#include "support/Typen.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tv::test {

// Drives the register as a user would, with mouse and keys. A test adds its relations, calls
// open(), and then works with the helpers, all of which need f to be set.
class RegisterTest : public RelatieTest {
protected:
    std::unique_ptr<relations::frmRelaties> f;

    void open()
    {
        f = std::make_unique<relations::frmRelaties>(s);
        // A failing ASSERT leaves only open(), not the test that called it.
        ASSERT_TRUE(f->Laden());
        f->show();
        f->activateWindow();
        // Typed keys and Tab depend on the focus, which needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, so that the check of the messages in the base class also covers
        // what closing it brings up.
        f.reset();
        RelatieTest::TearDown();
    }
    QLineEdit* vak(int i) const { return f->usertext(i); }
    // Clicks the box, replaces its text by typing and leaves it with Tab.
    void typ(QLineEdit* v, const QString& tekst, bool verlaten = true)
    {
        QTest::mouseClick(v, Qt::LeftButton);
        v->selectAll();
        QTest::keyClicks(v, tekst);
        // With verlaten false the focus stays in the box, so a test can look at the state before
        // the box is left.
        if (verlaten)
            QTest::keyClick(v, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Enters and leaves the box without typing.
    void langs(QLineEdit* v)
    {
        QTest::mouseClick(v, Qt::LeftButton);
        QTest::keyClick(v, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QStringList nummers() const
    {
        // The first column in the order of the list, so this also shows how the list is sorted.
        QStringList n;
        for (int r = 0; r < f->lijst->aantal(); ++r)
            n << f->lijst->tekst(r, 0);
        return n;
    }
    QString geselecteerd() const
    {
        const auto sel = f->lvwRelaties->selectionModel()->selectedRows();
        // Empty when no row is selected; with several rows the first of the selection counts.
        return sel.isEmpty() ? QString() : f->lijst->tekst(sel.first().row(), 0);
    }
    void kies(const QString& nr)
    {
        for (int r = 0; r < f->lijst->aantal(); ++r)
            if (f->lijst->tekst(r, 0) == nr) {
                const QModelIndex ix = f->lijst->index(r, 0);
                // A row outside the visible part has a rectangle outside the viewport, where a
                // click would miss it. So scroll first, then ask for the rectangle.
                f->lvwRelaties->scrollTo(ix);
                QTest::mouseClick(f->lvwRelaties->viewport(), Qt::LeftButton, {},
                                  f->lvwRelaties->visualRect(ix).center());
                QApplication::processEvents();
                return;
            }
        // The test is marked as failed but runs on, with the selection unchanged.
        ADD_FAILURE() << "not in the list: " << nr.toStdString();
    }
    void kopKlik(int kolom)
    {
        auto* h = f->lvwRelaties->horizontalHeader();
        // Five pixels past the left edge of the section and halfway its height, in coordinates of
        // the header's viewport.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(kolom) + 5, h->height() / 2));
    }
};

} // namespace tv::test
