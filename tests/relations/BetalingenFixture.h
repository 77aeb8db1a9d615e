// An administration for the payment recap and the payment history: the settings record, a few
// debtors and creditors, and the print service on recording printers.
#pragma once

#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/LeesBestand.h"
#include "support/PaginaDump.h"

#include "common/RapportLijst.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <stdexcept>

namespace tv::test {

// Fixture for tests that print payments. The constructor fills the session and the settings
// record, the small helpers add relations and payments, and druk and voorbeeldFaalt drive a print
// run that succeeds or fails.
class BetalingenTest : public PrintTest {
protected:
    BetalingenTest()
    {
        // The session and the record get the same width, 6, so they must be changed together.
        s.PositiesRelnr = 6;
        s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, PositiesRelnr) VALUES ('2012', 6)"));
    }
    // A message that a test announced but that never appeared fails the test here.
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    void relatie(const QString& nr, const QString& naam, int soort = 0, const QString& woonplaats = QStringLiteral("Ede"))
    {
        Administratie(s).relatie(nr, naam,
                                 {.soort = soort, .adres = QStringLiteral("Dorpsstraat"), .huisnr = QStringLiteral("1"),
                                  .postkode = QStringLiteral("1234AB"), .woonplaats = woonplaats});
    }
    // The amount is in cents: 1250 books 12,50.
    void betaling(const QString& relnr, const QString& factuur, const QString& datum, std::int64_t centen, int soort = 0,
                  const QString& boekstuk = QStringLiteral("000001"))
    {
        Administratie(s).betaling(relnr, {.soort = soort, .faktuurnr = factuur, .datum = datum,
                                          .bedrag = Currency::fromCents(centen), .boekstukNr = boekstuk});
    }
    QStringList rij(const common::RapportLijstModel& m, int r) const
    {
        // Collects the cells of one row from left to right, so that a test can compare a whole row
        // with one list.
        QStringList l;
        for (int k = 0; k < m.columnCount(); ++k)
            l << m.tekst(r, k);
        return l;
    }
    // A run on the recording printer in the orientation of the layout.
    template <class F>
    RecordingCanvas& druk(F& f, int orientatie)
    {
        // Set before the page is set up, which in turn comes before the run.
        s.PrintOrientatie = orientatie;
        p.SetupPrinterPage();
        f.Afdrukken(1, 1, false);
        EXPECT_TRUE(laatste());
        return laatsteRun();
    }
    // The print dialog reports a failure of a preview run and stays open.
    template <class F>
    void voorbeeldFaalt(F& f, QPushButton* printen)
    {
        bool open = false;
        // The handlers set below capture locals of this method by reference. The old ones are kept
        // here and put back at the end, so that none outlives the call.
        const auto beheer = p.toonAfdrukbeheer;
        const auto voorbeeld = p.toonVoorbeeld;
        p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
            d.show();
            d.lstAfdrukken()->setCurrentRow(0);
            // In Qt setCurrentRow does not emit itemClicked, so the signal is sent by hand.
            emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(0));
            // Progress 0 passes; the first higher value throws, so the run breaks off after it has
            // started.
            p.voortgang = [](int v) {
                if (v > 0)
                    throw std::runtime_error("printer weg");
            };
            // Announced before the click, because the message comes up while the click is being
            // handled.
            adm.ui.expectMessage(QStringLiteral("Een onbekende fout is opgetreden !"));
            QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
            open = d.isVisible();
        };
        p.toonVoorbeeld = [](printing::frmPrintPreview&) {
            ADD_FAILURE() << "no preview after a failed run";
            return false;
        };
        QTest::mouseClick(printen, Qt::LeftButton);
        EXPECT_TRUE(adm.ui.allShown());
        EXPECT_TRUE(adm.ui.lastShown().text.contains(QStringLiteral("printer weg")));
        // Starts as false, so this also fails when the print dialog never came up.
        EXPECT_TRUE(open);
        p.toonAfdrukbeheer = beheer;
        p.toonVoorbeeld = voorbeeld;
    }
};

} // namespace tv::test
