// The administration settings without widgets: the one table that ties the settings
// screen's boxes to the fields of the settings record UserGegevens and to the registry
// values beside it, the loading and storing of both, the values of a newly created record,
// the save checks of the screen, the default VAT codes, the statistics page and the small
// rules of the field handlers. The screen (frmUsergegevens) moves these values into and out
// of its widgets; tests call everything here directly.
#pragma once

#include "common/LedenDatabase.h"
#include "common/Weigering.h"
#include "platform/db/Value.h"
#include "platform/registry/Registry.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::settings {

using registry::RegistryRoot;
using common::Session;

// ---------------------------------------------------------------------------------------
// The mapping between boxes, record fields and the values of a new record.

// How a field is shown in its box.
enum class Laden {
    Plat,          // the stored value as text
    Postcode,      // FormatPostcode
    Bankrekening,  // FormatBankrekening
    AlleenBijBTW,  // plain, but only when BTWOptie is yes (the box is not touched otherwise)
    AlleenBijPKN,  // plain, but only when Denominatie is 0
    Eigen,         // by its own step of the load (check boxes, options, folders)
    Niet,          // not shown
};

// What a store writes into the field.
enum class Opslaan {
    Plat,             // the box's text unchanged
    ZonderSpaties,    // the text without any blank (postcodes)
    StripBank,        // StripBankrekening
    Getal,            // the numeric value of the box
    TellerRelatie,    // plain when its numeric value is not 0, else 1 zero-filled to PositiesRelnr
    TellerFaktuur,    // the same with PositiesFaktnr
    StapEen,          // the numeric value when not 0, else 1
    Rekening,         // plain when its numeric value is not 0, else zeros of PositiesGrbnr
    Nullen,           // always zeros of PositiesGrbnr
    Vast,             // always the fixed value of the entry
    AlleenBijPKN,     // plain when OptDenominatie(0) is on, else empty
    AlleenBijLeden,   // plain when OptSubadmin(3) is on, else empty
    Eigen,            // by its own step of the store (check boxes, options, folders)
    Niet,             // not written
};

struct VeldKoppeling {
    QString veld;            // the field of UserGegevens
    int box;                 // the index of the box in Usertext, -1 for none
    Laden laden;
    Opslaan opslaan;
    db::Value vast;          // the fixed value a store writes (Opslaan::Vast)
    std::optional<db::Value> aangemaakt; // the value of a created record; none: not written
};

// Every field of UserGegevens, in the order of the record; the one table the load, the
// store and the creation follow.
const std::vector<VeldKoppeling>& UserGegevensVelden();
const VeldKoppeling* ZoekVeldKoppeling(const QString& veld);
const VeldKoppeling* VeldVanBox(int box);

// The registry values the settings screen shows and stores, all under RegistrySleutel.
struct RegistryKoppeling {
    QString naam;             // value name; VVBRootPath and VVBDataPath get HuidigAdminNr after it
    RegistryRoot root;
    int box = -1;             // the box that shows it, -1 for none
};
const std::vector<RegistryKoppeling>& InstellingenRegistryWaarden();
// The member administration's product last chosen, kept while the link is switched off (the
// link itself is VVBKoppeling).
inline const QString VVBPakketWaarde = QStringLiteral("VVBPakket");

// ---------------------------------------------------------------------------------------
// The values of the screen's controls, as the load fills them and the store reads them.

struct InstellingenWaarden {
    // Box texts by index. A box missing from the map is left as it is by a load (the VAT
    // number without the VAT option, the two denomination numbers without PKN).
    QMap<int, QString> tekst;
    bool BTWCheck = false;
    bool TelebankCheck = false;
    int Telebank = -1;         // the option on, -1 none
    QString TelebankPad;       // the text of UserCombo(0)
    bool VVBCheck = false;
    // The member administration chosen beside the check box; the link is on only while the
    // box is ticked.
    common::LedenPakket vvbPakket = common::LedenPakket::Zorbel;
    QStringList vvbAdministraties; // the entries of UserCombo(2)
    int vvbKeuze = -1;         // the chosen entry of UserCombo(2), -1 none
    std::array<QString, 100> VVBFolderLijst{};
    // Beside each entry, the folder of the Windows member database it stands for ("" for one
    // of the program's own format): what "Ledenadministratie overnemen" reads.
    std::array<QString, 100> VVBWindowsLijst{};
    bool chkVVBAutoBedrag = false;
    bool chkVVBBankGiro = false;
    bool chkVVBBetaalwijze = false;
    bool chkWeekDay = false;
    bool chkPrintArcering = false;
    int optArcering = -1;      // 0 "250", 1 "245", 2 "240", 3 "235"; -1 none
    int OptDenominatie = -1;   // the option on (its index is the code), -1 none
    int OptSubadmin = -1;      // the option index on, -1 none

    QString box(int i) const { return tekst.value(i); }
};

// The numeric value of a box: the number its leading digits form (0 for none).
qint64 BoxGetal(const QString& tekst);
// The grey level of a shading option ("250", "245", "240", "235"), "0" for none.
QString ArceringNiveau(int optie);
// The shading option of a grey level, -1 for another level.
int ArceringOptie(int niveau);

// Reads the first settings record, the registry and the settings globals into the values,
// as the screen shows them. Copies Denominatie and the widths that are not 0 into the
// globals. False when the table holds no record.
bool LoadUserGegevens(Session& s, InstellingenWaarden& w);

