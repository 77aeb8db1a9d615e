// The logic of the entry screen's fields that is no booking rule: whether a line is complete,
// the header completeness check, what leaving a header field or a line box decides, what an
// account asks of a line, the account and VAT code lists, and the desktop calculator. The
// screen gathers its field values and calls these; the booking rules themselves are in
// JournaalRegel.h and posting.h. Journal correction, invoice entry and bank import ask the
// same questions of their own fields and use these answers too.
#pragma once

#include "common/Bedrag.h"
#include "common/Veldregels.h"
#include "common/tabellen/Rekeningen.h"
#include "entry/JournaalRegel.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::entry {

// The fields of the journal entry screen, by name: the header with its totals, and the line.
enum class JournaalVeld {
    Dagboek, DagboekNaam, BoekstukNr, Boekdatum, Periode, Beginsaldo, Eindsaldo, TeBoeken, Geboekt, NogTeBoeken,
    AantalPosten, Rekening, Kostenplaats, Omschrijving, BtwKode, Bedrag, DC, BtwBedrag, Relatie,
};

using common::Session;

// The line fields as the completeness check needs them.
struct RegelVeldenStaat {
    QString rekening;            // the account box's text ("1100 - Bank")
    QString omschrijving;        // the description box's text
    common::Bedragwaarde bedrag; // the amount field
    QString dc;                  // the D/C field
    bool btwOptie = false;       // the administration keeps VAT
    common::Bedragwaarde btwBedrag; // the VAT amount field
    bool btwBedragActief = false;
    bool btwKodeGekozen = false;
    bool teVorderen = false;
    bool teBetalen = false;
    bool kostenplaatsActief = false; // enabled and not locked
    bool kostenplaatsGekozen = false;
    Currency geboektSubAdmin;    // the sub-administration total of the line
    bool alleenPositief = false; // only an amount above zero makes a line (journal correction)
};

// What a line still lacks, in the order of the checks, with the field that holds it.
struct RegelTekort {
    enum class Veld { Rekening, Omschrijving, Bedrag, DC, Btw, Kostenplaats };
    Veld veld = Veld::Rekening;
    QString melding;
};
// The first thing the line lacks: an account with a non-zero leading number, a description,
// an amount (above zero where only that makes a line), D or C, the VAT rules, a cost centre
// where one is asked, and an amount not below what the sub-administration booked for the
// line. Nothing when the line may be booked.
std::optional<RegelTekort> RegelOntbreekt(const Session& s, const RegelVeldenStaat& r);
bool IsRegelCompleet(const Session& s, const RegelVeldenStaat& r);

// The leading whole number of a text ("1100 - Bank" -> 1100; no leading digits -> 0).
long long LeidendGetal(const QString& tekst);

// The header completeness check: the first empty field in the order journal, number, date,
// period (0, 1, 2, 3 as the field indexes) with its warning, or a period that is no period of
// the year; nothing when all are filled.
using KopFout = common::Weigering; // `veld`: 0 journal, 1 number, 2 date, 3 period
std::optional<KopFout> ControleerKopgegevens(const QString& dagboek, const QString& boekstukNr,
                                             const QString& datum, const QString& periode);

// ---- leaving a header field
// A refused field keeps the focus; `veld` is the field's index as in ControleerKopgegevens
// (0 journal, 1 number, 2 date, 3 period) with its message and icon.

// The journal code as typed: its number when the text, trimmed, is digits only.
std::optional<int> DagboekKodeVanTekst(const QString& tekst);
// The journal field left with a text that names no journal: refused with the text and
// " is geen correct dagboeknr. Selecteer een ander dagboek." (an information message) when
// the field holds text, or, empty, while the header is reopened; an empty field may be left
// otherwise.
std::optional<KopFout> ControleerOnbekendDagboek(const QString& tekst, bool kopWijzigen);

// The document number field when left.
struct BoekstukNrOordeel {
    enum class Soort {
        GeenDagboek, // no journal chosen yet: the warning, and the field may be left
        Geweigerd,   // the warning, the focus stays
        Aanvaard,    // `voluit` is the number, zero-filled to the width
    };
    Soort soort = Soort::Aanvaard;
    QString melding;
    QString voluit;
};
BoekstukNrOordeel ControleerBoekstukNr(const QString& dagboekTekst, const QString& nummer, int positiesBoeknr);

