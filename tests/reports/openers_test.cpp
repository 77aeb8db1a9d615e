// The screens that open the details through the opener table reach the real forms on the
// right account or document: the chart of accounts ("&Details", no hand-over), the
// journal's mutation list ("S&pecificatie") and the account details themselves.
#include "reports/DetailsFixture.h"
#include "common/Overdracht.h"
#include "support/Lijsten.h"

#include "ledger/frmDagboekSpecs.h"
#include "ledger/frmGrootboek.h"
#include "reports/frmBoekstukDetails.h"
#include "reports/frmGrootboekDetails.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

using namespace reports;

class Openers : public DetailsTest {
protected:
    Openers()
    {
        huur();
        // The real forms, looked at instead of shown modally.
        s.openers.insert(QStringLiteral("frmGrootboekDetails"), [this](Session& ss, QWidget* p) {
            frmGrootboekDetails f(ss, p);
            rekeningKop << f.lblGrootboekrekening()->text();
            rijen << f.lijstModel()->aantal();
        });
        s.openers.insert(QStringLiteral("frmBoekstukDetails"), [this](Session& ss, QWidget* p) {
            frmBoekstukDetails f(ss, p);
            stukken << f.userText(2)->text() + u'|' + f.userText(1)->text();
        });
    }
    QStringList rekeningKop, stukken;
    QList<int> rijen;
};

TEST_F(Openers, TheChartsDetailsButtonOpensTheAccountItShows)
{
    Administratie(s).instellingen();
    ledger::frmGrootboek f(s);
    ASSERT_TRUE(f.Laden());
    f.show();
    const int rij = int(kolomTeksten(f.lvwRekening).indexOf(QStringLiteral("4100")));
    ASSERT_GE(rij, 0);
    klikLijstRij(f.lvwRekening, rij);
    ASSERT_TRUE(f.cmdDetail->isEnabled());
    QTest::mouseClick(f.cmdDetail, Qt::LeftButton);
    // No hand-over: the opening fill of the account the chart stands on.
    EXPECT_EQ(rekeningKop, QStringList{QStringLiteral("Grootboekrekening: 4100   - HUUR")});
    EXPECT_EQ(rijen, QList<int>{5});
}

TEST_F(Openers, TheJournalMutationListOpensTheRowsDocument)
{
    ledger::frmDagboekSpecs f(s, QStringLiteral("12"), QStringLiteral("Bank"));
    f.show();
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    QTableView* v = f.lvwDagboekMut();
    ASSERT_GT(v->model()->rowCount(), 0);
    const QRect r = v->visualRect(v->model()->index(0, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseClick(f.cmdDetails(), Qt::LeftButton);
    ASSERT_EQ(stukken.size(), 1);
    EXPECT_TRUE(stukken[0].endsWith(QStringLiteral("|12 - Bank"))) << stukken[0].toStdString();
}

TEST_F(Openers, TheAccountDetailsOpenTheDocumentOfADoubleClickedRow)
{
    s.overdracht.FormOpdracht = QStringLiteral("action:getmut:4100");
    frmGrootboekDetails f(s);
    f.show();
    QTableView* v = f.lvwRekeningDetail();
    const QRect r = v->visualRect(v->model()->index(2, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(stukken, QStringList{QStringLiteral("00012|12 - Bank")});
    // The document details moved the chart's cursor; a run still lists the same account.
    QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
    EXPECT_EQ(f.lijstModel()->tekst(2, KolOmschrijving), QStringLiteral("Huur maart"));
    EXPECT_EQ(f.lijstModel()->aantal(), 5);
}

} // namespace
} // namespace tv::test
