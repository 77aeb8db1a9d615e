// The posted mutations of one journal: reading them for the journal's mutation list, the
// texts of its cells, the debit and credit totals, and the printed overview.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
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

// One listed mutation: the cell texts as the list shows them and the stored values the
// list sorts dates and amounts by.
struct DagboekMutatieRegel {
    std::array<QString, AantalDagboekMutatieKolommen> cel;
    QString BoekstukNr;    // the row's tag: the document whose details are shown
    QString BoekingsDatum; // stored "yyyymmdd"
    Currency Bedrag;
};

struct DagboekMutatieOverzicht {
    std::vector<DagboekMutatieRegel> regels;
    Currency totaalDebet;
    Currency totaalCredit;
    // Whether a debit ("D") or credit ("C") row was listed; a total box stays empty otherwise.
    bool heeftDebet = false;
    bool heeftCredit = false;
};

// The cost-centre cell: "00" for -1 or none, else the number as it is.
QString KostenplaatsTekst(bool leeg, int kostenplaats);
// The last 15 characters of 15 blanks followed by the text.
QString RechtsIn15(const QString& tekst);

// True when the ledger holds any mutation at all.
bool HeeftGrootboekMutaties(Session& s);

// The posted mutations of the journal whose code has the numeric value of `dagboekKode`
// (a text that is no whole number selects nothing), in booking-date order, with the
// account names and the totals of this run.
DagboekMutatieOverzicht LeesDagboekMutaties(Session& s, const QString& dagboekKode);

// The report "Overzicht dagboekspecificatie": the rows in the order given, then the totals.
struct DagboekSpecificatieAfdruk {
    QString dagboekOmschrijving;
    std::vector<std::array<QString, AantalDagboekMutatieKolommen>> rijen;
    Currency totaalDebet;
    Currency totaalCredit;
};
void DrukDagboekSpecificatie(PrintService& p, const DagboekSpecificatieAfdruk& a);

} // namespace tv::ledger
