// The posted mutations of one journal: reading them for the journal's mutation list, the
// texts of its cells, the debit and credit totals, and the printed overview.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

namespace tv::printing { class PrintService; }
namespace tv::common { class Session; }

namespace tv::ledger {

using common::Session;
using printing::PrintService;

// The eight columns of the list, in their order.
enum DagboekMutatieKolom : int {
    KolGrootboeknr = 0,
    KolKostenplaats,
    KolRekening,
    KolBoekstuknr,
    KolBoekingsdatum,
    KolOmschrijving,
    KolBedrag,
    KolDC,
    AantalDagboekMutatieKolommen
};

// The list's columns; dates and amounts sort by their stored values, shown right-aligned in
// at least 15 characters.
std::vector<common::LijstKolom> DagboekMutatieKolommen();

// One run: the listed mutations as typed values (formatted only when shown or printed), each
// row tagged with its document number, and the totals.
struct DagboekMutatieOverzicht {
    std::vector<common::LijstRij> regels;
    Currency totaalDebet;
    Currency totaalCredit;
    // Whether a debit ("D") or credit ("C") row was listed; a total box stays empty otherwise.
    bool heeftDebet = false;
    bool heeftCredit = false;
};

// The cost-centre cell: "00" for -1 or none, else the number as it is.
QString KostenplaatsTekst(bool leeg, int kostenplaats);


// The posted mutations of the journal whose code has the numeric value of `dagboekKode`
// (a text that is no whole number selects nothing), in booking-date order, with the
// account names and the totals of this run. `voortgang` (may be empty) hears the percentage
// read every few hundred rows.
DagboekMutatieOverzicht LeesDagboekMutaties(Session& s, const QString& dagboekKode,
                                            const std::function<void(int procent)>& voortgang = {});

// The report "Overzicht dagboekspecificatie": the rows of the list in the order it shows them
// (each formatted when it is printed), then the totals.
struct DagboekSpecificatieAfdruk {
    QString dagboekOmschrijving;
    const common::RapportLijstModel* lijst = nullptr;
    Currency totaalDebet;
    Currency totaalCredit;
};
void DrukDagboekSpecificatie(PrintService& p, const DagboekSpecificatieAfdruk& a);

} // namespace tv::ledger
