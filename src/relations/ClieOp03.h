// The ClieOp03 file: one batch of creditor payments or debtor collections for the bank, as
// fixed records of 50 bytes followed by CR LF, in the Windows code page. The writer builds the
// whole file as bytes from the batch settings and the export items; nothing here touches a
// file or the database.
//
//     ClieopSchrijver w(instellingen, vandaag);
//     w.WriteClieopHeader();                    // 0001, 0010, 0020, 0030
//     for (const ClieopPost& p : posten)
//         w.WriteClieopTransaction(p);          // 0100 (0110, 0113) 0150, 0160 (0170, 0173)
//     w.WriteClieopTrailer();                   // 9990, 9999
//     w.bytes();
//
// Every field is built as bytes: a control character becomes a blank, the text is encoded to
// Windows-1252 with one "?" per character it lacks, and only then padded or cut to the
// field's width, so that no text of a name or a description can break or add a record.
//
// The export (ExporteerClieop) writes such a file as "CLIEOP03.CPY" in a folder and marks
// exactly the exported open items, together or not at all, also when it is killed.
#pragma once

#include "common/Weigering.h"
#include "relations/BetaalbestandPlaatsen.h"
#include "platform/db/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::relations {

enum class ClieopSoort { Betalingen, Incasso };

// The settings of the whole file, as the export wizard gathers them.
struct ClieopInstellingen {
    ClieopSoort soort = ClieopSoort::Betalingen;
    bool zuiver = true;             // "Zuiver" (else "Onzuiver")
    QString eigenRekening;          // the own account, digits only
    QString opdrachtgever;          // the name as the wizard's name field holds it (record 0030)
    QString verwerkingsdatum;       // the processing date in display form ("5 mrt 2012"), "" for none
    QString omschrijving1, omschrijving2; // as typed
    QString organisatieNaam;        // the stored incassantnaam (records 0110)
    QString organisatiePlaats;      // the stored Woonplaats (records 0113)
};

// One transaction: an open item of the selection.
struct ClieopPost {
    QString relnr;            // trimmed
    QString naam;             // the name as the list shows it
    QString plaats;           // postcode, a blank, the town
    QString rekening;         // the relation's account, digits only
    QString faktuurnr;        // trimmed
    Currency bedrag;          // the open amount; written in cents
    QString betalingskenmerk; // payments only; "" when the invoice has none
    std::int64_t rowid = 0;   // the open item's row in OpenstaandePosten, marked once exported
};

class ClieopSchrijver {
public:
    // `aanmaakdatum` is the day the file is made (records 0001).
    ClieopSchrijver(ClieopInstellingen instellingen, QDate aanmaakdatum);

    // Room for the file of that many items.
    void reserveer(std::size_t posten);

    void WriteClieopHeader();
    void WriteClieopTransaction(const ClieopPost& post);
    void WriteClieopTrailer();

    const QByteArray& bytes() const { return bytes_; }
    std::int64_t aantalTransacties() const { return aantal_; }
    std::int64_t centenTotaal() const { return centen_; }
    std::int64_t rekeningTotaal() const { return rekeningen_; }
    // False once the cents total no longer fits a 64-bit number (the trailer's 18 digits
    // cannot hold it then either).
    bool totaalPast() const { return totaalPast_; }

private:
    void record(std::initializer_list<QByteArrayView> delen);

    ClieopInstellingen inst_;
    QByteArray soort_, eigen_, organisatieNaam_, organisatiePlaats_, omschrijving_;
    QDate aanmaakdatum_;
    QByteArray bytes_;
    std::int64_t aantal_ = 0;
    std::int64_t centen_ = 0;
    std::int64_t rekeningen_ = 0;
    bool totaalPast_ = true;
};

// The whole file of the batch, or nothing when its count does not fit the 7 digits of the
// batch trailer or its cents total does not fit 18 digits.
std::optional<QByteArray> BouwClieop03(const ClieopInstellingen& instellingen, const std::vector<ClieopPost>& posten,
                                       QDate aanmaakdatum);

// The fields, as bytes of exactly `breedte`: a text left-aligned and filled with blanks (its
// first bytes kept when longer); a number right-aligned and filled with zeros (its last
// digits kept when longer).
QByteArray ClieopTekstveld(const QString& tekst, int breedte);
QByteArray ClieopGetalveld(const QString& cijfers, int breedte);
QByteArray ClieopGetalveld(std::int64_t waarde, int breedte);

