// The printed annual accounts of both kinds on the recording printer: a workspace of the kind
// with the church's name and the year, figures as the tests need them, one run of a report, a
// look at every box and caption; the check that nothing is drawn below a page's printable
// height; and the workspace window with the print dialog answered.
#pragma once

#include "annual/JaarrapportFixture.h"
#include "printing/PrintTestSupport.h"

#include "annual/frmJaarRapportage.h"
#include "printing/Report.h"
#include "printing/frmPrintManager.h"
#include "support/CanvasRegels.h"

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <memory>

namespace tv::test {

class AnnualAccountsPrintTest : public PrintTest {
protected:
    // `hoogste` is the highest figure box of the kind.
    AnnualAccountsPrintTest(Soort soort, const QString& naam, const QString& jaar, int hoogste) : w(s, soort), hoogste_(hoogste)
    {
        s.MeldingTitel = QStringLiteral("TresvanaPro");
        w.zetVeld(0, naam);
        w.zetVeld(1, jaar);
        w.VullenKolomkoppen();
        w.GegevensIngelezen = true;
    }
    // Every box from 2 on holds its own number.
    void kastnummers()
    {
        for (int n = 2; n <= hoogste_; ++n)
            if (w.velden().bestaat(n))
                w.zetVeld(n, QString::number(n));
    }
    // Every figure box holds "0", as the import's zero pass leaves it.
    void nullen()
    {
        for (int n = 17; n <= hoogste_; ++n)
            if (w.velden().bestaat(n))
                w.zetVeld(n, QStringLiteral("0"));
    }
    // One printer run of the report; its pages.
    RecordingCanvas& print(printing::Report& rapport, int iMethod = 1, int kopieen = 1)
    {
        p.SetupPrinterPage();
        p.Afdrukken(rapport, iMethod, kopieen, false);
        EXPECT_TRUE(laatste());
        return *laatste();
    }
    // Every field text and caption of the workspace, to see that a run changes none.
    QStringList toestand() const
    {
        QStringList l;
        for (int n : w.regels().velden())
            l << w.veld(n);
        l << w.KopJaar << w.KopBegroting << w.KopRekening << w.KopRekeningVorigJaar;
        return l;
    }

    JaarrapportWerkruimte w;

private:
    int hoogste_;
};

// Whether every text and box of a page ends above its printable height.
inline ::testing::AssertionResult BovenDeOnderrand(const RecordingCanvas& c)
{
    for (const DrawnItem& d : c.items()) {
        const double voet = d.kind == DrawnItem::Text ? d.y + printing::textHeightTwips(d.font) : std::max(d.y, d.y2);
        if (voet > c.ScaleHeight())
            return ::testing::AssertionFailure() << "page " << d.page << ": \"" << d.text.toStdString() << "\" ends at "
                                                 << voet << " below " << c.ScaleHeight();
    }
    return ::testing::AssertionSuccess();
}

// The workspace window of an administration whose church is "Protestantse Gemeente" in "Ede";
// the print dialog, when shown, is counted, its context and layouts kept, and the first layout
// printed on the recording printer.
class AnnualAccountsButtonTest : public AnnualReportTest {
protected:
    AnnualAccountsButtonTest() : p(printing::printService(s))
    {
        s.MeldingTitel = QStringLiteral("TresvanaPro");
        s.database().execute(QStringLiteral("DELETE FROM UserGegevens"));
        s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, Naam, Woonplaats, RegNrGemeente, Classisnr) "
                                            "VALUES ('2012', 'Protestantse Gemeente', 'Ede', '1', '12')"));
        p.setCatalog(catalog);
        p.toonAfdrukbeheer = [this](printing::frmPrintManager& d) {
            ++dialogen;
            context = s.DialoogContext;
            for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
                layouts << d.lstAfdrukken()->item(i)->text();
            d.show();
            d.lstAfdrukken()->setCurrentRow(0);
            QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        };
    }
    ~AnnualAccountsButtonTest() override { EXPECT_TRUE(t.ui.allShown()); }

    template <class Venster> std::unique_ptr<Venster> open()
    {
        auto f = std::make_unique<Venster>(s);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    void importeer(annual::JaarrapportVenster& f)
    {
        t.ui.expectMessage(annual::GegevensIngelezenTekst);
        QTest::mouseClick(f.cmdExecute(), Qt::LeftButton);
        EXPECT_TRUE(t.ui.allShown());
    }
    static QStringList velden(const annual::JaarrapportVenster& f)
    {
        QStringList l;
        for (int n : f.werkruimte().regels().velden())
            l << f.werkruimte().veld(n);
        return l;
    }

    printing::PrintService& p;
    FakeCatalog catalog;
    int dialogen = 0;
    QString context;
    QStringList layouts;
};

} // namespace tv::test
