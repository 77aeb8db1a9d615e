// Posting a matched bank statement as one document of the chosen financial journal: one
// mutation on the journal's bank account for the statement's net amount, one per line on the
// line's account, the balances, and every line that names an open invoice of its relation
// settled on that invoice, in the file's own order and never beyond what is open of it (money
// back, a return, takes back at most what was paid); what the invoice cannot take goes on the
// suspense account. Every check runs before the first write, and everything is written
// in one transaction: a refusal or a failure leaves every table as it was.
#pragma once

#include "banking/Afschriftregel.h"
#include "banking/Verrekening.h"
#include "entry/posting.h"

#include <QtCore/QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tv::common { class Session; }

namespace tv::banking {

// The descriptions of a line joined by "/", each trimmed and the empty ones left out, cut to
// 30 characters.
QString MaakMutatieOmschrijving(const QString& oms1, const QString& oms2, const QString& oms3);

// What the statement window gives the posting.
struct Boekingsinvoer {
    QString periode;    // "Boekingsperiode:" as typed
    QString datum;      // "Boekingsdatum:" in display form
    QString boekstukNr; // "Boekstuknr.:"
    int dagboekKode = -1; // the chosen journal's DagboekKode
    std::vector<Afschriftregel> regels; // the list, in list order
    // The treasurer agreed to post the lines the bank reissued with another amount.
    bool gewijzigdBevestigd = false;
};

// How a bank posting (a statement or the Interpay file) ended.
struct Bankboeking {
    enum class Status {
        Geboekt,
        Geweigerd, // a check refused: nothing written
        Mislukt,   // an unexpected failure: rolled back
    };
    Status status = Status::Geboekt;
    QString melding;
    int mutaties = 0;
};

struct Telebankboeking : Bankboeking {
    // Where the focus goes after a refusal: the booking field's Usertext index, or -1 for the
    // statement list.
    int focus = -1;
    // After the posting: the rows whose relation exists but whose invoice is not open.
    std::vector<int> nietVerrekend;
    // The lines of which the open item took a part or nothing: the rest went on the suspense
    // account.
    std::vector<Uitzoekrest> resten;
};

// "De telebankmutaties zijn met succes geboekt.", and the lines of which the rest went on the
// suspense account, each named with its relation and invoice.
QString TelebankGeboektTekst(const common::Session& s, const Telebankboeking& b);

// The refusals of the booking fields, in order; nothing when they pass.
std::optional<Telebankboeking> ControleerBoekingsvelden(const Boekingsinvoer& invoer);

// The statement posted (the booking fields checked first).
Telebankboeking BoekTelebankregels(common::Session& s, const Boekingsinvoer& invoer);

// ---- shared with the Interpay posting

// The ledger rows of one bank posting while they are built, each dated and numbered as the
// document (no cost centre, no VAT): the lines' rows in list order with their net amount, and
// at the end the bank account's one row before them. The statements and the Interpay file
// both post through it.
class Bankregels {
public:
    struct Document {
        QString boekjaar;
        int periode = 0;
        int dagboekKode = -1;
        QString boekstukNr;
        QString datum; // "yyyymmdd"
    };
    Bankregels(db::Database& d, Document doc) : d_(d), doc_(std::move(doc)) {}

    // Whether an account stands in the chart, each account sought once: a file names few
    // accounts.
    bool bestaat(const QString& reknr);
    // A line's row on `reknr`: `bedrag` on side `zijde` ("D" or "C") with its description;
    // the caller adds the relation it settles.
    entry::GrootboekMutatie& regel(const QString& reknr, const QString& zijde, Currency bedrag,
                                   const QString& omschrijving);
    // The lines' credits less their debits.
    Currency netto() const { return netto_; }
    // The lines' credits, their debits or their net passed the largest amount the program
    // keeps: nothing may be posted.
    bool teGroot() const { return teGroot_; }
    // The bank account's row for `bedrag` (debit, credit when it is below 0), then the lines'
    // rows, into `mutaties`.
    void sluitAf(std::vector<entry::GrootboekMutatie>& mutaties, const QString& bankReknr,
                 const QString& omschrijving, Currency bedrag);

private:
    entry::GrootboekMutatie mutatie(const QString& reknr) const;

    db::Database& d_;
    Document doc_;
    std::map<QString, bool> gezien_;
    std::vector<entry::GrootboekMutatie> regels_;
    Currency netto_, somC_, somD_;
    bool teGroot_ = false;
};

// The account of journal `kode` that a bank posting books its total on, into `reknr`; the
// refusal text when the journal is missing or its account is not in the chart, else empty.
QString DagboekBankrekening(db::Database& d, int kode, QString& reknr);

// "5 jan 2012" as "20120105", or "" when it is no real date.
QString BoekingsdatumOpslag(const QString& tekst);
// The refusals of a line (`regel` its place in the list, from 1).
QString RegelZonderRekening(int regel, const QString& reknr);
QString RegelZonderZijde(int regel);
inline const QString DagboekrekeningOntbreekt =
    QStringLiteral("De grootboekrekening van het gekozen dagboek ontbreekt in het rekeningschema.");
inline const QString GeenPeriodeMelding = QStringLiteral("Er is nog geen boekingsperiode ingegeven.");
inline const QString GeenBoekstuknummerMelding = QStringLiteral("Er is nog geen boekstuknummer ingegeven.");
inline const QString OnjuisteBoekingsdatumMelding = QStringLiteral("De boekingsdatum is onjuist.");
inline const QString TeGrootTotaalBoekingMelding =
    QStringLiteral("Het totaal van de regels is groter dan het grootste bedrag dat het programma kan boeken; er is niets geboekt.");

// The closing sentence of every refusal and failure of the posting.
inline const QString NietsGeboektTekst = QStringLiteral("Er is niets geboekt.");
inline const QString TelebankGeboektMelding = QStringLiteral("De telebankmutaties zijn met succes geboekt.");
inline const QString TelebankMutatieOmschrijving = QStringLiteral("mutatieboeking telebankieren");

} // namespace tv::banking
