// The rules of the relation report screen frmRelatiesOverzicht ("Overzicht van
// relatiegegevens") and of its print run: the selection as the controls hold it, the checks of
// both buttons, the hand-over to DialoogVelden, the layouts offered, the walk over the selected
// relations in the chosen order, and the figures the layouts print (the statistics with their
// ageing classes, the acceptgiro amount, the master card's counts).
#pragma once

#include "common/Veldregels.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Currency.h"
#include "platform/db/Value.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// The lists of the screen, position 0 first.
const QStringList& RelatiesoortTeksten();   // "Debiteuren", "Crediteuren"
const QStringList& OverzichtSoortTeksten(); // the five report kinds
const QStringList& OverzichtVolgordeTeksten(); // the six sort orders
const QStringList& OverzichtUitvoerTeksten(); // "Printer", "Beeldscherm", ".CSV-bestand"

inline constexpr int SoortStatistiek = 4;        // the report kind "Statistiek"
inline constexpr int UitvoerPrinter = 0, UitvoerBeeldscherm = 1, UitvoerCsv = 2;

// The layouts of the print run by their number in the print dialog.
enum OverzichtLayout : int {
    LayoutAlgemeen = 1,
    LayoutSaldolijst,
    LayoutOuderdomslijst,
    LayoutOmzetlijst,
    LayoutStatistiek,
    LayoutEtiketten,
    LayoutStamkaart,
    LayoutStamkaartFinancieel,
    LayoutStamkaartHistorie,
    LayoutAcceptgiroPerFaktuur,
    LayoutAcceptgiroTotaal,
};
// The names the print dialog offers: eleven for debtors, the first nine otherwise.
QStringList OverzichtLayouts(int relatiesoort);

// The five code filters, in the order the run tests them.
enum CodeFilterSoort { FilterRelatiegroep, FilterMailkode, FilterRayonkode, FilterVertkode, FilterBetaalwijze };
// The code-list file of each filter.
const std::array<QString, 5>& CodeFilterBestanden();

struct CodeFilter {
    bool aan = false;
    int positie = -1; // in its list
    int code = -1;    // the code kept with the chosen entry
    QString tekst;    // the chosen entry's text
};

// The selection as the controls hold it; positions are -1 when nothing is chosen.
struct OverzichtSelectie {
    int soort = -1;
    int overzicht = -1;
    int volgorde = -1;
    int uitvoer = -1;
    bool bereik = false;
    QString van, tot; // as typed
    std::array<CodeFilter, 5> codes{};

    // "debiteuren" / "crediteuren", "" when no kind is chosen.
    QString soortTekst() const;
};

// The four checks of "&Uitvoeren" and the three of the print run, in their order.
std::optional<common::Weigering> ControleerUitvoeren(const OverzichtSelectie& sel);
std::optional<common::Weigering> ControleerAfdrukken(const OverzichtSelectie& sel);

// Entries 0 to 50 emptied, then 0 to 16 and 20 filled from the selection.
void VulDialoogVelden(std::array<QString, 100>& velden, const OverzichtSelectie& sel);

// What the range boxes take when the range is switched on under this sort order: nothing
// for the bank and giro orders and for no order (the boxes keep what they had).
struct OverzichtBereikInvoer {
    QString filter;
    int maxLengte = 0;
};
std::optional<OverzichtBereikInvoer> BereikInvoerVoorVolgorde(int volgorde, int positiesRelnr);

// The range rule of the print run by sort order: the number through InBereik, the others by
// the head of the field as long as the trimmed from-text.
bool InOverzichtBereik(const Session& s, const tabellen::RelatieRij& r, int volgorde, const QString& van,
                       const QString& tot);
// The code filters that are on all hold.
bool PastCodeFilters(const tabellen::RelatieRij& r, const OverzichtSelectie& sel);

// The selected relations of a run in the order of the sort order (equal keys in the order
// they were added): the kind and the layout's amount condition (layouts 2, 3 and 5 a balance
// not 0, layout 4 a turnover or profit not 0), and the code filters, in one query read in
// pages; the range in C++. Layout 5 takes neither range nor codes. `bijRelatie` is called
// after each page's statement is finished; `voortgang` gets the percentage of the walk.
void RelatieSelectie(const Session& s, db::Database& db, const OverzichtSelectie& sel, int layout,
                     const std::function<void(const tabellen::RelatieRij&)>& bijRelatie,
                     const std::function<void(int)>& voortgang = {});

// The rows of RelatieGegevens that satisfy `waar` (its values bound from `param`) in the order
// of the sort order's column (no order: the name), equal keys in the order they were added:
// read in pages of 1000 by a keyset on the column's own index, each page's statement finished
// before `bijRelatie` sees its rows, so no read lock is held across a caller's pump.
// `voortgang` gets the percentage of the walk.
void WandelRelaties(db::Database& db, const QString& waar, const std::vector<db::Value>& param, int volgorde,
                    const std::function<void(const tabellen::RelatieRij&)>& bijRelatie,
                    const std::function<void(int)>& voortgang = {});

// The age of an open item in days from its invoice date: to `vandaag` while an amount is
// still open (a part-paid item too), to its payment date when it is settled and one is
// recorded. An item whose date is no date ends the run (it throws).
std::int64_t PostOuderdom(const tabellen::OpenstaandePostRij& post, const QDate& vandaag);
// The ageing class 1 to 4: below limit 1, 2, 3, or none of them.
int OuderdomKlasse(std::int64_t ouderdom, const std::array<int, 3>& grens);

// The statistics of layout 5 over one run.
struct TelStatistiek {
    std::int64_t AantalMetSaldo = 0;
    Currency TotaalSaldo;
    std::int64_t AantalFacturen = 0;
    std::array<Currency, 4> OuderdomBedrag{};
    std::array<std::int64_t, 4> OuderdomAantal{};
    std::array<std::int64_t, 4> OuderdomDagen{};
    std::array<int, 3> OuderdomGrens{};
    std::int64_t PostOuderdom = 0; // of the row counted last

    // One relation with a balance and its open items (all of them, settled ones too).
    void tel(const tabellen::RelatieRij& r, const std::vector<tabellen::OpenstaandePostRij>& posten,
             const QDate& vandaag);
};

// A share as the statistics print it: the fraction rounded to four decimals, as a percentage
// with two decimals (the page puts " %" behind it); "n.v.t." when the divisor is 0.
QString StatistiekPercentage(const Session& s, std::optional<double> quotient);

// The amount of an acceptgiro as euros and cents: the amount text without thousands
// separators, split at the decimal separator ("-1234" and "50").
std::pair<QString, QString> AcceptgiroBedrag(const Session& s, Currency bedrag);

// The invoice counts of a master card by year: an invoice whose date begins with last year's
// number counts in the last year, every other in this year.
struct StamkaartTelling {
    std::int64_t aantalDitJaar = 0, aantalVorigJaar = 0;
    Currency totaalDitJaar, totaalVorigJaar;
};
StamkaartTelling TelStamkaartFakturen(const std::vector<tabellen::OpenstaandePostRij>& posten, const QString& vorigJaar);
// The average invoice amount: 0 without invoices, rounded through its amount text.
Currency GemiddeldFactuurbedrag(const Session& s, Currency totaal, std::int64_t aantal);
// The margin of a year (profit as a percentage of turnover, two decimals): "0,00" at 0/0,
// "n.v.t." for a profit without turnover.
QString StamkaartMarge(const Session& s, Currency winst, Currency omzet);

} // namespace tv::relations