// The values a created record gets: the fixed defaults, with administration number,
// name, address and year of the open administration.
std::vector<std::pair<QString, db::Value>> NieuwUserGegevensRecord(Session& s);
// The field values an edit of the record writes from the values of the screen, with the
// widths as the store sets them (`breedte` gives PositiesGrbnr, PositiesRelnr and
// PositiesFaktnr in that order).
std::vector<std::pair<QString, db::Value>> UserGegevensUitWaarden(Session& s, const InstellingenWaarden& w,
                                                                  const std::array<int, 3>& breedte);

// The member administration the store links to: the chosen product while the link's check box
// is ticked, else none.
common::LedenPakket GekozenPakket(const InstellingenWaarden& w);

// One registry value a store writes.
struct RegistrySchrijven {
    RegistryRoot root;
    QString naam;
    QString waarde;
};
// The registry values an edit writes (S1, E5 to E7, S3), in that order.
std::vector<RegistrySchrijven> RegistryUitWaarden(Session& s, const InstellingenWaarden& w);

// Whether a store of `nu` writes anything else than a store of `geladen` (the record, the
// registry values, the bank-file folder chosen): a text the screen shows in another form than
// it stores (a bank number with its dots, a postcode with its space) is no change.
bool InstellingenGewijzigd(Session& s, const InstellingenWaarden& geladen, const InstellingenWaarden& nu);
// What closing the screen asks after a change.
inline const QString WijzigingenOpslaanVraag =
    QStringLiteral("De instellingen zijn gewijzigd. Wilt u de wijzigingen opslaan?");

enum class InstellingenOpslag { Aangemaakt, Opgeslagen, Mislukt };
// Stores the values: creates the record when the table is empty (then nothing else is
// written: neither the registry nor the globals), otherwise writes the record in one
// transaction and, after it is committed, the registry values and the settings globals.
// A failure leaves record, registry and globals as they were; `fout` holds the reason.
InstellingenOpslag SaveUserGegevens(Session& s, const InstellingenWaarden& w, QString* fout = nullptr);

// The message a store that failed shows.
QString OpslaanMisluktTekst(const QString& reden);
inline const QString OpgeslagenTekst = QStringLiteral("De programma instellingen zijn met succes opgeslagen.");

// ---------------------------------------------------------------------------------------
// Save checks.

// A refusal of the save: its `veld` is the box that gets the focus (-1: the focus stays where
// it is); the page is shown first.
struct ControleFout : common::Weigering {
    int pagina = 0; // the page (1..10) that holds the box or choice, 0 for the company block
};
// The checks of the save button, in their order; nothing when all pass.
std::optional<ControleFout> ControleerInstellingen(const InstellingenWaarden& w);
// The page (1..10) that shows a box; 0 for the company block and boxes of no page.
int PaginaVanBox(int box);

// ---------------------------------------------------------------------------------------
// Default VAT codes.

// Adds the codes k + 1 to 5 to a table of k rows (k below 5), skipping a code that exists
// already; every row is written at once. Returns the codes added.
std::vector<int> VoegStandaardBTWKodesToe(Session& s);

// ---------------------------------------------------------------------------------------
// Field rules.

// The name form of a name or address box when it is left: the box's new text and what the
// next box gets (nothing when it keeps its own).
struct NaamVorm {
    QString tekst;
    std::optional<QString> volgende;
};
// `volgendeTekst` is the text of the next box. Nothing when the box keeps its text.
std::optional<NaamVorm> NaamVormNaVerlaten(const Session& s, const QString& tekst, const QString& volgendeTekst);

// The bank's name when its box is left: each word capitalised as a name is, but a word typed
// in capitals of two letters or more stays so ("ING Bank", "ABN AMRO").
QString BanknaamNaVerlaten(const QString& tekst);

// The outcome of a postcode key: the code to keep (0: drop) and whether the box must be
// emptied first.
struct PostcodeToets {
    int code;
    bool eerstLegen;
};
PostcodeToets PostcodeToetsing(const Session& s, int code, const QString& tekst, int caret, bool allesGeselecteerd);

// The look-up of a ledger account box on leaving.
enum class RekeningUitkomst { Leeg, NietGevonden, GeenBalans, Gevonden };
struct RekeningControle {
    RekeningUitkomst uitkomst;
    QString omschrijving;
};
RekeningControle ControleerRekening(Session& s, const QString& tekst, bool resultaatRekening);

inline const QString OnjuistBankTekst = QStringLiteral("Onjuist bankgironummer ingevuld...opnieuw s.v.p.");
inline const QString OnjuistRekeningTekst = QStringLiteral("Onjuist rekeningnummer ingevoerd - opnieuw s.v.p.");
inline const QString GeenBalansTekst = QStringLiteral("De gekozen rekening is geen balansrekening - opnieuw s.v.p.");
inline const QString SubtotaalTekst = QStringLiteral("Maximaal 2 posities voor subtotalisering beschikbaar...");
inline const QString PositiesTekst = QStringLiteral("Minimaal 3 en maximaal 8 posities toegestaan...");
// The question when the relation (true) or invoice number width changes.
QString BreedteVraag(bool relatie);

// ---------------------------------------------------------------------------------------
// Statistics page: (box, count) of the tables, then the data-layout date in box 86.
std::vector<std::pair<int, QString>> DatabaseStatistiek(Session& s);

} // namespace tv::settings
