// The lines of a document in journal entry, as logic without widgets: the Journaal row of
// a line with its key, the VAT split of a line amount, the counter line, storing, moving,
// deleting and renumbering lines, the free-number search, the balance of a journal's own
// account and the totals of a document.
//
// The entry screen gathers the values of its fields and calls these functions; each one
// that writes several rows runs in one transaction, so a failure leaves nothing half done.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::entry {

using common::Session;

// The highest line number of a document (the line part of its key has three digits).
inline constexpr int MaxRegelsPerBoekstuk = 999;

// One Journaal row, its fields in their stored order.
struct JournaalRegel {
    int RecordTeller = 0;
    int RecordKode = 1;
    QString GrootboekReknr;
    int Kostenplaats = -1;
    QString Boekingsjaar;
    int Periode = 0;
    int DagboekKode = 0;
    QString BoekstukNr;
    QString BoekingsDatum; // "yyyymmdd"
    QString Omschrijving;
    QString DCKode;
    Currency Bedrag;
    Currency BtwBedrag;
    Currency BTWEXBedrag;
    int BTWKODE = -1;
    bool BTWOptieTeVorderen = false;
    bool BTWOptieTeBetalen = false;
    QString BTWRekNr;
    bool SubAdmin = false;
    QString FAKTNR;
    QString relnr;
    QString BoekStukRecordTeller;
    bool MutatieGeboekt = false;
    QString DatumMutatieGeboekt = QStringLiteral("00000000");
    int Relsoort = 0;
    std::int64_t rowid = 0; // the row read; 0 for a row not stored yet
};

// The key of line `regelNr` of a document: the document number as a whole number, zero-filled
// to `positiesBoeknr` digits, followed by the line number in 3 digits ("00123007"). Empty when
// the number is not a whole number, needs more digits than the width, or the line is outside
// 1..999.
QString BoekstukRecordTeller(const QString& boekstukNr, int regelNr, int positiesBoeknr);
// The document number zero-filled to the width ("" when it is no whole number or too long).
QString BoekstukNrVoluit(const QString& boekstukNr, int positiesBoeknr);

// The document header as the screen holds it.
struct KopWaarden {
    int dagboekKode = 0;
    QString boekstukNr;    // HuidigBoekstukNr, zero-filled
    QString boekingsDatum; // "yyyymmdd"
    QString datumTekst;    // the booking date as the date field shows it ("3 mrt 2012")
    int periode = 0;
};

// Direction of a line's VAT (the two options of the line).
enum class BtwRichting { Geen, TeVorderen, TeBetalen };

// An ordinary line as the line fields hold it.
struct RegelWaarden {
    QString grootboekReknr;    // the account that passed the account check
    int kostenplaats = -1;     // the chosen cost centre, -1 none
    QString omschrijving;      // as typed
    QString dcKode;            // the D/C field as it is
    Currency bedrag;           // the amount field
    Currency btwBedrag;        // the VAT amount field (0 when empty)
    int btwKode = -1;          // the chosen VAT code, -1 none
    bool btwBerekenen = true;  // the VAT amount follows the VAT code
    BtwRichting richting = BtwRichting::Geen;
    QString relnr;             // the sub-administration reference, untrimmed
};

// The rate of a VAT code as the split needs it (a BTWKodering row's BTWPercentage and InEx).
struct BtwTarief {
    double percentage = 0; // in percent: 21 for 21 %
    bool exclusief = false; // an amount entered with this code excludes VAT
};
// The VAT code row of `kode` as a rate; nothing when there is no such code.
std::optional<BtwTarief> LeesBtwTarief(Session& s, int kode);

// A line amount with its VAT fields, as the VAT split takes them.
struct BtwInvoer {
    Currency bedrag;            // the line amount (VAT included or excluded, as the code says)
    bool btwOptie = false;      // the administration keeps VAT
    bool codeGekozen = false;   // a VAT code is chosen on the line
    std::optional<BtwTarief> tarief; // the chosen code's rate; none when the code does not exist
    bool berekenen = true;      // the VAT follows from the code; otherwise `btwBedrag` is the VAT
    Currency btwBedrag;         // the typed VAT amount (a blank field is zero)
};
// A line amount split into the amount excluding VAT and the VAT amount, both in cents.
struct BtwSplitsing {
    Currency excl;
    Currency btw;
};
// The split of a line amount. An inclusive code computes the part excluding VAT as
// amount / (rate + 100) * 100 and takes the VAT as the rest; an exclusive code computes the
// VAT as amount * rate / 100. A computed part is the double written as decimal text of 15
// significant digits, rounded to cents with halves away from zero; the other parts are exact
// differences, rounded to cents. Without VAT in the administration there is no split and both
// parts are the amount itself; without a chosen code the VAT is zero and the part excluding
// VAT the amount exactly as given; a chosen code that does not exist gives zero for both.
BtwSplitsing BerekenBTW(const BtwInvoer& invoer);

// The Journaal row of an ordinary line (its key and line number not yet given). Reads the
// VAT code and the fallback accounts of VAT code 5.
JournaalRegel MaakJournaalRegel(Session& s, const KopWaarden& kop, const RegelWaarden& regel);
// The counter line of a document: the movement `teBoeken` on the journal's own account.
JournaalRegel MaakMutatieboekingRegel(Session& s, const KopWaarden& kop, Currency teBoeken);