// An accepted document number that may already be in use: free, the document being entered,
// a document of this same memorial journal the user may recall, or refused.
struct BoekstukNrGebruik {
    enum class Soort {
        Vrij,      // not in use, or the document already being entered
        Oproepen,  // ask `melding` (Ja/Nee, Nee the default); Ja recalls the stored document
        Geweigerd, // the warning `melding`; the field proposes the first free number
    };
    Soort soort = Soort::Vrij;
    QString melding;
};
// `inGebruik`: lines are stored under the number; `dagboekVanBoekstuk` the journal of the
// first of them; `opgeslagenBoekstukNr` the number this form holds stored lines under (empty
// when none): while it holds them no other document is recalled.
BoekstukNrGebruik BeslisBoekstukNrGebruik(const QString& voluit, const QString& opgeslagenBoekstukNr, bool inGebruik,
                                          std::optional<int> dagboekVanBoekstuk, int huidigDagboekKode,
                                          const QString& dagboekOmschrijving);

// The booking date field when left: the date as the field shows it ("15 mrt 2012") and as
// stored ("20120315"), or the refusal (exclamation icon). `laatsteBoekdatum` is what the
// proposed date becomes: the date, empty when the date did not convert back, nothing when it
// stays as it was.
struct BoekdatumOordeel {
    QString tekst;
    std::optional<QString> laatsteBoekdatum;
    std::optional<common::Weigering> weigering;
};
BoekdatumOordeel ControleerBoekdatum(const Session& s, const QString& invoer);

// The booking date field entered: its digits as typed ("15 mrt 2012" gives "15032012"); when
// that leaves nothing, the proposed date `voorstel` ("yyyymmdd") in the typing form, which the
// field then shows selected whole, whatever the focus came by.
struct BoekdatumBinnen {
    QString tekst;
    bool voorstel = false;
};
BoekdatumBinnen BoekdatumBijBinnenkomst(const QString& tekst, const QString& voorstel);

// The period field when left: empty, or a period of the year, 0 to 15 (typing gives digits
// only; pasting can give anything).
std::optional<KopFout> ControleerPeriode(const QString& tekst);

// The end balance when the header is accepted. A journal with an account of its own books the
// difference of the end balance and the begin balance (a blank end balance changes nothing); a
// journal without one has no end balance: it becomes 0, with a warning when one was typed.
struct EindsaldoUitkomst {
    std::optional<Currency> teBoeken; // the new "Te boeken:"; nothing: the totals stay
    bool opNul = false;               // the end balance becomes 0
    QString melding;                  // the warning (titled "Foutmelding dagboekgegevens"), "" none
};
EindsaldoUitkomst BeslisEindsaldo(const Session& s, bool eigenRekening, bool eindsaldoLeeg, Currency eindsaldo,
                                  Currency beginsaldo);

// What the VAT amount field does when the line amount is left: follow the computation, keep
// the typed VAT amount, or be emptied (no VAT in the administration, or no account accepted).
enum class BtwNaBedrag { Berekenen, Houden, Wissen };
BtwNaBedrag BeslisBtwNaBedrag(bool btwOptie, const QString& rekeningTekst, bool rekeningGeldig, bool btwBerekenen);

// The pick list leaves out the purchase and sales journals (descriptions beginning with
// "ink" or "ver" in any case).
bool InDagboekLijst(const QString& omschrijving);
// A memorial journal: its description contains "memoriaal" in any case.
bool IsMemoriaal(const QString& omschrijving);

// The account as a line reads it (common/tabellen/Rekeningen.h). An administration that
// lacks one of the fields the line follows fails as that read would (db::DbError
// NoSuchField), which the screen reports as data of an older layout.
std::optional<tabellen::RekeningRij> LeesRegelRekening(Session& s, const QString& grootboekReknr);
// The account asks for a cost centre.
bool HeeftKostenplaats(Session& s, const QString& grootboekReknr);
// Always false when the administration keeps no VAT.
bool IsBtwRekening(Session& s, const QString& grootboekReknr);

// ---- leaving the account and cost-centre boxes

// An account text that matches no entry of the account list: left empty it passes; a number of
// the full width is offered for a new account; anything else is refused with the warning.
struct OnbekendeRekening {
    enum class Soort { Leeg, Aanbieden, Geweigerd };
    Soort soort = Soort::Leeg;
    QString vraag;   // Aanbieden: the question (Ja the default)
    QString melding; // Geweigerd, or Aanbieden when the account was not made after all
};
OnbekendeRekening BeslisOnbekendeRekening(const QString& tekst, int positiesGrbnr);

