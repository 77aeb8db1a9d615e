// A selection screen of the invoice history on the recording printer: opening it, choosing,
// ticking and typing the way a person does, closing it at the end of a test without a message
// left open, and the texts of a printed page.
#pragma once

#include "printing/PrintTestSupport.h"
#include "support/Uitgesteld.h"
#include "support/Typen.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

namespace tv::test {

template <class Form>
class SelectieSchermTest : public PrintTest {
protected:
    void TearDown() override
    {
        if (f && f->isVisible()) {
            if constexpr (requires { f->cmdCancel; })
                klik(f->cmdCancel);
            else
                klik(f->cmdClose);
        }
        f.reset();
        EXPECT_TRUE(adm.ui.allShown());
    }
    // Opens the screen (a screen of its own kind F when Form is their common base).
    template <class F = Form>
    void open()
    {
        f = std::make_unique<F>(s);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    static void typ(QLineEdit* e, const QString& t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        ASSERT_TRUE(WachtOpUitgesteld());
    }
    // The drawn items of page `blad` with exactly the text `t`.
    static std::vector<DrawnItem> op(const RecordingCanvas& c, int blad, const QString& t)
    {
        std::vector<DrawnItem> uit;
        for (const DrawnItem& i : c.texts(blad))
            if (i.text == t)
                uit.push_back(i);
        return uit;
    }

    std::unique_ptr<Form> f;
};

} // namespace tv::test
