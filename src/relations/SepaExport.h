// The SEPA export of the payment advice and the direct-debit selection: the items of the
// selection completed from their relations (IBAN, BIC, mandate, address) in one read, what the
// file cannot carry named before anything is written, and the file
// "SEPA-<soort>-<datum>-<n>.xml" put in its folder under a name no earlier file has, together
// with the marks of its items and the first collections of their mandates moved on to RCUR,
// as one outcome (BetaalbestandPlaatsen.h).
#pragma once

#include "relations/ClieOp03.h"
#include "relations/Sepa.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }
namespace tv::tabellen { struct UserGegevensRij; }

namespace tv::relations {

struct Selectiepost;

// One item of the file with its open item's row and whether it is its mandate's first.
struct SepaExportPost {
    SepaPost post;
    std::int64_t rowid = 0;
    bool eerste = false; // sequence type FRST: the mandate moves on to RCUR once exported
};

// The selection as the file takes it: the items it can carry; one line per item it cannot
// ("<relnr> - <naam>: geen IBAN" / ": onjuiste IBAN" / ": geen machtiging" / ...), and one
// per text the file carries otherwise than the book holds it (a name without a character of
// the SEPA set goes as the relation number).
struct SepaVoorbereiding {
    std::vector<SepaExportPost> posten;
    QStringList ontbrekend;
    QStringList aangepast;
};

// The country list "landkd.dat": each code with its text, as a relation's BedrijfsLandkode
// names it.
using SepaLanden = std::map<int, QString>;
SepaLanden LeesSepaLanden(const common::Session& s);

// `datum` is the requested date "yyyymmdd"; a payment is made on its due date when that is
// later. `omschrijving` follows the invoice number in the remittance text of a collection
// (a payment carries its payment reference there). The relations of the items are read in one
// query with the items. A counterparty outside the European Economic Area goes with its BIC
// and its postal address (street, number, postcode, town and the country of its country code,
// or of its IBAN when it has none), and is named when it lacks either.
SepaVoorbereiding BereidSepaVoor(db::Database& db, SepaSoort soort, const std::vector<Selectiepost>& posten,
                                 const QString& datum, const QString& omschrijving, const SepaLanden& landen = {});

// The ISO code of a country as a country list names it: a code of two letters as it is ("CH",
// any case) or the name of a country of the SEPA area in Dutch or English ("Zwitserland",
// "Switzerland"); "" for another text.
QString SepaLandcode(const QString& land);

// The organisation's postal address of the settings, in the country of its own IBAN.
SepaAdres EigenSepaAdres(const tabellen::UserGegevensRij& u, const QString& eigenIban);

// The refusal of the batch's settings, before anything is written: the own name must hold a
// character of the SEPA set, the own account must be an IBAN of the SEPA area, the own BIC
// (when given) a BIC, the creditor identifier right for a collection, the date not in the past
// for a payment and at least one business day (TARGET2) ahead for a collection.
std::optional<common::Weigering> ControleerSepa(SepaSoort soort, const SepaOpdrachtgever& van, const QString& datum,
                                                const QDate& vandaag);

// The refusal of the folder the file is to go to, before anything is asked or written: a folder
// must be named, be there, be a folder, and take a new file (GeenNieuwBestandIn).
std::optional<common::Weigering> ControleerSepaMap(const QString& map);

// The refusal of the items the file is to carry, before the question about those it cannot
// carry: none is left (the items left out, `ontbrekend`, then named with it), or one goes
// outside the European Economic Area while the organisation has no address of its own.
std::optional<common::Weigering> ControleerSepaPosten(const SepaOpdrachtgever& van,
                                                      const std::vector<SepaExportPost>& posten,
                                                      const QStringList& ontbrekend = {});

// What the file carries of the organisation otherwise than the batch gives it, said before the
// file is made as an item's is: its name, and its postal address when the file carries it, cut
// at the field's length ("De opdrachtgever: de naam is langer dan 70 tekens; "…" valt weg").
QStringList SepaEigenAangepast(const SepaOpdrachtgever& van);

// The message naming what the file cannot carry or carries otherwise, asking whether to go on.
QString SepaOntbrekendVraag(const SepaVoorbereiding& v);

// The first name of the day's series: "SEPA-overboekingen-<yyyymmdd>-1.xml" or
// "SEPA-incasso-<yyyymmdd>-1.xml"; the file takes the first number that no file in its folder has.
QString SepaBestandsnaam(SepaSoort soort, const QDate& datum);

// Writes the file of the prepared items to `map` under the first free name of the series that
// `naam` begins, and marks them; a file that is there is never replaced.
ClieopUitslag ExporteerSepa(db::Database& db, SepaSoort soort, const SepaOpdrachtgever& van,
                            const std::vector<SepaExportPost>& posten, const QString& map, const QString& naam,
                            const QDateTime& nu, const std::function<void(const QString& stap)>& stap = {});

// The transactions of every batch of the file, in the file's order.
std::vector<SepaBatchpost> SepaBatchpostenVan(const QByteArray& xml, SepaSoort soort);
// Kept with the marks of the file's items, inside the caller's transaction (a file that never
// reaches its folder leaves rows whose batch no statement names).
void BewaarSepaBatchposten(db::Database& db, const std::vector<SepaBatchpost>& posten);
// The transactions of the own batch with that id, in the file's order; none for an id the
// program never wrote (or a book without the table).
std::vector<SepaBatchpost> LeesSepaBatch(db::Database& db, const QString& batch);

inline const QString SepaGeluktMelding = QStringLiteral("Het SEPA-bestand is met succes aangemaakt.");
inline const QString SepaGeenPostenMelding = QStringLiteral("Er zijn geen posten om in het SEPA-bestand op te nemen.");
inline const QString SepaMisluktMelding = QStringLiteral("Er is een fout opgetreden tijdens het maken van het SEPA-bestand.");
inline const QString SepaGeenMapMelding = QStringLiteral("De map %1 bestaat niet. Kies een map die er is.");
inline const QString SepaGeenMapGekozenMelding = QStringLiteral("U heeft nog geen map gekozen!");
inline const QString SepaIsGeenMapMelding =
    QStringLiteral("%1 is geen map. Kies de map waarin u het SEPA-bestand wilt plaatsen.");
inline const QString SepaMapNietBeschrijfbaarMelding =
    QStringLiteral("In de map %1 kan geen bestand worden geschreven (%2). Kies een andere map.");
inline const QString SepaEigenAdresMelding =
    QStringLiteral("Een betaling of incasso buiten de Europese Economische Ruimte vraagt het adres van de organisatie "
                   "(straat, postcode en plaats): vul het in bij de bedrijfsgegevens.");

} // namespace tv::relations