// The line as the account box finds it when an account is taken over.
struct RekeningOvernameStaat {
    QString dc;                      // the D/C field
    bool btwOptie = false;           // the administration keeps VAT
    bool regelGeladen = false;       // the line was taken back from the list and its VAT stays as loaded
    QString oudeRekening;            // the account the box held before ("" none)
    bool isSubAdminRekening = false; // the reference field is open for the line
    QString referentie;              // the reference field
};
// What the line fields become when the account `rek` is taken over.
struct RekeningOvername {
    QString tekst;        // the account box: "1100 - Bank"
    QString naam;         // "Gekozen rekening: Bank"
    QString dc;           // the D/C field's new text; "" when it stays (a sign already entered stays)
    bool kostenplaats = false; // the cost-centre box is open; closed and emptied otherwise
    enum class Btw {
        Laten, // the VAT fields stay (no VAT in the administration, or a line taken back)
        Uit,   // an account without VAT: the VAT fields are emptied and closed
        Code,  // the fields opened empty with the account's code `btwKode` chosen
        Open,  // the fields opened without a code, both options off
    };
    Btw btw = Btw::Laten;
    int btwKode = -1;
    // With Code, once the code is in the list: the account's direction (Geen: the options stay).
    BtwRichting richting = BtwRichting::Geen;
    enum class SubAdmin {
        Tonen,  // the reference field opened with `referentie`
        Houden, // the reference field stays as it is (the same account, already open)
        Wissen, // an account without sub-administration: the field emptied and closed
    };
    SubAdmin subAdmin = SubAdmin::Wissen;
    QString referentie;
    // Another account than before: the line's sub-administration lines, when it has any, go,
    // and the user is told with `subAdminMelding`. The same account keeps them.
    bool subAdminRegelsVervallen = false;
    QString subAdminMelding;
};
RekeningOvername NeemRekeningOver(const tabellen::RekeningRij& rek, const RekeningOvernameStaat& staat);

// A cost-centre text that matches no entry: left empty it passes; otherwise the question
// whether to add it (Nee the default); only blanks are refused at once.
struct OnbekendeKostenplaats {
    enum class Soort { Leeg, Vragen, Geweigerd };
    Soort soort = Soort::Leeg;
    QString vraag;
};
OnbekendeKostenplaats BeslisOnbekendeKostenplaats(const QString& tekst);

// Adds a cost centre to the cost-centre list "kstpl.dat" of the year: in the first of its 50
// records whose text is empty or "(niet ingesteld)", whatever its in-use flag says. "" when it
// was added, else the message to show: the list is full, in use by another computer, cannot
// be read or written, or the name holds a character the list's code page cannot.
QString VoegKostenplaatsToe(const Session& s, const QString& omschrijving);

// ---- booking a line

// The questions and the refusal that come before a complete line is booked, in this order: an
// amount not above zero asks whether it is meant; a sub-administration account with nothing
// booked in its sub-administration asks whether to go on without; an amount that differs from
// what the sub-administration booked (or is below it) is refused. `bedragTekst` is the amount
// as the field shows it, `geboektSubAdmin` the sub-administration total of the line. Every
// question has Nee as its default; "" means no question or no refusal.
struct BoekRegelControle {
    QString nulbedragVraag;
    QString subAdminVraag; // Ja: the skipped sub-administration is written to the log
    QString weigering;     // a warning; nothing is booked
};
// `bedrag`: the line's amount as its field holds it.
BoekRegelControle ControleerBoekRegel(const Session& s, Currency bedrag, Currency geboektSubAdmin,
                                      bool isSubAdminRekening, const QString& rekeningOmschrijving);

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
    // What the first incomplete code lacks, as the stop message names it.
    QString ontbreekt;
    QString StandaardBtwRekInkoop;
    QString StandaardBtwRekVerkoop;
};
BtwKodeLijst LeesBtwKodes(Session& s);
QString BoekregelBtwKodeTekst(const QString& percentage, bool exclusief);

// F3 without a calculator program: what to install.
inline const QString RekenmachineOntbreektTekst = QStringLiteral(
    "Er is geen rekenmachineprogramma gevonden. Installeer er een, bijvoorbeeld het pakket gnome-calculator, "
    "galculator, kcalc, qalculate-gtk, mate-calc of x11-apps (xcalc).\r\nHet bedrag staat op het klembord.");
// The desktop calculator found on the PATH ("" when there is none).
QString VindRekenmachine();
// Starts the calculator without a shell; false when there is none. Tests replace the
// starter (it receives the program found, or "" when none is).
using RekenmachineStarter = std::function<bool(const QString& programma)>;
RekenmachineStarter ZetRekenmachineStarter(RekenmachineStarter starter);
bool StartRekenmachine();

} // namespace tv::entry
