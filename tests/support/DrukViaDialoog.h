// A print through the print dialog on the real PDF printer, read back: a screen's print button
// opens the dialog, the test chooses a layout by its place in the list and prints it (or
// previews it and prints from the preview) to a PDF file, whose text and page size are read with
// pdftotext and pdfinfo.
#pragma once

#include "printing/PrintService.h"
#include "common/Overdracht.h"
#include "printing/PrinterCatalog.h"
#include "printing/frmPrintManager.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace tv::test {

struct DialoogAfdruk {
    QStringList layouts;  // the layouts the dialog offered, by name
    QString context;      // the dialog context the screen set
    bool bestand = false; // the PDF was written
    QString tekst;        // its text, laid out as on the page
    QString info;         // pdfinfo's description
    bool liggend = false; // its first page is wider than high
};

inline QString LeesPdf(const QString& programma, const QStringList& argumenten)
{
    QProcess proces;
    proces.start(programma, argumenten);
    proces.waitForFinished(30000);
    return QString::fromUtf8(proces.readAllStandardOutput());
}

// `knop` opens the dialog; the layout at `layout` (0 the first) goes to `pdf`, from the preview
// when `viaVoorbeeld`. The print service's printer list is the real one while it runs and the
// earlier one afterwards.
inline DialoogAfdruk DrukViaDialoog(printing::PrintService& p, const common::Session& s, QAbstractButton* knop, int layout,
                                    const QString& pdf, bool viaVoorbeeld = false)
{
    DialoogAfdruk uit;
    printing::PrinterCatalog& eerder = p.catalog();
    printing::QtPrinterCatalog qt;
    p.setCatalog(qt);
    const auto voorbeeld = p.toonVoorbeeld;
    if (viaVoorbeeld)
        p.toonVoorbeeld = [](printing::frmPrintPreview&) { return true; }; // printed from the preview
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        uit.context = s.overdracht.DialoogContext;
        d.show();
        for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
            uit.layouts << d.lstAfdrukken()->item(i)->text();
        d.lstAfdrukken()->setCurrentRow(layout);
        emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(layout));
        d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
        qt.pdfBestand = pdf;
        QTest::mouseClick(viaVoorbeeld ? d.cmdPrintVoorbeeld() : d.cmdPrint(), Qt::LeftButton);
    };
    QTest::mouseClick(knop, Qt::LeftButton);
    p.toonAfdrukbeheer = {};
    p.toonVoorbeeld = voorbeeld;
    p.setCatalog(eerder);
    uit.bestand = QFileInfo::exists(pdf);
    if (uit.bestand) {
        uit.tekst = LeesPdf(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        uit.info = LeesPdf(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size: *([0-9.]+) x ([0-9.]+)")).match(uit.info);
        uit.liggend = m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
    }
    return uit;
}

// `knop` opens the dialog; the layout at `layout` (0 the first) is printed on the print service's
// own printer list (a recording one in tests). Gives the layouts offered and the context set.
inline DialoogAfdruk DrukOpEigenPrinter(printing::PrintService& p, const common::Session& s, QAbstractButton* knop, int layout)
{
    DialoogAfdruk uit;
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        uit.context = s.overdracht.DialoogContext;
        for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
            uit.layouts << d.lstAfdrukken()->item(i)->text();
        d.show();
        d.lstAfdrukken()->setCurrentRow(layout);
        QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        d.reject();
    };
    QTest::mouseClick(knop, Qt::LeftButton);
    p.toonAfdrukbeheer = {};
    return uit;
}

} // namespace tv::test
