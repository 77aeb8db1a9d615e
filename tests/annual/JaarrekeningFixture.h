// The printed annual accounts of both kinds on the recording printer: a workspace of the kind
// with the church's name and the year, figures as the tests need them, one run of a report, a
// look at every box and caption; the check that nothing is drawn below a page's printable
// height; the report through the print dialog to a PDF file, with a balance-sheet box it cannot
// read; and the workspace window with the print dialog answered.
#pragma once

#include "annual/JaarrapportFixture.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"
#include "printing/PrintTestSupport.h"

#include "annual/JaarRapportageRapport.h"
#include "annual/frmJaarRapportage.h"
#include "printing/Report.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "support/CanvasRegels.h"
#include "support/DrukViaDialoog.h"

#include <QtCore/QDir>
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
        return laatsteRun();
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

// A print fixture `Basis` with its report `rapport`, printed through the print dialog to a PDF
// file in the administration's folder "uit"; the run's failure shown as the dialog shows it.
template <class Basis> class AnnualAccountsDialogTest : public Basis {
protected:
    AnnualAccountsDialogTest()
    {
        QObject::connect(&knop, &QPushButton::clicked, [this] { printing::ToonAfdrukbeheer(this->s, this->rapport, nullptr); });
        QDir().mkpath(this->adm.root() + QStringLiteral("uit"));
    }
    QString pdf() const { return this->adm.root() + QStringLiteral("uit/jaarrekening.pdf"); }
    QStringList bestanden() const
    {
        return QDir(this->adm.root() + QStringLiteral("uit")).entryList(QDir::Files | QDir::Hidden);
    }
    // Box `veld`, which the balance sheet reads in row `rij`, holding "abc": the print and the
    // preview each end with the dialog's message naming both, no document and no preview. With
    // the box's own number back the next run files its `bladen` pages; that run is returned.
    DialoogAfdruk OnleesbaarBalansvak(int veld, const QString& rij, int bladen)
    {
        printing::PrintService& p = this->p;
        TestAdministratie& adm = this->adm;
        this->w.zetVeld(veld, QStringLiteral("abc"));
        const QString melding = annual::BalansBedragFoutTekst(QStringLiteral("abc"), rij);
        EXPECT_EQ(melding, QStringLiteral("Het bedrag \"abc\" bij \"") + rij + QStringLiteral("\" kan niet als bedrag worden gelezen."));
        adm.ui.expectMessage(melding);
        DialoogAfdruk a = DrukViaDialoog(p, this->s, &knop, 0, pdf());
        EXPECT_TRUE(adm.ui.allShown());
        EXPECT_FALSE(a.bestand);
        EXPECT_TRUE(bestanden().isEmpty());

        // The preview ends alike: the message, and no preview window.
        int voorbeelden = 0;
        const auto voorbeeld = p.toonVoorbeeld;
        const auto dialoog = p.toonAfdrukbeheer;
        p.toonVoorbeeld = [&](printing::frmPrintPreview&) { return ++voorbeelden, false; };
        p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
            d.show();
            d.lstAfdrukken()->setCurrentRow(0);
            QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
        };
        adm.ui.expectMessage(melding);
        QTest::mouseClick(&knop, Qt::LeftButton);
        EXPECT_TRUE(adm.ui.allShown());
        EXPECT_EQ(voorbeelden, 0);
        EXPECT_FALSE(p.IsPrintPreview());
        p.toonVoorbeeld = voorbeeld;
        p.toonAfdrukbeheer = dialoog;

        // The next run starts clean and files its pages.
        this->w.zetVeld(veld, QString::number(veld));
        a = DrukViaDialoog(p, this->s, &knop, 0, pdf());
        EXPECT_TRUE(a.bestand);
        EXPECT_TRUE(a.info.contains(QRegularExpression(QStringLiteral("Pages: +%1\\b").arg(bladen)))) << a.info.toStdString();
        EXPECT_EQ(bestanden(), QStringList{QStringLiteral("jaarrekening.pdf")});
        return a;
    }

    QPushButton knop;
};

// The workspace window of an administration whose church is "Protestantse Gemeente" in "Ede";
// the print dialog, when shown, is counted, its context and layouts kept, and the first layout
// printed on the recording printer.
class AnnualAccountsButtonTest : public AnnualReportTest {
protected:
    explicit AnnualAccountsButtonTest(const QString& adminNr = QStringLiteral("03"), const QString& jaar = QStringLiteral("2012"))
        : AnnualReportTest(adminNr, jaar), p(printing::printService(s))
    {
        s.MeldingTitel = QStringLiteral("TresvanaPro");
        s.database().execute(QStringLiteral("DELETE FROM UserGegevens"));
        s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, Naam, Woonplaats, RegNrGemeente, Classisnr) "
                                            "VALUES (?, 'Protestantse Gemeente', 'Ede', '1', '12')"),
                             {db::Value(jaar)});
        p.setCatalog(catalog);
        p.toonAfdrukbeheer = [this](printing::frmPrintManager& d) {
            ++dialogen;
            context = s.overdracht.DialoogContext;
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
    // The print button of a window whose import took nothing over: the message (information
    // icon, title MeldingTitel), and no dialog.
    void ZonderGegevensGeenDialoog(annual::JaarrapportVenster& f)
    {
        ASSERT_FALSE(f.werkruimte().GegevensIngelezen);
        ASSERT_TRUE(f.cmdPrinten()->isEnabled());
        t.ui.expectMessage(annual::GeenAfdrukgegevensTekst);
        QTest::mouseClick(f.cmdPrinten(), Qt::LeftButton);
        ASSERT_TRUE(t.ui.allShown());
        const ShownMessage& m = t.ui.lastShown();
        EXPECT_EQ(m.text, QStringLiteral("Er zijn geen gegevens om af te drukken aangetroffen."));
        EXPECT_EQ(m.flags & 0x70, ui::vbInformation);
        EXPECT_EQ(m.title, QStringLiteral("TresvanaPro"));
        EXPECT_EQ(dialogen, 0);
    }
    // The print button after an import, with every layout entry filled by a report before: the
    // dialog once, with the report's context and its one layout, entry 0 kept and entries 2 to
    // 11 emptied; the layout printed in portrait in `bladen` pages, no box changed. Its pages.
    RecordingCanvas* DrukViaKnop(annual::JaarrapportVenster& f, const QString& verwachtContext, const QString& layout, int bladen)
    {
        for (int n = 0; n <= 11; ++n)
            s.venster.PrintKeuzes[std::size_t(n)] = QStringLiteral("Oud %1 (Landscape)").arg(n);
        const QStringList voor = velden(f);
        QTest::mouseClick(f.cmdPrinten(), Qt::LeftButton);
        EXPECT_EQ(dialogen, 1);
        EXPECT_EQ(context, verwachtContext);
        EXPECT_EQ(layouts, QStringList{layout});
        EXPECT_EQ(s.venster.PrintKeuzes[0], QStringLiteral("Oud 0 (Landscape)"));
        for (int n = 2; n <= 11; ++n)
            EXPECT_TRUE(s.venster.PrintKeuzes[std::size_t(n)].isEmpty()) << n;
        EXPECT_FALSE(catalog.geopend.empty());
        if (!catalog.geopend.empty()) {
            EXPECT_EQ(catalog.laatstGeopend().orientatie, 1);
        }
        EXPECT_EQ(velden(f), voor);
        auto* uit = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
        EXPECT_TRUE(uit);
        if (uit) {
            EXPECT_EQ(uit->pages(), bladen);
        }
        return uit;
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
