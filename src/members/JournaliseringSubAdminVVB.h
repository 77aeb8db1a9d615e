// What the member dialog of journal entry decides and reads for an entry line on an account
// of the linked member administration (Zorbel or Tiskel): the names of that product's tables
// and fields, what is left to book, the search for members, a member's pledges, receipts and
// this document's rows with the figures made of them, the month tiles, the proposal of
// amount and month, and the booking of an amount as a member row of the entry line. No widget
// here: the dialog gathers its values and shows the answers.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/LedenSchema.h"
#include "platform/db/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tv::db { class Database; }
namespace tv::common { class Session; }

namespace tv::members {

using common::LedenSchema;
using common::Session;

// What is left to book: a credit line's amount less the rows, any other line's amount plus
// them (a debit line's rows are stored negative).
Currency TeBoeken(Currency mutatie, Currency geboekt, const QString& mutatieTeken);

// The booking fields as the dialog holds them.
struct BoekingInvoer {
    bool fondsGekozen = false;
    bool lidGetoond = false;
    QString bedrag;   // "Bedrag betaald:"
    QString maand;    // "Termijn betaald:"
    bool betaalwijzeGekozen = false;
    bool betaalwijzenAanwezig = true; // the product's list of payment methods was found
    QString mutatieTeken; // the entry line's side
};
// Whether "&Boeking OK!" may book: a fund and a member, an amount that is not zero, a month
// whose text begins with a number from 0 to 12 (its sign included), a payment method (when the
// product has a list of them to choose from), and an entry line that is a debit ("D") or a
// credit ("C").
bool IsBoekingCompleet(const Session& s, const BoekingInvoer& invoer);

// The payment-method box without the product's list of methods: what it shows, and its tip
// naming the file and the folder it was sought in.
inline const QString GeenBetaalwijzenKort = QStringLiteral("geen betaalwijzen gevonden");
QString GeenBetaalwijzenTekst(const QString& bestand, const QString& map);

// One amount received on a member's pledge, as "&Boeking OK!" books it for the entry line.
struct LidBoeking {
    QString BoekStukRecordTeller, BoekstukNr, LokaalNr;
    int Jaar = 0, FondsNr = 0, MaandBetaald = 0, Betaalwijze = -1;
    Currency Bedrag;
    QString MutatieTeken;       // the entry line's side, "D" or "C"
    QString bankNr, postbankNr; // "Banknr.:" and "Postbanknr.:" as shown
};
// Books it on the entry line's unposted member row of that member, year, fund and month, or
// on a new one (entry::BoekSubAdminRegel): a credit line adds the amount, a debit line
// subtracts it, any other side changes nothing; the row takes the payment method and the bank
// numbers (the bank number without its points); the year is stored as its four digits. A row
// that comes to 0 goes. One transaction; a database failure throws and stores nothing.
void SaveSubAdmRegel(Session& s, const LidBoeking& boeking);
// The number of sub-administration rows of the entry line, of every kind, as text.
QString GetAantalSubAdmRegels(Session& s, const QString& boekStukRecordTeller);

// Member keys: the numeric values when both are numbers, else the texts unchanged.
bool sameMemberKey(const QString& a, const QString& b);
// The form of a key that sameMemberKey compares: a number without its leading zeros.
QString memberKeyForm(const QString& key);

// A search key of the number kinds (PE code, member number), as its rules read it.
struct NummerSleutel {
    enum class Soort { Alles, Geweigerd, Begint, Bereik, Lijst } soort = Soort::Geweigerd;
    QStringList waarden; // zero-filled to 8 digits: the prefix, from and to, or the items
};
NummerSleutel LeesNummerSleutel(const QString& sleutel);

// A street key: a street from `van` (or that begins with it, or holds it after a blank, or
// ends with it) up to `tot`, with a house number or a range of them.
struct StraatSleutel {
    bool bereik = false;
    QString van, tot;
    bool eindigtOp = false;
    std::optional<qint64> huisnr, huisnrVan, huisnrTot;
};
StraatSleutel LeesStraatSleutel(const QString& straat);

// The display names: the own name or the partner's as `NaamGebruik` says, in the result list
// and in the member's details (the two tables differ for Zorbel).
QString SamenNaam(const QString& voorvoegsel, const QString& achternaam);
QString LijstNaam(bool tiskel, int naamGebruik, const QString& eigen, const QString& partner);
QString DetailNaam(bool tiskel, int naamGebruik, const QString& eigen, const QString& partner);

// The colour of a month tile.
enum class Tegelkleur { Knopvlak, Groen, Rood, Blauw };
Tegelkleur MaandKleur(bool toegezegd, bool betaald, bool ontvangen);

// One member found.
struct GevondenLid {
    QString LokaalNr, PEKode, naam, adres, bankNr, postbankNr;
};

struct ZoekOpdracht {
    int modus = 1;        // 0 the line's reference, 1 the search key
    int soort = 0;        // the index of the search key
    QString sleutel;      // as the dialog hands it over
    QString regelSleutel; // the entry line (BoekStukRecordTeller)
    bool bankGiroUpdate = false;
};
enum class ZoekUitkomst { Klaar, Geweigerd, Gestopt };
// The members of the search, in batches to `batch`, which returns false to stop. A refused
// key finds nothing. Throws a database error.
ZoekUitkomst searchMembers(const Session& s, db::Database& leden, db::Database& administratie, const LedenSchema& schema,
                           const ZoekOpdracht& opdracht,
                           const std::function<bool(std::vector<GevondenLid>&&)>& batch, int batchGrootte = 200);

// A fund of the member database that has a name.
struct Fonds {
    int FondsNr = 0;
    QString naam;
};
struct Fondsen {
    bool records = false; // the funds table holds records (named or not)
    std::vector<Fonds> lijst;
};
Fondsen LeesFondsen(db::Database& leden, const LedenSchema& schema);

struct Toezegging {
    int fonds = 0;
    Currency bedrag;
    QString maanden, maandenBetaald;
    int betaalwijze = -1;
};
struct Ontvangst {
    int jaar = 0, fonds = 0, maand = 0;
    Currency bedrag;
};
struct LedenRegel {
    QString BoekStukRecordTeller, BoekstukNr;
    int jaar = 0, fonds = 0, maand = 0, betaalwijze = 0;
    Currency bedrag;
    QString bankNr, postbankNr;
};

// A member's pledges of one year, receipts and this document's unposted member rows, each
// table read once; the figures of the fund list, the tiles and the proposal come from them.
// A read of the member database that fails leaves its part empty (`leesfout`).
struct LidBoekingen {
    int jaar = 0;
    bool toezeggingenLeeg = true; // the pledge table holds no record at all
    std::vector<Toezegging> toezeggingen;
    std::vector<Ontvangst> ontvangsten;
    std::vector<LedenRegel> regels; // of the document, of this member, still to be posted
    QString regelSleutel, boekstukNr;
    // The first read of the member database that failed; that read added nothing.
    std::optional<common::FoutOmschrijving> leesfout;

