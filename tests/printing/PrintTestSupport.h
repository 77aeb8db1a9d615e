// A print setup for tests: a test administration, a printer list of our own choosing whose
// printers record what is drawn, and the session's print service on it.
#pragma once

#include "common/SessieKern.h"
#include "platform/registry/Registry.h"
#include "printing/PrintService.h"
#include "printing/PrinterCatalog.h"
#include "printing/RecordingCanvas.h"
#include "printing/frmPrintPreview.h"
#include "support/Fixture.h"
#include "support/Gevonden.h"

#include <gtest/gtest.h>

using namespace tv::registry;
using namespace tv::common;
using namespace tv::printing;

namespace tv::test {

// The sheet of the program's PDF entry: A4 portrait with a printer's quarter-inch margin, the
// narrowest printable width a report must fit.
inline PageGeometry PdfA4() { return QtPrinterCatalog().geometry(PdfPrinterNaam, 1); }

class FakeCatalog : public PrinterCatalog {
public:
    QStringList printers{QStringLiteral("Balie"), QStringLiteral("Kantoor")};
    QString standaard = QStringLiteral("Balie");
    int eigenKopieen = 1;
    PageGeometry a4; // A4 without margins
    struct Geopend {
        QString naam;
        int orientatie;
        int kopieen;
        QString pdfVoorstel; // the file name a PDF run would have proposed
    };
    std::vector<Geopend> geopend;
    // The printer opened last; where none was, the test fails and an empty one stands in.
    const Geopend& laatstGeopend() const
    {
        static const Geopend geen{{}, 0, 0};
        EXPECT_FALSE(geopend.empty()) << "no printer was opened";
        return geopend.empty() ? geen : geopend.back();
    }

    QStringList realPrinters() const override { return printers; }
    QString defaultPrinter() const override { return standaard; }
    int copies(const QString&) const override { return eigenKopieen; }
    PageGeometry geometry(const QString&, int orientatie) const override
    {
        PageGeometry g = a4;
        if (orientatie == 2) {
            std::swap(g.breedte, g.hoogte);
            std::swap(g.papierBreedte, g.papierHoogte);
        }
        return g;
    }
    std::unique_ptr<PageCanvas> open(Session&, const QString& naam, int orientatie, int kopieen, QWidget*) override
    {
        geopend.push_back({naam, orientatie, kopieen, pdfVoorstel});
        return std::make_unique<RecordingCanvas>(geometry(naam, orientatie));
    }
};

class PrintTest : public ::testing::Test {
protected:
    PrintTest() : s(adm.session), p(printService(s))
    {
        p.setCatalog(catalog);
        s.AdministratieTekst = QStringLiteral("  Hervormde Gemeente Testdorp  ");
        s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
        s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, EtiketSleutel);
        // A preview that a test does not look at is printed from, as its user would.
        p.toonVoorbeeld = [](frmPrintPreview&) { return true; };
    }
    // Starts a run on the recording printer and returns its output.
    RecordingCanvas& startRun()
    {
        p.SetupPrinterPage();
        EXPECT_TRUE(p.InitPrinter());
        return static_cast<RecordingCanvas&>(p.PrintUitvoer());
    }
    RecordingCanvas* laatste() { return dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get()); }
    // The last run's output for a test that reads it: where no run printed on the recording
    // printer, the test fails and stops there.
    RecordingCanvas& laatsteRun() { return aanwezig(laatste(), "a run printed on the recording printer"); }

    TestAdministratie adm;
    FakeCatalog catalog;
    Session& s;
    PrintService& p;
};

} // namespace tv::test
