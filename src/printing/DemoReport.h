// A small report of numbered rows used by the tests to exercise the whole print path:
// heading, column headings, shaded rows, right-aligned amounts, cut texts and page breaks.
// No screen offers it.
#pragma once

#include "printing/Report.h"

#include <functional>

namespace tv::printing {

using common::Session;

class DemoReport : public Report {
public:
    explicit DemoReport(int paginas = 1) : paginas(paginas) {}

    QString reportKey() const override { return QStringLiteral("demo"); }
    QStringList layouts() const override { return eigenLayouts; }
    bool voorafControle(Session& s, QWidget* parent) override;
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    int paginas;
    QStringList eigenLayouts{QStringLiteral("Demo-overzicht"), QStringLiteral("Demo-overzicht (Landscape)")};
    // A pre-check: when set and returning false, the dialog is not shown.
    std::function<bool(Session&, QWidget*)> controle;

    struct Aanroep {
        int iMethod;
        int numCopies;
        bool preview;
        int orientatie;
    };
    std::vector<Aanroep> aanroepen;
    // The pages the last run began drawing.
    int getekend = 0;
};

} // namespace tv::printing
