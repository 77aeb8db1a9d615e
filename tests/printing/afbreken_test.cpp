// How a run ends: a whole document reaches the file and the caller hears it ended; a run
// that fails midway, or a report that ends without a document, prints, files and shows
// nothing, and a file printed before stays as it was.
#include "PrintTestSupport.h"

#include "printing/Report.h"
#include "printing/frmPrintPreview.h"

#include <QtCore/QFile>

namespace tv::test {
namespace {

// Prints a number of pages and then fails, ends without a document, or ends normally.
class ProefReport : public Report {
public:
    enum class Einde { Normaal, Fout, ZonderDocument } einde = Einde::Normaal;
    QString reportKey() const override { return QStringLiteral("proef"); }
    QStringList layouts() const override { return {QStringLiteral("Proef")}; }
    void Afdrukken(PrintService& p, int, int, bool) override
    {
        PageCanvas& o = p.PrintUitvoer();
        o.Print(QStringLiteral("Eerste blad"));
        o.NewPage();
        o.Print(QStringLiteral("Tweede blad"));
        if (einde == Einde::Fout)
            throw std::runtime_error("schijf vol");
        if (einde == Einde::ZonderDocument)
            p.GeenDocument();
    }
};

class RunEnd : public PrintTest {
protected:
    RunEnd()
    {
        p.setCatalog(qt);
        p.SelectPrinter(PdfPrinterNaam);
        p.SetupPrinterPage();
    }
    QString pdf() const { return adm.root() + QStringLiteral("lijst.pdf"); }
    QByteArray inhoud() const
    {
        QFile f(pdf());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool afdrukken(bool voorbeeld = false)
    {
        qt.pdfBestand = pdf();
        return p.Afdrukken(report, 1, 1, voorbeeld);
    }
    QStringList bestanden() const { return QDir(adm.root()).entryList(QDir::Files | QDir::Hidden); }
    QtPrinterCatalog qt;
    ProefReport report;
};

TEST_F(RunEnd, AWholeDocumentReachesTheFileAndTheCallerHearsItEnded)
{
    afdrukken();
    EXPECT_TRUE(p.laatsteRunGestart);
    EXPECT_TRUE(p.laatsteRunVoltooid);
    EXPECT_TRUE(inhoud().startsWith("%PDF"));
    EXPECT_EQ(bestanden(), QStringList{QStringLiteral("lijst.pdf")}); // no temporary file is left
}

TEST_F(RunEnd, ARunThatFailsMidwayFilesNothingAndLeavesTheEarlierFile)
{
    afdrukken();
    const QByteArray eerder = inhoud();
    ASSERT_FALSE(eerder.isEmpty());
    report.einde = ProefReport::Einde::Fout;
    EXPECT_THROW(afdrukken(), std::runtime_error);
    EXPECT_FALSE(p.laatsteRunVoltooid);
    EXPECT_EQ(inhoud(), eerder);
    EXPECT_EQ(bestanden(), QStringList{QStringLiteral("lijst.pdf")});

    QFile::remove(pdf());
    EXPECT_THROW(afdrukken(), std::runtime_error);
    EXPECT_TRUE(bestanden().isEmpty());
}

TEST_F(RunEnd, AReportThatEndsWithoutADocumentPrintsFilesAndShowsNothing)
{
    report.einde = ProefReport::Einde::ZonderDocument;
    afdrukken();
    EXPECT_TRUE(p.laatsteRunGestart);
    EXPECT_FALSE(p.laatsteRunVoltooid);
    EXPECT_TRUE(bestanden().isEmpty());
    ASSERT_TRUE(p.laatsteUitvoer);
    EXPECT_TRUE(p.laatsteUitvoer->aborted());

    int getoond = 0;
    p.toonVoorbeeld = [&](frmPrintPreview&) {
        ++getoond;
        return true;
    };
    EXPECT_FALSE(afdrukken(true));
    EXPECT_EQ(getoond, 0);
    EXPECT_FALSE(p.IsPrintPreview());
}

TEST_F(RunEnd, AFailingPreviewShowsNothingAndKeepsNoPage)
{
    report.einde = ProefReport::Einde::Fout;
    int getoond = 0;
    p.toonVoorbeeld = [&](frmPrintPreview&) {
        ++getoond;
        return false;
    };
    EXPECT_THROW(afdrukken(true), std::runtime_error);
    EXPECT_EQ(getoond, 0);
    EXPECT_FALSE(p.IsPrintPreview());
    EXPECT_FALSE(p.heeftUitvoer());
}

} // namespace
} // namespace tv::test
