// The print of the invoice history overview: the screen's list refilled and drawn row by row
// in the list's order (a list sorted by a head click prints in that order), compressed as one
// line per invoiced line, extended as blocks per relation, invoice or article for the first
// three sort orders and as two-line rows for the others. The kind "Kopie-faktuur" prints
// copies of the invoices of the range instead.
#pragma once

#include "invoicing/FaktuurHistorieOverzicht.h"
#include "printing/Report.h"

#include <functional>
#include <optional>

namespace tv::common { class RapportLijstModel; }
namespace tv::printing { class PrintService; }

namespace tv::invoicing {

// "Overzicht faktuurhistorie - (relatienummer -  uitgebreid overzicht)".
QString HistorieRapportTitel(const QString& volgordeTekst, const QString& soortTekst);

// Draws the list's rows as the report of the kind and sort order (the titles and cells as
// the list holds them); the page heading first.
void PrintHistorieLijst(printing::PrintService& p, const common::RapportLijstModel& lijst, int soort, int volgorde,
                        const QString& titel);

// What "&Uitvoeren" of the kind "Kopie-faktuur" tells before it prints: a range that is not
// given, or one without invoices; nothing when there is something to copy.
std::optional<QString> KopieSelectieMelding(Session& s, const HistorieSelectie& sel);

// The copies of the invoices of the range of `sel` (every invoice number from the first one
// at or above the from-number up to the to-number), one after the other.
struct BtwTabel;
void PrintKopieFakturen(printing::PrintService& p, Session& s, const HistorieSelectie& sel, const BtwTabel& btw,
                        bool btwOptie);

class FaktuurHistorieRapport : public printing::Report {
public:
    FaktuurHistorieRapport(Session& s, common::RapportLijstModel& lijst) : s_(s), lijst_(lijst) {}

    QString reportKey() const override { return QStringLiteral("overzichtfaktuurhistorie"); }
    QStringList layouts() const override;
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // What the screen supplies.
    std::function<QString()> soortTekst, volgordeTekst;
    std::function<int()> soort, volgorde;
    std::function<void()> vul;                          // the list refilled for the print
    std::function<void(printing::PrintService&)> kopieen; // the copy invoices

private:
    Session& s_;
    common::RapportLijstModel& lijst_;
};

} // namespace tv::invoicing
