// A long run of a form and the failure wrapper of a screen's handlers.
#include "common/Foutafhandeling.h"
#include "common/Run.h"
#include "KaleSessie.h"
#include "platform/db/DbError.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tv;

namespace {

// A shown and active dialog for the tests of a run. The widgets are children of d, so Qt deletes
// them with it, and d has to stay the first member because their initializers take its address.
// bezig lives outside the run, so a test can still read it once the run is gone.
struct Form {
    QDialog d;
    QPushButton* uitvoeren = new QPushButton(QStringLiteral("&Uitvoeren"), &d);
    QPushButton* printen = new QPushButton(QStringLiteral("&Afdrukken"), &d);
    QPushButton* stop = new QPushButton(QStringLiteral("Terug..."), &d);
    QLineEdit* veld = new QLineEdit(&d);
    QProgressBar* balk = new QProgressBar(&d);
    bool bezig = false;
    Form()
    {
        auto* v = new QVBoxLayout(&d);
        for (QWidget* w : std::initializer_list<QWidget*>{uitvoeren, printen, stop, veld, balk})
            v->addWidget(w);
        // Off from the start, so that a run which simply enabled its buttons at the end would be
        // told apart from one that restores their earlier state.
        printen->setEnabled(false);
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    }
};

// During the run: the busy flag, the buttons off, the wait pointer, closing and Escape
// refused; after it, also after a failure, everything as it was before.
TEST(Run, HoldsTheFormWhileItRunsAndGivesItBackHoweverItEnds)
{
    for (const bool faalt : {false, true}) {
        SCOPED_TRACE(faalt ? "met een fout" : "tot het einde");
        Form f;
        int tussendoor = 0;
        try {
            // Declared inside the try block so that its destructor has run before the checks
            // below, at the closing brace in the first pass and by unwinding from the throw in the
            // second.
            common::Run run(&f.d, f.bezig,
                            {.uit = {f.uitvoeren, f.printen}, .balk = f.balk, .tussendoor = [&] { ++tussendoor; }});
            EXPECT_TRUE(f.bezig);
            EXPECT_FALSE(f.uitvoeren->isEnabled());
            EXPECT_FALSE(f.printen->isEnabled());
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            EXPECT_FALSE(f.d.close());
            // Escape reaches a QDialog through reject(), not close(), so it needs a check of its
            // own; a rejected dialog would be hidden.
            QTest::keyClick(&f.d, Qt::Key_Escape);
            EXPECT_TRUE(f.d.isVisible());
            EXPECT_TRUE(run(40));
            EXPECT_EQ(f.balk->value(), 40);
            // a second report within the interval lets no events run
            EXPECT_FALSE(run(41));
            EXPECT_EQ(f.balk->value(), 41);
            // Of the two reports only run(40) came to the callback; run(41) moved the bar and
            // returned false.
            EXPECT_EQ(tussendoor, 1);
            if (faalt)
                throw std::runtime_error("schijf vol");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(f.bezig);
        EXPECT_TRUE(f.uitvoeren->isEnabled());
        EXPECT_FALSE(f.printen->isEnabled()); // it was off before the run
        // Qt keeps override cursors on a stack and gives null only when it is empty, so the run
        // must take off exactly what it put on.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(f.d.close());
    }
}

// A run that the person may stop: while its events run, only the stop control takes input;
// keys typed into a field meanwhile are dropped.
TEST(Run, OnlyTheStopControlTakesInputWhileTheRunLetsEventsRun)
{
    Form f;
    int gestopt = 0;
    QObject::connect(f.stop, &QPushButton::clicked, [&] { ++gestopt; });
    // Declared after the form and the counter, so it is destroyed before them.
    common::Run run(&f.d, f.bezig, {.stop = f.stop});
    const QPoint midden = f.stop->rect().center();
    const QPointF scherm = f.stop->mapToGlobal(midden);
    // Posted, not sent: the events wait in the queue until pomp() handles them. The queue owns
    // them, hence no delete.
    QCoreApplication::postEvent(f.veld, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(f.stop, new QMouseEvent(QEvent::MouseButtonPress, midden, scherm, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(f.stop, new QMouseEvent(QEvent::MouseButtonRelease, midden, scherm, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
    // The key press is dropped, while the press and release on the stop button together make one
    // click.
    run.pomp();
    EXPECT_EQ(gestopt, 1);
    EXPECT_TRUE(f.veld->text().isEmpty());
}

TEST(Handelaar, AFailureEndsTheHandlerWithTheMessageOfItsModuleAndProcedure)
{
    test::KaleSessie k;
    QDialog d;
    common::Handelaar handel{k.s, &d, QStringLiteral("Herinneringen")};
    bool opgeruimd = false;
    handel.bijFout([&] { opgeruimd = true; });
    // The expected text must be registered before the handler runs; allShown() then tells whether
    // it came.
    k.ui.expectMessage(QStringLiteral("in de module Herinneringen: 'cmdPrinten_Click'"));
    bool naDeFout = false;
    EXPECT_FALSE(handel("cmdPrinten_Click", [&] {
        throw db::DbError(db::DbError::Kind::Sqlite, QStringLiteral("database disk image is malformed"), 11);
        naDeFout = true;
    }));
    EXPECT_TRUE(k.ui.allShown());
    EXPECT_EQ(k.ui.lastShown().flags, ui::vbCritical);
    EXPECT_TRUE(opgeruimd);
    EXPECT_FALSE(naDeFout);

    EXPECT_TRUE(handel.check("Usertext_Validate", [] { return true; }));
    k.ui.expectMessage(QStringLiteral("'Usertext_Validate'"));
    // A check that throws counts as refused. The lambda has no return statement, so without the
    // written bool its type would be void.
    EXPECT_FALSE(handel.check("Usertext_Validate", []() -> bool { throw std::runtime_error("weg"); }));

    // a screen that names its failures itself
    int gemeld = 0;
    common::Handelaar eigen{[&](const std::exception*) { ++gemeld; }};
    // wikkel only returns the wrapped handler; the last pair of parentheses runs it. The exception
    // stops there and reaches the given function once.
    eigen.wikkel("cmdOK_Click", [] { throw std::runtime_error("weg"); })();
    EXPECT_EQ(gemeld, 1);
}

} // namespace
