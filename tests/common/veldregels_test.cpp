// The field and button rules of a form, driven through real widgets: a refused leave keeps
// the focus and stops the click that took it, the close button leaves without the check
// (unless Tab lands on it), Enter moves on, and the entry-screen skeleton names its fields.
#include "common/Invoervelden.h"
#include "common/KeyFilter.h"
#include "common/Veldregels.h"
#include "KaleSessie.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// A form of three fields, an action button and a close button. Field A refuses the text
// "fout"; every check, entry and action is counted.
struct Formulier {
    test::KaleSessie k;
    QDialog form;
    QLineEdit* a = new QLineEdit(&form);
    QLineEdit* b = new QLineEdit(&form);
    QLineEdit* c = new QLineEdit(&form);
    QPushButton* ok = new QPushButton(QStringLiteral("&OK"), &form);
    QPushButton* sluiten = new QPushButton(QStringLiteral("&Sluiten"), &form);
    bool bezig = false;
    common::Veldregels regels{k.s, &form, sluiten, [this] { return bezig; }};
    int checksA = 0, checksB = 0, binnenB = 0, acties = 0, gesloten = 0;
    bool laatsteBinnenTab = false;

    Formulier()
    {
        ok->setAutoDefault(false);
        sluiten->setAutoDefault(false);
        auto* v = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{a, b, c, ok, sluiten})
            v->addWidget(w);
        regels.bijVerlaten(a, [this]() -> std::optional<common::Weigering> {
            ++checksA;
            if (a->text() == u"fout")
                return common::Weigering{.melding = QStringLiteral("Er is geen correcte datum ingegeven.")};
            return std::nullopt;
        });
        regels.bijVerlaten(b, [this]() -> std::optional<common::Weigering> {
            ++checksB;
            return std::nullopt;
        });
        regels.bijBinnenkomst(b, [this](bool tab) { ++binnenB; laatsteBinnenTab = tab; });
        regels.knop(ok, [this] { ++acties; });
        regels.knop(sluiten, [this] { ++gesloten; });
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        a->setFocus(Qt::OtherFocusReason);
    }

    void typ(QLineEdit* e, const QString& tekst)
    {
        e->setText(tekst);
        e->setSelection(1, 2);
    }
    // The focus is in `w` and no refused field waits to get it back.
    bool focusIn(QWidget* w)
    {
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == w && !regels.terugInVeld(); });
    }
};

TEST(Veldregels, ARefusedLeaveKeepsTheFocusWithItsSelectionAndEntersNoOtherField)
{
    Formulier f;
    f.typ(f.a, QStringLiteral("fout"));
    f.k.ui.expectMessage(QStringLiteral("Er is geen correcte datum ingegeven."));
    QTest::keyClick(f.a, Qt::Key_Tab);
    ASSERT_TRUE(f.focusIn(f.a));
    EXPECT_TRUE(f.k.ui.allShown());
    EXPECT_EQ(f.k.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(f.checksA, 1);
    // the field the Tab reached was neither entered nor checked when the focus went back
    EXPECT_EQ(f.binnenB, 0);
    EXPECT_EQ(f.checksB, 0);
    EXPECT_EQ(f.a->selectedText(), QStringLiteral("ou"));
    EXPECT_FALSE(f.regels.terugInVeld());

    f.a->setText(QStringLiteral("goed"));
    QTest::keyClick(f.a, Qt::Key_Tab);
    ASSERT_TRUE(f.focusIn(f.b));
    EXPECT_EQ(f.checksA, 2);
    EXPECT_EQ(f.binnenB, 1);
    EXPECT_TRUE(f.laatsteBinnenTab);
}

// A click and an access key (a click that does not move the focus) both run the leave check
// first; a refusal stops the action, an accepted value lets it run.
// A refused field that the person clicks back into before it got the focus back keeps what
// is typed next, and its next leave is checked again.
TEST(Veldregels, ARefusedFieldTakenBackAtOnceKeepsTheNewTextAndIsCheckedAgain)
{
    Formulier f;
    f.typ(f.a, QStringLiteral("fout"));
    f.k.ui.expectMessage(QStringLiteral("Er is geen correcte datum ingegeven."));
    f.c->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(f.regels.terugInVeld());
    f.a->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(f.regels.terugInVeld());
    f.a->setText(QStringLiteral("goed"));
    f.a->setCursorPosition(2);
    f.b->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.checksA, 2);
    EXPECT_EQ(f.binnenB, 1);
    QCoreApplication::processEvents(); // the pending return of the first refusal moves nothing
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    EXPECT_EQ(f.a->text(), QStringLiteral("goed"));
}

