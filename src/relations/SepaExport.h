// The SEPA export of the payment advice and the direct-debit selection: the items of the
// selection completed from their relations (IBAN, BIC, mandate), the relations the file
// cannot carry named before anything is written, and the file "SEPA-<soort>-<datum>.xml" put
// in its folder together with the marks of its items and the first collections of their
// mandates moved on to RCUR, as one outcome (BetaalbestandPlaatsen.h).
#pragma once

#include "relations/ClieOp03.h"
#include "relations/Sepa.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::relations {

struct Selectiepost;

// One item of the file with its open item's row and whether it is its mandate's first.
struct SepaExportPost {
    SepaPost post;
    std::int64_t rowid = 0;
    bool eerste = false; // sequence type FRST: the mandate moves on to RCUR once exported
};

// The selection as the file takes it: the items it can carry, and one line per item it
// cannot ("<relnr> - <naam>: geen IBAN" / ": geen machtiging").
struct SepaVoorbereiding {
    std::vector<SepaExportPost> posten;
    QStringList ontbrekend;
};

// `datum` is the requested date "yyyymmdd"; a payment is made on its due date when that is
// later. `omschrijving` follows the invoice number in the remittance text of a collection
// (a payment carries its payment reference there).
SepaVoorbereiding BereidSepaVoor(db::Database& db, SepaSoort soort, const std::vector<Selectiepost>& posten,
                                 const QString& datum, const QString& omschrijving);

// The refusal of the batch's settings, before anything is written: the own account must be
// an IBAN, the own BIC (when given) a BIC, the creditor identifier right for a collection, the
// date not in the past for a payment and at least one working day ahead for a collection.
std::optional<common::Weigering> ControleerSepa(SepaSoort soort, const SepaOpdrachtgever& van, const QString& datum,
                                                const QDate& vandaag);

// The message naming what the file cannot carry, asking whether to leave it out.
QString SepaOntbrekendVraag(const QStringList& ontbrekend);

// The proposed file name: "SEPA-overboekingen-<yyyymmdd>.xml" or "SEPA-incasso-<yyyymmdd>.xml".
QString SepaBestandsnaam(SepaSoort soort, const QDate& datum);

// Writes the file of the prepared items to `map` as `naam` and marks them; `vervangen` is asked
// when a file of that name is there already (false: nothing done).
ClieopUitslag ExporteerSepa(db::Database& db, SepaSoort soort, const SepaOpdrachtgever& van,
                            const std::vector<SepaExportPost>& posten, const QString& map, const QString& naam,
                            const QDateTime& nu, const std::function<bool(const QStringList& namen)>& vervangen,
                            const std::function<void(const QString& stap)>& stap = {});

inline const QString SepaGeluktMelding = QStringLiteral("Het SEPA-bestand is met succes aangemaakt.");
inline const QString SepaGeenPostenMelding = QStringLiteral("Er zijn geen posten om in het SEPA-bestand op te nemen.");
inline const QString SepaMisluktMelding = QStringLiteral("Er is een fout opgetreden tijdens het maken van het SEPA-bestand.");

} // namespace tv::relations
