// A printed PDF file: a run killed while it draws or just before its file is put in place
// leaves the earlier file whole, and its temporary file goes at the next print in that folder.
#include "printing/PainterCanvas.h"
#include "support/Doodpunt.h"
#include "support/LeesBestand.h"
#include "support/Mapinhoud.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>
#include <gtest/gtest.h>


namespace tv::test {
namespace {

using printing::PageGeometry;
using printing::PrinterCanvas;

// A PDF printer canvas that can stop where the test asks: after its first page is drawn, or
// when the whole file is written and not yet in place.
class StopCanvas : public PrinterCanvas {
public:
    StopCanvas(const QString& pad, std::function<void()> bijPlaatsen)
        : PrinterCanvas(pdfPrinter(pad), PageGeometry{}), bijPlaatsen_(std::move(bijPlaatsen))
    {
    }

protected:
    void voorPlaatsen() override
    {
        if (bijPlaatsen_)
            bijPlaatsen_();
    }

private:
    static std::unique_ptr<QPrinter> pdfPrinter(const QString& pad)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setResolution(1440);
        printer->setOutputFileName(pad);
        return printer;
    }
    std::function<void()> bijPlaatsen_;
};

void Druk(const QString& pad, const std::function<void()>& naEerstePagina = {}, const std::function<void()>& bijPlaatsen = {})
{
    StopCanvas c(pad, bijPlaatsen);
    c.Print(QStringLiteral("Eerste bladzijde"));
    c.NewPage();
    c.Print(QStringLiteral("Tweede bladzijde"));
    if (naEerstePagina)
        naEerstePagina();
    c.EndDoc();
}

QStringList Namen(const QString& map)
{
    return QDir(map).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The run is killed at its two points: after its first page is drawn (1), and with the whole
// file written and not yet in place (2).
TEST(PdfFile, AKilledRunLeavesTheEarlierFileAndItsTemporaryFileGoesAtTheNextPrint)
{
    QTemporaryDir dir;
    const QString doel = dir.filePath(QStringLiteral("overzicht.pdf"));
    const QString ander = dir.filePath(QStringLiteral("ander.pdf"));
    schrijfBestand(doel, "de vorige afdruk");
    DoodBijElkPunt(2, [&](Doodpunt& punt) { Druk(doel, [&] { punt(); }, [&] { punt(); }); }, [&](int) {
        EXPECT_EQ(leesBestand(doel), "de vorige afdruk");
        EXPECT_EQ(Namen(dir.path()).size(), 2) << Namen(dir.path()).join(u' ').toStdString();

        // The next print, of another file in the folder, clears what the killed run left.
        Druk(ander);
        EXPECT_EQ(Namen(dir.path()), (QStringList{QStringLiteral("ander.pdf"), QStringLiteral("overzicht.pdf")}));
        EXPECT_TRUE(leesBestand(ander).startsWith("%PDF"));
        EXPECT_EQ(leesBestand(doel), "de vorige afdruk");
        QFile::remove(ander);
    });
}

// A run that lives keeps its temporary file: a print that starts beside it leaves it alone, and
// both files come whole into place.
TEST(PdfFile, TwoRunsInOneFolderLeaveEachOthersFilesAlone)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.pdf"));
    const QString b = dir.filePath(QStringLiteral("b.pdf"));
    schrijfBestand(a, "oud");
    Druk(a, [&] { Druk(b); });
    EXPECT_EQ(Namen(dir.path()), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}));
    EXPECT_TRUE(leesBestand(a).startsWith("%PDF"));
    EXPECT_TRUE(leesBestand(b).startsWith("%PDF"));
}

} // namespace
} // namespace tv::test