TEST(Veldregels, ARefusedLeaveStopsTheClickThatTookTheFocus)
{
    const struct {
        const char* naam;
        std::function<void(Formulier&)> klik;
    } manieren[] = {
        {"muisklik", [](Formulier& f) { QTest::mouseClick(f.ok, Qt::LeftButton); }},
        {"sneltoets", [](Formulier& f) { f.ok->click(); }},
    };
    for (const auto& m : manieren) {
        SCOPED_TRACE(m.naam);
        Formulier f;
        f.typ(f.a, QStringLiteral("fout"));
        f.k.ui.expectMessage(QStringLiteral("geen correcte datum"));
        m.klik(f);
        ASSERT_TRUE(f.focusIn(f.a));
        EXPECT_EQ(f.acties, 0);
        EXPECT_EQ(f.checksA, 1);

        f.a->setText(QStringLiteral("goed"));
        m.klik(f);
        EXPECT_EQ(f.acties, 1);
        EXPECT_EQ(QApplication::focusWidget(), f.ok);
    }
}

// The close button: a click or its access key leaves without the check and closes; the Tab
// key that lands on it checks as on any other control.
TEST(Veldregels, TheCloseButtonLeavesWithoutTheCheckUnlessTabLandsOnIt)
{
    {
        Formulier f;
        f.typ(f.a, QStringLiteral("fout"));
        QTest::mouseClick(f.sluiten, Qt::LeftButton);
        EXPECT_EQ(f.checksA, 0);
        EXPECT_EQ(f.gesloten, 1);
    }
    {
        Formulier f;
        f.typ(f.a, QStringLiteral("fout"));
        f.sluiten->click();
        EXPECT_EQ(f.checksA, 0);
        EXPECT_EQ(f.gesloten, 1);
    }
    {
        Formulier f;
        f.b->setEnabled(false);
        f.c->setEnabled(false);
        f.ok->setEnabled(false);
        f.typ(f.a, QStringLiteral("fout"));
        f.k.ui.expectMessage(QStringLiteral("geen correcte datum"));
        QTest::keyClick(f.a, Qt::Key_Tab);
        ASSERT_TRUE(f.focusIn(f.a));
        EXPECT_EQ(f.checksA, 1);
        EXPECT_EQ(f.gesloten, 0);
    }
}

