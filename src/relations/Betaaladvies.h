// The rules of the payment advice frmBetaaladvies, and what the direct-debit selection
// frmRelatiesIncasso shares with it: the payment methods of "betkd.dat", the selected open
// items (each with its stored values and its row's identity), the columns and cells of the
// list, the due date, the totals and the enabled state after a recount. The selection is one
// ordered query over the relations and their open items; the range and the due-date limit
// are tested on each item as the screen's rules give them.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"
#include "relations/ClieOp03.h"
#include "relations/Herinneringen.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// ---- payment methods

// An entry of the payment-method list: the record's trimmed text and its number, which is
// what a relation's BETAALWIJZE holds.
struct Betaalwijze {
    int code = 0;
    QString tekst;
};
// The records 1 to 99 of "betkd.dat" that are in use, in record order; with `alleenIncasso`
// only those whose text holds "INCASSO" in any case. A missing file gives none (and is not
// made). Throws common::CodeLijstFout for a file that cannot be read.
std::vector<Betaalwijze> LeesBetaalwijzen(const Session& s, bool alleenIncasso);

// ---- the selected open items

// One listed open item with the values it was listed with.
struct Selectiepost {
    std::int64_t rowid = 0;   // the open item's row in OpenstaandePosten
    QString relnr;            // as stored
    QString naam;             // bedrijfsnaam in display form
    QString adres;            // street in display form, a blank, the house number
    QString plaats;           // the postcode formatted, a blank, the town
    QString rekening;         // BankNr when it is not blank, else PostbankNr; trimmed
    QString faktuurnr;        // as stored
    QString faktuurdatum;     // as stored ("yyyymmdd")
    QString vervaldatum;      // "yyyymmdd"; "" when the invoice date is no date
    Currency bedrag;          // Faktuurbedrag - bedragbetaald
    std::optional<int> dagen; // from the invoice date to the day of the run
    std::optional<QString> betalingskenmerk; // nothing when the field is empty (Null)
};

// The selection of a run: its items in list order and the total as shown after the run (each
// item's amount rounded to cents).
struct Selectie {
    std::vector<Selectiepost> posten;
    Currency totaal;
};

// The sort order of the run: "Alfabetisch" (entry 0) or "Relatienummer" (entry 1).
const QStringList& BetaalSorteervolgordeTeksten();

// What the payment advice's selection fields hold at "&Uitvoeren".
struct BetaaladviesCriteria {
    Sorteervolgorde volgorde = Sorteervolgorde::Alfabetisch;
    std::vector<int> betaalwijzen; // the codes chosen
    bool bereik = false;           // "Selectie vanaf:"
    QString van, tot;
    QString vervaldatum; // the limit "yyyymmdd"; "" for none
};

// Called after each item a run lists, with the count so far (a window pumps its events).
using SelectieVoortgang = std::function<void(std::int64_t aantal)>;

// The creditors of the chosen methods with an account and a balance, in the order of the
// sort order's index, with each of their items that is open (above 0), not yet exported and
// due on or before the limit. Fills `uit` as it reads, so that after a database error (which
// it throws) `uit` holds what was read.
void SelecteerBetaaladvies(db::Database& db, const BetaaladviesCriteria& c, const QDate& vandaag, Selectie& uit,
                           const SelectieVoortgang& voortgang = {});

// The items of one kind of relation (0 debtors, 1 creditors) that a selection looks at: the
// relations of the chosen methods with an account and a balance, their open and unexported
// items, in the order of the sort order's index. `bijPost` receives each with the relation's
// stored name (the range compares it) and returns whether the item is listed.
struct SelectieRelatie {
    QString relnr, bedrijfsnaam;
};
void LeesSelectieposten(db::Database& db, int relsoort, const std::vector<int>& betaalwijzen, Sorteervolgorde volgorde,
                        const QDate& vandaag, const std::function<void(const SelectieRelatie&, Selectiepost&&)>& bijPost);

// Adds a listed item to the selection: its amount rounded to cents to the total, and reports
// the count.
void NeemOp(Selectie& uit, Selectiepost&& p, const SelectieVoortgang& voortgang);

// The due date: the invoice date plus the payment term, "" when the invoice date is no date.
QString Vervaldatum(const QString& faktuurdatum, int betaalDagen);

// ---- the list

// The columns of both lists: the payment advice's eleven, the direct debit's ten.
enum SelectieKolom { SKolRelnr, SKolNaam, SKolAdres, SKolPlaats, SKolRekening, SKolFaktuurnr, SKolFaktuurdatum,
                     SKolVervaldatum, SKolBedrag, SKolDagen, SKolKenmerk };
std::vector<common::LijstKolom> SelectieKolommen(ClieopSoort soort);
// The row of an item: its cells (padded to their columns' widths, never cut), its check box
// unchecked, its id the open item's row.
common::LijstRij SelectieRij(const Selectiepost& p);

// The total of the checked rows of the list, from their stored amounts rounded to cents.
Currency SelectieTotaal(const common::RapportLijstModel& lijst);

// What a recount enables, as the payment advice decides it: print and export with a
// selection total that is not 0, else print only when the list has rows. A locked screen
// changes nothing (nothing when locked).
struct KnoppenNaTelling {
    bool printen = false;
    bool exporteren = false;
};
std::optional<KnoppenNaTelling> BetaaladviesKnoppen(Currency selectieTotaal, int rijen, bool vergrendeld);

// The message of a run without a payment method chosen.
inline const QString GeenBetaalwijzeMelding =
    QStringLiteral("U heeft nog geen betaalwijze aangegeven, selecteer eerst een betaalwijze.");
inline const QString GeenSorteervolgordeMelding = QStringLiteral("U dient het soort overzicht nog te bepalen...");

// The export item of a listed item.
ClieopPost ExportPost(const Selectiepost& p);

} // namespace tv::relations