    const Toezegging* toezegging(int fonds) const;
    // Receipts and the document's rows.
    Currency GetBetaald(int fonds) const;
    // Pledged less receipts and this line's rows.
    Currency GetSaldo(int fonds) const;
    // The pledge's method, or (with the update setting) that of this line's last row; -1
    // without a pledge.
    int GetBetaalwijze(int fonds, bool betaalwijzeUpdate) const;
    bool IsMaandBetaald(int fonds, int maand) const;
    // "X" for each month received (receipts, Tiskel's "V" marks, this line's rows).
    QString BetaaldeMaanden(int fonds, bool tiskel) const;
    std::array<Tegelkleur, 12> tegels(int fonds, bool tiskel) const;
    // This line's rows per fund (fund 0 is no fund).
    std::map<int, Currency> regelTotalen() const;
};
LidBoekingen LeesLidBoekingen(db::Database& leden, db::Database& administratie, const LedenSchema& schema,
                              const QString& lidSleutel, int jaar, const QString& regelSleutel, const QString& boekstukNr);

// The three amounts of a fund row, as shown.
struct FondsCijfers {
    QString toezegging, betaald, saldo;
};
std::vector<FondsCijfers> UitlezenToezeggingen(const Session& s, const std::vector<Fonds>& fondsen, const LidBoekingen& b);

// The member's details.
struct LidGegevens {
    QString LokaalNr, PEKode, wijk, status, bankNr, postbankNr, adres;
};
std::optional<LidGegevens> LeesLidGegevens(const Session& s, db::Database& leden, db::Database& administratie,
                                           const LedenSchema& schema, const QString& lidSleutel,
                                           const QString& regelSleutel);

// The proposal when "Bedrag betaald:" takes the focus.
struct VoorstelInvoer {
    const Toezegging* toezegging = nullptr;
    Currency open;     // GetSaldo
    Currency teBoeken;
    int jaar = 0;
    QDate vandaag;
    std::optional<int> eersteRodeMaand;
};
struct Voorstel {
    Currency bedrag;
    int maand = 0;
};
std::optional<Voorstel> VoorstelBedragMaand(const Session& s, const VoorstelInvoer& in);

} // namespace tv::members