// No check while the form is busy, when the focus goes to another window or a message box,
// or once the form is no longer shown.
TEST(Veldregels, NoCheckWhileBusyOrWhenTheFocusLeavesTheWindow)
{
    Formulier f;
    f.typ(f.a, QStringLiteral("fout"));
    f.bezig = true;
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(f.checksA, 0);
    EXPECT_TRUE(f.focusIn(f.b));
    f.bezig = false;

    f.a->setFocus(Qt::OtherFocusReason);
    QFocusEvent naarMelding(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(f.a, &naarMelding);
    QFocusEvent naarMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(f.a, &naarMenu);
    EXPECT_EQ(f.checksA, 0);

    f.form.hide();
    QFocusEvent dicht(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(f.a, &dicht);
    EXPECT_EQ(f.checksA, 0);
}

// A refusal without a message that names another field for the focus.
TEST(Veldregels, ARefusalMayPutTheFocusInAnotherField)
{
    Formulier f;
    f.regels.bijVerlaten(
        f.c, [] { return common::Weigering{.melding = {}, .veld = 0}; }, [&](int) -> QWidget* { return f.a; });
    f.c->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(f.focusIn(f.c));
    const int checks = f.checksA;
    QTest::keyClick(f.c, Qt::Key_Tab);
    ASSERT_TRUE(f.focusIn(f.a));
    EXPECT_EQ(f.checksA, checks);
}

TEST(Veldregels, EnterMovesToTheNextFieldAsTabOrRunsTheFieldsOwnStep)
{
    Formulier f;
    f.regels.bijEnter(f.a);
    int stappen = 0;
    f.regels.bijEnter(f.b, [&] { ++stappen; });
    f.a->setText(QStringLiteral("goed"));
    QTest::keyClick(f.a, Qt::Key_Return);
    ASSERT_TRUE(f.focusIn(f.b));
    EXPECT_EQ(f.checksA, 1);
    EXPECT_TRUE(f.laatsteBinnenTab);
    // a Shift does not change what the key does
    QTest::keyClick(f.b, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(stappen, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
}

// An amount field keeps to the one amount rule before its own check, whether the form gave it
// a check or not: a text that is no amount stays, with the focus; one the display form would
// read as another amount is shown as the amount it is.
TEST(Veldregels, AnAmountFieldRefusesATextThatIsNoAmountAndKeepsIt)
{
    test::KaleSessie k;
    QDialog form;
    auto* metCheck = new QLineEdit(&form);
    auto* zonderCheck = new QLineEdit(&form);
    auto* verder = new QLineEdit(&form);
    auto* sluiten = new QPushButton(QStringLiteral("&Sluiten"), &form);
    auto* v = new QVBoxLayout(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{metCheck, zonderCheck, verder, sluiten})
        v->addWidget(w);
    common::installKeyFilter(k.s, metCheck, QStringLiteral("bedrag"));
    common::installKeyFilter(k.s, zonderCheck, QStringLiteral("bedrag"));
    common::Veldregels regels{k.s, &form, sluiten};
    int checks = 0, gesloten = 0;
    regels.bijVerlaten(metCheck, [&]() -> std::optional<common::Weigering> {
        ++checks;
        return std::nullopt;
    });
    regels.knop(sluiten, [&] { ++gesloten; });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const auto focusIn = [&](QWidget* w) {
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == w && !regels.terugInVeld(); });
    };
    const QString melding = QStringLiteral("\"1,157,30\" is geen bedrag. Geef het bedrag op als 1.157,30 of 1157,30.");
    for (QLineEdit* e : {metCheck, zonderCheck}) {
        SCOPED_TRACE(e == metCheck ? "with a check" : "without one");
        e->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(focusIn(e));
        QTest::keyClicks(e, QStringLiteral("1,157,30"));
        k.ui.expectMessage(melding);
        QTest::keyClick(e, Qt::Key_Tab);
        ASSERT_TRUE(focusIn(e));
        EXPECT_TRUE(k.ui.allShown());
        EXPECT_EQ(e->text(), QStringLiteral("1,157,30"));
        EXPECT_EQ(checks, 0) << "the form's own check never sees it";
        e->clear();
        QTest::keyClicks(e, QStringLiteral(".5"));
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_EQ(e->text(), QStringLiteral("0,50"));
        ASSERT_TRUE(focusIn(e == metCheck ? zonderCheck : verder));
        // A keypad's point before the decimals stands as the decimal comma once the field is
        // left, so a reader of numbers never takes "12.5" for 125; a thousands point stays.
        for (const auto& [getypt, blijft] : {std::pair{"12.5", "12,5"}, {"1157.30", "1157,30"}, {"-0.75", "-0,75"},
                                             {"12.", "12"}, {"1.157", "1.157"}, {"1.157,30", "1.157,30"}}) {
            e->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(focusIn(e));
            e->clear();
            QTest::keyClicks(e, QLatin1String(getypt));
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_EQ(e->text(), QLatin1String(blijft)) << getypt;
        }
        checks = 0;
    }
    // Enter in a field with a step of its own refuses it as well, and the step waits.
    int stappen = 0;
    regels.bijEnter(metCheck, [&] { ++stappen; });
    metCheck->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusIn(metCheck));
    metCheck->setText(QStringLiteral("1,157,30"));
    k.ui.expectMessage(melding);
    QTest::keyClick(metCheck, Qt::Key_Return);
    EXPECT_TRUE(k.ui.allShown());
    EXPECT_EQ(stappen, 0);
    // The close button still leaves a field that holds no amount, without a word.
    QTest::mouseClick(sluiten, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(gesloten, 1);
    EXPECT_TRUE(k.ui.allShown());
}

TEST(Veldregels, ToonWeigeringShowsTheMessageAsToldAndMovesTheFocus)
{
    Formulier f;
    f.k.ui.expectMessage(QStringLiteral("U heeft nog geen relatie gekozen."));
    common::ToonWeigering(f.k.s, &f.form,
                          {.melding = QStringLiteral("U heeft nog geen relatie gekozen."),
                           .icoon = ui::vbInformation,
                           .titel = QStringLiteral("Facturering")},
                          f.c);
    EXPECT_TRUE(f.focusIn(f.c));
    ASSERT_FALSE(f.k.ui.shown().empty());
    EXPECT_EQ(f.k.ui.lastShown().flags, ui::vbInformation);
    EXPECT_EQ(f.k.ui.lastShown().title, QStringLiteral("Facturering"));
}

// The skeleton: a field per name, a refusal whose field is another name puts the focus there,
// and Enter goes on to the next field unless the field keeps the key.
TEST(Invoervelden, AFieldRefusedByNameGetsTheFocusAndEnterGoesOn)
{
    Formulier f;
    enum class Veld { Datum, Periode, Omschrijving };
    common::Invoervelden<Veld> velden(f.regels);
    int periodeBinnen = 0;
    velden.veld(Veld::Datum, f.a, {.check = [&]() -> std::optional<common::Weigering> {
                                      if (f.a->text() == u"15-12-2026" && f.b->text() == u"20")
                                          return common::Weigering{
                                              .melding = QStringLiteral("Er is geen correcte boekingsperiode ingegeven."),
                                              .veld = int(Veld::Periode)};
                                      return std::nullopt;
                                  }});
    velden.veld(Veld::Periode, f.b, {.binnen = [&](bool) { ++periodeBinnen; }});
    velden.veld(Veld::Omschrijving, f.c, {.geenEnter = true});
    EXPECT_EQ(velden[Veld::Periode], f.b);
    EXPECT_EQ(velden.welk(f.c), Veld::Omschrijving);
    EXPECT_FALSE(velden.welk(f.ok).has_value());

    f.a->setText(QStringLiteral("15-12-2026"));
    f.b->setText(QStringLiteral("20"));
    f.k.ui.expectMessage(QStringLiteral("geen correcte boekingsperiode"));
    QTest::keyClick(f.a, Qt::Key_Return);
    ASSERT_TRUE(f.focusIn(f.b));
    EXPECT_EQ(periodeBinnen, 0); // the focus was put there, not moved there by the person

    f.b->setText(QStringLiteral("12"));
    f.a->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(f.focusIn(f.a));
    QTest::keyClick(f.a, Qt::Key_Return);
    ASSERT_TRUE(f.focusIn(f.b));
    EXPECT_EQ(periodeBinnen, 1);

    f.c->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.c, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.c);
}

} // namespace
