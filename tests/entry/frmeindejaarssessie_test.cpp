// The year-end screen driven headless: what it shows for the open year, and the runs started
// from its button.
#include "entry/frmEindejaarsSessie.h"

#include "EindejaarsFixture.h"

#include "platform/ui/Ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::entry;
using namespace tv::test;

namespace {

QColor Kleur(QRadioButton* o) { return o->palette().color(QPalette::WindowText); }

struct Scherm {
    Jaar& j;
    std::unique_ptr<frmEindejaarsSessie> f;
    explicit Scherm(Jaar& jaar) : j(jaar), f(std::make_unique<frmEindejaarsSessie>(jaar.s()))
    {
        f->show();
        f->activateWindow();
        QApplication::processEvents();
    }
};

} // namespace

TEST(frmEindejaarsSessie, ToontDeKeuzesEnHetResultaatVanDeInstellingen)
{
    struct Geval {
        QString resultaat;
        bool ingesteld;
        QString rekening;
    };
    for (const Geval& g : {Geval{QStringLiteral("0900"), true, QStringLiteral("0900 - Algemene reserve")},
                           Geval{QStringLiteral("7777"), true, QStringLiteral("7777 - (n/a)")},
                           Geval{QStringLiteral("0"), false, {}}, Geval{QString(), false, {}},
                           Geval{QStringLiteral("abc"), false, {}}}) {
        SCOPED_TRACE(g.resultaat.toStdString());
        Jaar j(g.resultaat);
        Scherm sc(j);
        auto& f = *sc.f;
        EXPECT_TRUE(f.eindeJaarsOption(0)->isChecked());
        EXPECT_TRUE(f.eindeJaarsOption(0)->hasFocus());
        EXPECT_EQ(Kleur(f.eindeJaarsOption(0)), QColor(255, 0, 0));
        EXPECT_EQ(Kleur(f.eindeJaarsOption(1)), QColor(0, 0, 0));
        EXPECT_EQ(f.pictOptie(0)->isVisible(), !g.ingesteld);
        EXPECT_EQ(f.pictOptie(2)->isVisible(), !g.ingesteld);
        EXPECT_EQ(f.pictOptie(1)->isVisible(), g.ingesteld);
        EXPECT_EQ(f.pictOptie(3)->isVisible(), g.ingesteld);
        EXPECT_EQ(f.lblRekNr->text(), g.rekening);
        EXPECT_EQ(f.lblRekNr2->text(), g.rekening);
        EXPECT_EQ(f.lblOverzetten->text(), QStringLiteral("De balansgegevens worden overgezet naar het boekjaar 2012."));
        EXPECT_TRUE(f.cmdExecute->isEnabled());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Tresvana"));

        // The chosen caption turns red, the others black.
        QTest::mouseClick(f.eindeJaarsOption(2), Qt::LeftButton);
        EXPECT_EQ(Kleur(f.eindeJaarsOption(2)), QColor(255, 0, 0));
        EXPECT_EQ(Kleur(f.eindeJaarsOption(0)), QColor(0, 0, 0));
    }
    // An empty chart: nothing to run.
    Jaar j;
    j.s().database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    Scherm sc(j);
    EXPECT_FALSE(sc.f->cmdExecute->isEnabled());
    EXPECT_TRUE(sc.f->cmdClose->hasFocus());
}

TEST(frmEindejaarsSessie, EenWeigeringLaatHetSchermOpenVoorEenAndereKeuze)
{
    Jaar j(QStringLiteral("0"));
    Scherm sc(j);
    auto& f = *sc.f;
    QTest::mouseClick(f.eindeJaarsOption(1), Qt::LeftButton);
    j.t.ui.expectMessage(GeenResultaatRekeningTekst);
    QTest::mouseClick(f.cmdExecute, Qt::LeftButton);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_EQ(j.t.ui.shown().back().flags & 0x70, ui::vbExclamation);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.cmdClose->isEnabled());
    EXPECT_TRUE(f.cmdExecute->isEnabled());
    EXPECT_FALSE(f.bezig());

    // The empty run then creates the year and closes the screen.
    QTest::mouseClick(f.eindeJaarsOption(0), Qt::LeftButton);
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    QTest::mouseClick(f.cmdExecute, Qt::LeftButton);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.ProgressBar1->value(), 100);
    EXPECT_EQ(j.s().HuidigBoekjaar, QStringLiteral("2012"));
    EXPECT_EQ(j.s().DataPad, j.nieuw());
}

TEST(frmEindejaarsSessie, DeDrieRuns)
{
    {
        Jaar j;
        Scherm sc(j);
        QTest::mouseClick(sc.f->eindeJaarsOption(1), Qt::LeftButton);
        j.t.ui.expectMessage(NieuwJaarGeopendTekst);
        QTest::mouseClick(sc.f->cmdExecute, Qt::LeftButton);
        ASSERT_TRUE(j.t.ui.allShown());
        EXPECT_FALSE(sc.f->isVisible());
        EXPECT_EQ(Rijen(j.s().database(), QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag FROM GrootboekMutaties ORDER BY 1")),
                  (QStringList{"0900|C|80", "1000|D|230", "1600|C|150"}));
    }
    TweeJaren j;
    Scherm sc(j);
    QTest::mouseClick(sc.f->eindeJaarsOption(2), Qt::LeftButton);
    j.t.ui.expectMessage(Overgezet);
    QTest::mouseClick(sc.f->cmdExecute, Qt::LeftButton);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_FALSE(sc.f->isVisible());
    EXPECT_EQ(j.s().HuidigBoekjaar, QStringLiteral("2011"));
    EXPECT_EQ(Rijen(*j.open(), QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE Beginbalans <> 0")),
              QStringList{"3"});
}
