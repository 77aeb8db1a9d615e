// The logic of the entry screen's fields that is no booking rule: whether a line is complete,
// the header completeness check, what an account asks of a line, the account and VAT code
// lists, and the desktop calculator. The screen gathers its field values and calls
// these; the booking rules themselves are in JournaalRegel.h and posting.h.
#pragma once

#include "ledger/RekeningSchemaTabel.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::entry {

using common::Session;

// The line fields as the completeness check needs them.
struct RegelVeldenStaat {
    QString rekening;            // the account box's text ("1100 - Bank")
    QString omschrijving;        // the description box's text
    QString bedrag;              // the amount field
    QString dc;                  // the D/C field
    bool btwOptie = false;       // the administration keeps VAT
    QString btwBedrag;           // the VAT amount field
    bool btwBedragActief = false;
    bool btwKodeGekozen = false;
    bool teVorderen = false;
    bool teBetalen = false;
    bool kostenplaatsActief = false; // enabled and not locked
    bool kostenplaatsGekozen = false;
    Currency geboektSubAdmin;    // the sub-administration total of the line
};

// True when the line may be booked: account with a non-zero leading number, description,
// amount, D or C, the VAT rules, a cost centre where one is asked, and an amount not below
// what the sub-administration booked for the line.
bool IsRegelCompleet(const Session& s, const RegelVeldenStaat& r);

// The leading whole number of a text ("1100 - Bank" -> 1100; no leading digits -> 0).
long long LeidendGetal(const QString& tekst);

// The header completeness check: the first empty field in the order journal, number, date,
// period (0, 1, 2, 3 as the field indexes) with its warning; nothing when all are filled.
struct KopFout {
    int veld = 0;
    QString melding;
};
std::optional<KopFout> ControleerKopgegevens(const QString& dagboek, const QString& boekstukNr,
                                             const QString& datum, const QString& periode);

// The pick list leaves out the purchase and sales journals (descriptions beginning with
// "ink" or "ver" in any case).
bool InDagboekLijst(const QString& omschrijving);
// A memorial journal: its description contains "memoriaal" in any case.
bool IsMemoriaal(const QString& omschrijving);

// The account as a line reads it (ledger/RekeningSchemaTabel.h). An administration that
// lacks one of the fields the line follows fails as that read would (db::DbError
// NoSuchField), which the screen reports as data of an older layout.
std::optional<ledger::RekeningRij> LeesRegelRekening(Session& s, const QString& grootboekReknr);
// The account asks for a cost centre.
bool HeeftKostenplaats(Session& s, const QString& grootboekReknr);
// Always false when the administration keeps no VAT.
bool IsBtwRekening(Session& s, const QString& grootboekReknr);

// The entries of the account box: by number "1100 - Bank", by description "Bank - 1100";
// accounts whose number holds "*" (subtotal lines) are left out.
struct RekeningItem {
    QString tekst;
    long long nummer = 0;
};
std::vector<RekeningItem> RekeningLijst(Session& s, bool perNummer);

// The VAT code list of the screen: "21,00% - excl.", "6,00% - incl.", "0,00% - n.v.t.", in
// key order, stopping before the first code with a rate but without both VAT accounts. The
// codes are incomplete then, or when code 5 (whose accounts are the fallback) is missing.
struct BtwKodeLijst {
    std::vector<std::pair<QString, int>> codes;
    bool incompleet = false;
    QString StandaardBtwRekInkoop;
    QString StandaardBtwRekVerkoop;
};
BtwKodeLijst LeesBtwKodes(Session& s);
QString BoekregelBtwKodeTekst(const QString& percentage, bool exclusief);

// The desktop calculator found on the PATH ("" when there is none).
QString VindRekenmachine();
// Starts the calculator without a shell; false when there is none. Tests replace the
// starter (it receives the program found, or "" when none is).
using RekenmachineStarter = std::function<bool(const QString& programma)>;
RekenmachineStarter ZetRekenmachineStarter(RekenmachineStarter starter);
bool StartRekenmachine();

} // namespace tv::entry
