// Journal entry's account drill-down (F5 in the account box) opens the real account
// details on the typed account.
#include "entry/SchermFixture.h"
#include "common/Overdracht.h"

#include "reports/frmGrootboekDetails.h"

#include <QtWidgets/QLabel>

namespace tv::test {
namespace {

class JournalDrillDown : public SchermTest {};

TEST_F(JournalDrillDown, F5InTheAccountBoxOpensTheDetailsOfThatAccount)
{
    QStringList koppen, opdrachten;
    s.openers.insert(QStringLiteral("frmGrootboekDetails"), [&](Session& ss, QWidget* p) {
        reports::frmGrootboekDetails d(ss, p);
        koppen << d.lblGrootboekrekening()->text();
        opdrachten << ss.overdracht.FormOpdracht;
    });
    openBankKop();
    QApplication::processEvents();
    ASSERT_TRUE(f->usercombo(0)->isEnabled());
    typ(f->usercombo(0), QStringLiteral("80"));
    QTest::keyClick(f->usercombo(0)->lineEdit(), Qt::Key_F5);
    EXPECT_EQ(koppen, QStringList{QStringLiteral("Grootboekrekening: 8000   - COLLECTEN")});
    // The details leave the bare number; journal entry empties it when they close.
    EXPECT_EQ(opdrachten, QStringList{QStringLiteral("8000")});
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
}

} // namespace
} // namespace tv::test
