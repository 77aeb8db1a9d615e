// The journal-entry screen on the fixture administration: opening it, moving the focus and
// typing the way a user does, and closing it at the end of a test without leaving a question
// open. The screen tests derive from this and add their own header and line helpers.
#pragma once

#include "EntryFixture.h"

#include "common/CodeLijst.h"
#include "entry/frmJournalisering.h"
#include "platform/ui/Ui.h"
#include "support/Lijsten.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

using namespace tv::common;
using namespace tv::entry;

namespace tv::test {

class SchermTest : public EntryTest {
protected:
    std::unique_ptr<frmJournalisering> f;

    void TearDown() override { sluit(); }

    // VAT on: code 1 at 0 % and code 5 at 21 % on 1520/1530, exclusive or inclusive.
    void btwKodes(bool exclusief)
    {
        s.BTWOptie = true;
        Administratie(s)
            .btwCode(1, QStringLiteral("0,00"), {.inkoop = QString(), .verkoop = QString()})
            .btwCode(5, QStringLiteral("21,00"), {.exclusief = exclusief, .inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")});
    }
    QString kstpl() const { return CodeLijstPad(s, QStringLiteral("kstpl.dat")); }
    // The cost-centre list with the one centre "Algemeen".
    void kostenplaatsAlgemeen() { SchrijfCodeLijst(kstpl(), {CodeLijstRecord{-1, QStringLiteral("Algemeen")}}); }

    // Closes the screen, confirming the loss of the lines it stored itself.
    void sluit()
    {
        if (f && f->isVisible()) {
            bool eigen = false;
            for (int i = 0; i < aantalRijen(f->lvwJournaal()); ++i)
                eigen = eigen || f->lvwJournaal()->model()->index(i, 0).data(Qt::UserRole).toString() != u"Locked";
            if (eigen)
                t.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
            f->cmdClose()->click();
        }
        f.reset();
    }
    void open()
    {
        f = std::make_unique<frmJournalisering>(s);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        if (f->usertext(0)->isEnabled())
            f->usertext(0)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Opens the form and accepts a header in the bank journal 5, dated 15 March 2012, with the
    // bank's starting balance `beginsaldo`: the line fields are open.
    void openBankKop(const QString& beginsaldo = QStringLiteral("250"))
    {
        open();
        typ(f->usertext(0), QStringLiteral("5"));
        naar(f->usertext(1));
        naar(f->usertext(2));
        QTest::keyClicks(f->usertext(2), QStringLiteral("15032012"));
        naar(f->usertext(3));
        typ(f->usertext(22), beginsaldo);
        naar(f->usertext(3));
    }
    void naar(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void typ(QWidget* w, const QString& tekst)
    {
        naar(w);
        if (auto* c = qobject_cast<QComboBox*>(w))
            QTest::keyClicks(c->lineEdit(), tekst);
        else
            QTest::keyClicks(w, tekst);
    }
};

} // namespace tv::test