// The amount in whole cents, rounded as an amount is shown.
std::int64_t ClieopCenten(Currency bedrag);

inline constexpr int ClieopRecordLengte = 52;

// ---- the export

// What the settings record holds for the batches: the organisation's name for collections
// and payments, its own account and its place.
struct ClieopOrganisatie {
    QString naam, rekening, plaats;
};
ClieopOrganisatie LeesClieopOrganisatie(db::Database& db);

// An account as the bank takes it: digits only once dots and blanks are gone, 1 to 10 of
// them, and a number of 9 or 10 digits passing the eleven-test; nothing otherwise.
std::optional<QString> ClieopRekening(const QString& tekst);

// The refusal of the accounts before anything is written: the own account, or else every
// item whose account the bank cannot take, each named with its relation and name.
std::optional<common::Weigering> ControleerClieopRekeningen(const QString& eigenRekening,
                                                        const std::vector<ClieopPost>& posten);

struct ClieopUitslag {
    bool gelukt = false;
    std::vector<common::Weigering> meldingen; // the refusals, to show in this order
    QString bestand;                          // the file's path, once it is in place
};

// The export of one batch to `map` (the own account given as typed or shown): the accounts
// are checked and the whole file is built first; when the folder holds "CLIEOP03.CPY" already
// (a batch the bank may not have taken yet) the export is refused, and nothing in the folder
// is ever replaced or removed. The file "CLIEOP03.CPY" and the marks of its items (by their
// rows; an item exported meanwhile refuses the whole export) are then one outcome, also under
// a kill, as PlaatsBetaalbestand makes them. `stap` is handed to PlaatsBetaalbestand (for
// tests). An item whose account is an IBAN is left out of the batch (not marked) and named in
// a message; an own account that is an IBAN makes no batch. A payment reference longer than
// the 16 places of record 0150 is cut there, and the items whose reference is cut are named.
ClieopUitslag ExporteerClieop(db::Database& db, const ClieopInstellingen& instellingen,
                              const std::vector<ClieopPost>& posten, const QString& map, QDate vandaag,
                              const std::function<void(const QString& stap)>& stap = {});

// The messages of a placing's outcome, to show in this order, a failure ending in `mislukt`;
// on success the file's path.
ClieopUitslag ClieopUitslagVan(const PlaatsUitslag& u, const QString& mislukt);

// A file that is in the folder already: never replaced.
QString BestandBestaatTekst(const QString& pad);

inline const QString ClieopBestandsnaam = QStringLiteral("CLIEOP03.CPY");
inline const QString ClieopGeluktMelding = QStringLiteral("De ClieOp 03 gegevens zijn met succes aangemaakt.");
inline const QString ClieopMisluktMelding =
    QStringLiteral("Er is een fout opgetreden tijdens het maken van de CLIEOP gegevens.");
inline const QString GeenDisketteMelding = QStringLiteral("Er is geen disk(ette) aangetroffen....");
inline const QString OnbekendeFoutMelding = QStringLiteral("Onbekende fout.");
inline const QString IntussenGeexporteerdMelding =
    QStringLiteral("Een of meer posten zijn intussen al geëxporteerd; voer de selectie opnieuw uit.");
inline const QString OngeldigeRekeningenMelding = QStringLiteral("De volgende rekeningnummers zijn ongeldig: ");
// ClieOp03 carries accounts of at most ten digits: an item whose account is only an IBAN is
// left out of the batch (the SEPA file takes it), and an own account that is only an IBAN
// makes no batch at all.
inline const QString ClieopIbanWeggelatenMelding =
    QStringLiteral("De volgende posten zijn niet in het ClieOp03-bestand opgenomen, want hun rekening is een IBAN: ");
inline const QString ClieopEigenIbanMelding =
    QStringLiteral("Het eigen rekeningnummer %1 is een IBAN; een ClieOp03-bestand kent alleen rekeningnummers van "
                   "hoogstens tien cijfers. Er is geen ClieOp03-bestand gemaakt.");
inline const QString ClieopKenmerkAfgekaptMelding =
    QStringLiteral("Een ClieOp03-bestand heeft 16 tekens voor het betalingskenmerk; van de volgende posten staan alleen "
                   "de eerste 16 tekens in het bestand: ");
inline constexpr int ClieopKenmerkLengte = 16;
inline const QString OngeldigEigenRekeningMelding =
    QStringLiteral("Het ingevoerde bank- c.q. postbanknummer is ongeldig!");

} // namespace tv::relations