// Storing one line (new, changed, or the counter line).
struct OpslagVerzoek {
    KopWaarden kop;
    QString opgeslagenBoekstukNr; // the number the document's lines are stored under ("" none)
    bool wijzigen = false;        // rewrite line `regelNr` instead of adding it
    int regelNr = 1;              // new line: AantalRegels + 1; change: the chosen line
    bool tegenregel = false;      // the counter line instead of the line fields
    bool kopWijzigen = false;     // the header was reopened (a changed counter line keeps its VAT fields)
    RegelWaarden regel;           // the line fields (ordinary line; cost centre and reference for both)
    Currency teBoeken;            // the counter line's movement ("Te boeken:")
};

struct RegelOpslag {
    enum class Status {
        Opgeslagen,
        SleutelBestaat,    // a new line whose key is taken: nothing stored, the screen closes
        RegelNietGevonden, // a changed line that is no longer stored: nothing stored, the screen closes
        TeveelRegels,      // a 1000th line
        DoelBezet,         // the new document number already has lines
        GeenBtwRekening,   // a VAT amount without a VAT account
        Fout,              // a database failure: nothing stored
    };
    Status status = Status::Opgeslagen;
    QString melding;            // the message to show, empty when stored
    QString volgendeRegelReknr; // the account to propose on the next line ("" after a change)
    JournaalRegel regel;        // the row as stored
    bool ok() const { return status == Status::Opgeslagen; }
};

RegelOpslag SaveJournaalpostRegel(Session& s, const OpslagVerzoek& v);

// Moves every line stored under `oudBoekstukNr` to the header's number (journal, period and
// date from the header, line numbers kept) with their sub-administration lines, in one
// transaction. Refused (false, `melding` set) when the new number already has lines. Nothing
// moves when no line 1 is stored under the old number.
bool VerplaatsBoekstuk(Session& s, const KopWaarden& kop, const QString& oudBoekstukNr, QString* melding = nullptr);

// Deletes line `regelNr` of a document with its sub-administration lines and renumbers the
// lines behind it (posted ones too) with theirs, in one transaction.
struct RegelVerwijdering {
    bool ok = false;
    int aantalRegels = 0; // the lines the document has left
    QString melding;      // when not ok
    bool nietGevonden = false; // the line's row was no longer there
};
RegelVerwijdering DeleteJournaalpostRegel(Session& s, const QString& boekstukNr, int regelNr);

// Closing without posting: first moves a document stored under another number to the
// header's number, then deletes the unposted rows of the given lines (the lines this screen
// stored) and their unposted sub-administration lines, in one transaction. Lines stored by
// anyone else stay, a line of another journal under one of these keys too. False with `melding` when it failed (nothing changed).
bool VerwijderOngeboekteRegels(Session& s, const KopWaarden& kop, const QString& opgeslagenBoekstukNr,
                               const std::vector<int>& eigenRegels, QString* melding = nullptr);

// The rows of a document in line order.
std::vector<JournaalRegel> LeesBoekstukRegels(Session& s, const QString& boekstukNr);
// One row: the row of a line key, a row added, a row rewritten by the row it was read from.
std::optional<JournaalRegel> ZoekJournaalRegel(Session& s, const QString& boekStukRecordTeller);
void VoegJournaalRegelToe(Session& s, const JournaalRegel& r);
void SchrijfJournaalRegel(Session& s, const JournaalRegel& r);

// True when Journaal holds a line under this (zero-filled) document number.
bool BoekstukNrInGebruik(Session& s, const QString& boekstukNr);
// The first free document number of the journal from its last number up to the last number's
// first digit followed by nines, without leading zeros; `standaard` when there is none or the
// journal has no last number. One range query over the numbers in use.
QString NextFreeBoekstukNr(Session& s, const QString& dagboekKode, const QString& standaard);
// The number the header proposes after the journal's last one: that number + 1, zero-filled
// ("" when it does not fit the width or is no number).
QString VolgendBoekstukNr(Session& s, const QString& laatsteBoekstukNr);

// An account's balance: its three debit fields less its three credit fields; nothing when
// the account does not exist.
std::optional<Currency> LeesRekeningSaldo(Session& s, const QString& grootboekReknr);

// "Geboekt:": debit minus credit of the unposted lines of the document from line 2 on, VAT
// included (line 1 is the counter line, whose amount "Te boeken:" shows).
Currency BerekenGeboekt(Session& s, const QString& boekstukNr);
struct Totalen {
    Currency geboekt;     // "Geboekt:"
    Currency nogTeBoeken; // "Nog te boeken:" = -("Te boeken:" + "Geboekt:")
    int aantalPosten = 0; // "Aantal posten:"
};
Totalen BerekenTotalen(Session& s, const QString& boekstukNr, Currency teBoeken, int aantalRegels);

// ---- the sub-administration lines of an entry line (JournaalSubAdministratie), by line key
// The sum of their amounts, rounded to cents; 0 when there are none.
Currency GetGeboektBedragSubAdmin(Session& s, const QString& boekStukRecordTeller);
int CountSubAdminRegels(Session& s, const QString& boekStukRecordTeller);
void DeleteSubAdminRegels(Session& s, const QString& boekStukRecordTeller);
// Gives the lines of the old key the new key and the document number `huidigBoekstukNr`.
void HernummerSubAdminRegels(Session& s, const QString& oudeSleutel, const QString& nieuweSleutel,
                             const QString& huidigBoekstukNr);
// Deletes the unposted sub-administration lines of a document.
void DeleteSubAdminBoekstuk(Session& s, const QString& boekstukNr);

} // namespace tv::entry
