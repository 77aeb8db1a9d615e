// Contribution claims: one amount charged to every relation of a relation group in one run.
// Each relation of the group, in relation-number order, gets an open item with the next
// invoice number and its balance and this year's turnover raised; the total is booked as one
// entry of two mutations (debit on the sales journal's own account, credit on the chosen
// revenue account) and the administration's last invoice number moves to the run's last.
//
// The run is one posting of the engine: the claims are written in its build step, inside the
// transaction and under the write lock, so the last invoice number is read as the invoicing
// run takes it, and a refusal or a failure leaves every table as it was.
//
// What the write-off of the claims shares with them (the sales journals, the profit-and-loss
// accounts, the account of a chosen entry and the two mutations) lives here too.
#pragma once

#include "common/Veldregels.h"
#include "entry/posting.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }
namespace tv::tabellen { struct DagboekRij; }

namespace tv::members {

using common::Session;

// ---- the lists of both screens

// The journals both screens book in: a description that begins with "ver" in any case and an
// own account whose numeric value is not 0, in code order.
// What the screen needs before anything can be entered, said when it opens with it missing:
// the relations to claim from, the chart for the revenue account and the journals; nothing
// when all are there.
std::optional<QString> ContributiesOntbrekenTekst(bool relaties, bool rekeningen, bool dagboeken);

std::vector<tabellen::DagboekRij> Verkoopdagboeken(db::Database& d);
// Said when no journal qualifies, so the empty list says what it needs.
inline const QString GeenVerkoopdagboekTekst =
    QStringLiteral("Er is geen verkoopdagboek om in te boeken. De lijst \"Dagboek:\" toont de dagboeken waarvan de "
                   "omschrijving met \"Ver\" begint (zoals \"Verkoop\") en die een eigen grootboekrekening hebben; "
                   "pas zo nodig een dagboek aan in \"Dagboekgegevens\".");
// What the empty list itself shows.
inline const QString GeenVerkoopdagboekLijsttekst = QStringLiteral("geen dagboek dat met \"Ver\" begint");
QString DagboekKeuzeTekst(const tabellen::DagboekRij& d); // "5 - Verkoop contributies"

// The profit-and-loss accounts that are no subtotal line, in account order: "8100 - Contributies".
std::vector<QString> ResultaatrekeningKeuzes(db::Database& d);

// The account number of a chosen account entry: its text before the first blank; nothing when
// it holds no blank or begins with one.
std::optional<QString> RekeningnrVanKeuze(const QString& tekst);
inline const QString RekeningnrOnbekendMelding = QStringLiteral("Het rekeningnummer kon niet bepaald worden.");

// ---- the fields

// The fields of the claims screen by name; the value is the field's number (Usertext(n)).
enum class ContributieVeld {
    Periode = 0,
    BoekstukNr = 1,
    Boekingsdatum = 2,
    Faktuurnummer = 3,
    Faktuurdatum = 4,
    Bedrag = 5,
    Omschrijving = 6,
};

inline const QString IncompleteDatumMelding = QStringLiteral("Incomplete datum ingegeven!");

// A date field left with `tekst` (its digits while being edited): the display form of the
// accepted date, "" for an empty field (when `leegMag`), or the refusal (error icon, the
// product name as title): a text of another length than 8, or no date.
struct DatumOordeel {
    QString getoond;
    std::optional<common::Weigering> weigering;
};
DatumOordeel KeurDatumveld(const Session& s, const QString& tekst, bool leegMag = true);

// The stored form "yyyymmdd" of a date field's display text.
QString OpgeslagenDatum(const QString& getoond);

inline const QString StartwaardeGebruiktMelding =
    QStringLiteral("De startwaarde van het intern factuurnummer is waarschijnlijk al gebruikt - s.v.p. aanpassen!");
inline const QString OmschrijvingOntbreektMelding =
    QStringLiteral("De journaalpostomschrijving is niet ingevoerd - opnieuw svp");
// True when the typed start number (an empty text counts as 0) is above the last invoice
// number handed out.
bool StartnummerVrij(const QString& startnummer, const QString& FAKTNR);
// What leaving the start number and the description says, though the focus goes on: the
// start number already handed out (the field is then emptied), the description left empty
// (information icon, the product name as title).
std::optional<common::Weigering> KeurStartnummer(const QString& startnummer, const QString& FAKTNR);
std::optional<common::Weigering> KeurOmschrijving(const QString& omschrijving);

// The values the check chain tests, as the screen holds them.
struct ContributieVelden {
    QString dagboek, rekening; // the chosen entries' texts ("" when none)
    QString periode, boekstukNr, boekingsdatum, faktuurnummer, faktuurdatum, bedrag, omschrijving;
    bool groepGekozen = false;
};
// The chain run on leaving the relation-group list: the first empty field's message
// (information icon, the product name as title, `veld` the field's place in the chain 1-10),
// or nothing when all are filled.
std::optional<common::Weigering> ControleerContributieVelden(const ContributieVelden& v);

// ---- the two mutations

// What both mutations of a claims run or a write-off share.
struct EigenBoekingKop {
    int dagboekKode = 0;
    int periode = 0;
    QString boekstukNr;
    QString boekingsDatum; // "yyyymmdd"
    QString omschrijving;
    QString boekjaar;
};
// One mutation of such an entry: no cost centre, no VAT code, marked as a sub-administration
// booking, the amount also as its amount excluding VAT, and the stored keys.
entry::GrootboekMutatie EigenMutatie(const EigenBoekingKop& kop, const QString& reknr, const QString& dc, Currency bedrag);

// ---- the run

struct ContributieOpdracht {
    EigenBoekingKop kop;
    QString dagboekReknr; // the chosen journal's own account: the debit side
    QString opbrengstReknr;
    QString startnummer;  // as typed: the first item keeps it, the next are plain digits
    QString faktuurdatum; // "yyyymmdd"
    Currency bedrag;
    int relatiegroep = 0;
};

struct ContributieRun {
    enum class Status { Aangemaakt, StartnummerGebruikt, Geweigerd };
    Status status = Status::Aangemaakt;
    QString melding;          // of a refusal; the end message when made
    int icoon = 0;            // the message box icon of a refusal
    std::int64_t eerste = 0;  // the range the run handed out (eerste > laatste: none)
    std::int64_t laatste = 0;
    int aantal = 0;
    Currency totaal;
    QString laatsteRelnr, laatsteNaam; // the last relation claimed
    QString volgendNummer;    // what the number field shows next
    bool ok() const { return status == Status::Aangemaakt; }
};
inline const QString ContributiesAangemaaktMelding = QStringLiteral("De openstaande posten zijn aangemaakt.");

ContributieRun MaakContributies(Session& s, const ContributieOpdracht& o);

// ---- the printed overview

struct ContributieOverzichtRegel {
    QString relnr, naam, postkode, woonplaats, faktuurnr;
    Currency bedrag;
};
// The open items whose number (as a number) lies in the range, of any relation, in the order
// of the invoice number and then as added, with the stored name, postcode and town of their
// relation (empty when it is gone).
std::vector<ContributieOverzichtRegel> LeesContributieOverzicht(db::Database& d, std::int64_t eerste,
                                                                std::int64_t laatste);

} // namespace tv::members
