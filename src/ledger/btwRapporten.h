// The printed lists of the code-list, VAT-code and VAT-return screens, on the shared print
// output. Each report takes what it prints as values, so it never reads a screen's widgets.
#pragma once

#include "ledger/Rapportnamen.h"
#include "ledger/btwAangifte.h"
#include "printing/Rapportkop.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::ledger {

// "Overzicht <table>": the records in use of the stored file, numbered by their codes.
class OmschrijvingenRapport : public Report {
public:
    QString pad;      // the table's file
    QString tabelnaam; // "Kostenplaatsen"
    QString reportKey() const override { return QStringLiteral("onderhoudomschrijvingen"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht ") + tabelnaam}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;
};

// "Overzicht BTW coderingen": every code with its rate, kind and accounts.
class BTWCoderingRapport : public Report {
public:
    QString reportKey() const override { return QStringLiteral("btwcodering"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht BTW coderingen")}; }
    // Without any code there is nothing to print: no dialog, no page.
    bool voorafControle(Session& s, QWidget* parent) override;
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;
};

// The VAT return (layout 1) and the recapitulation of its accounts (layout 2).
class BTWAangifteRapport : public Report {
public:
    struct Regel {
        QString reknr;
        QString omschrijving;
        QString soort;   // the kind's caption as listed
        Currency bedrag; // 0 for an account without counted mutations
    };
    bool totaal = true;    // all periods
    QString vanaf, tm;     // the period boxes as typed
    BTWVakken vakken;
    std::vector<Regel> regels;

    QString reportKey() const override { return QStringLiteral("btwaangifte"); }
    QStringList layouts() const override
    {
        return {QStringLiteral("Aangifte BTW"), QStringLiteral("Recapitulatie aangifte BTW")};
    }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    printing::Rapportkop kop(int iMethod) const;
};

} // namespace tv::ledger
