// The invoicing report: the invoice history invoice by invoice, by invoice number or by
// relation number, the whole history or a range of numbers; extended (every line with its
// amounts, the subtotal, the VAT lines and the invoice amount) or compressed (one line per
// invoice beside its relation block), and a last page with the totals of the run.
#pragma once

#include "common/Veldregels.h"
#include "invoicing/FaktuurSommen.h"
#include "printing/Report.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv::db { class Query; }
namespace tv::printing { class PrintService; }

namespace tv::invoicing {

enum VerslagVolgorde { VerslagOpFactuurnummer = 0, VerslagOpRelatienummer = 1 };
enum VerslagSoort { VerslagUitgebreid = 0, VerslagGecomprimeerd = 1 };

// The choices of the screen.
struct VerslagSelectie {
    int volgorde = VerslagOpFactuurnummer;
    int soort = VerslagGecomprimeerd;
    bool integraal = false; // "Integraal overzicht:"
    bool selectie = false;  // "Selectie vanaf:"
    QString van, tm;        // the range as typed
};

inline const QString GeenVerslagKeuzeMelding =
    QStringLiteral("U dient nog een keuze te maken tussen 'integraal overzicht' of een 'selectie'.");
inline const QString VerslagSelectieMelding = QStringLiteral("U dient de selectie nog te bepalen...");

// Before the print dialog: a choice between the whole history and a range, and a range of
// two whole numbers.
std::optional<common::Weigering> ControleerVerslagSelectie(const VerslagSelectie& sel);

// The layout name the print dialog offers for the kind.
QString VerslagLayout(int soort);

// One invoice of the report: its lines in the order they were stored, and its relation's
// block (a relation that is gone leaves the name and address empty).
struct VerslagFaktuur {
    QString relnr;
    std::int64_t faktuurnr = 0;
    QString faktuurdatum; // "yyyymmdd"
    bool relatieGevonden = false;
    QString naam, adres, postcode; // as the block prints them
    std::vector<FaktuurHistorieRegel> regels;
};

// The invoices of the selection, one by one, from one ordered query over the history with the
// relation's first row joined: by invoice number, or by relation and invoice number. By relation
// the range compares the relation number as a number.
class VerslagFakturen {
public:
    VerslagFakturen(Session& s, const VerslagSelectie& sel);
    ~VerslagFakturen();
    std::optional<VerslagFaktuur> volgende();
    // The share of the history read so far, 0 to 100.
    int procent() const;

private:
    std::unique_ptr<db::Query> q_;
    bool heeftRij_ = false;
    std::int64_t gelezen_ = 0, totaal_ = 0;
};

// Draws the report on p's output (the page heading first, the totals page last).
void PrintFaktureringsverslag(printing::PrintService& p, Session& s, const VerslagSelectie& sel, const BtwTabel& btw,
                              bool btwOptie);

class FaktureringsVerslagRapport : public printing::Report {
public:
    explicit FaktureringsVerslagRapport(Session& s) : s_(s) {}
    QString reportKey() const override { return QStringLiteral("printenfaktureringsverslag"); }
    QStringList layouts() const override { return {VerslagLayout(selectie ? selectie().soort : -1)}; }
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    std::function<VerslagSelectie()> selectie;
    BtwTabel btw;
    bool btwOptie = false;

private:
    Session& s_;
};

} // namespace tv::invoicing
