// The overview of what journal entry booked on members of the linked member administration:
// the member lines (subadmsoort 1) of the entry lines, each with the document number and
// booking date of its document's first ledger mutation, the member's name and the fund's name
// from the member database, and a tick when the member database holds the line's receipt.
// The list may be narrowed to a range of document numbers and of booking dates. No widget
// here: the screen reads its fields into a selection and shows the rows it gets back.
#pragma once

#include "common/RapportLijst.h"

#include <QtCore/QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace tv::db { class Database; }
namespace tv::common { class Session; }

namespace tv::members {

using common::Session;

// The columns of the list.
enum SubadminKolom {
    KolSoBoekstuk,
    KolSoDatum,
    KolSoLokaalNr,
    KolSoNaam,
    KolSoFonds,
    KolSoJaar,
    KolSoBedrag,
    KolSoTermijn,
    AantalSubadminKolommen
};
// "Boekdatum", "Bedrag" and "Termijn" sort on their stored values, the others on their words.
std::vector<common::LijstKolom> SubadminKolommen();

// The text shown for a line whose document has no ledger mutation.
inline const QString GeenMutatieTekst = QStringLiteral("n/a");
inline const QString NaamOnbekendTekst = QStringLiteral("naam onbekend!");
inline const QString FondsOnbekendTekst = QStringLiteral("fonds onbekend!");
inline const QString GeenBoekstuknummerTekst = QStringLiteral("Er is geen correct boekstuknummer ingegeven.");
inline const QString GeenBoekingsdatumTekst = QStringLiteral("Er is geen correcte boekingsdatum ingegeven.");

// A document bound as typed: empty is an open bound, a whole number a bound; anything else
// (a "-" within the digits) is no bound at all.
struct BoekstukGrens {
    bool geldig = true;
    std::optional<std::int64_t> waarde;
};
BoekstukGrens LeesBoekstukGrens(const QString& tekst);

// A typed booking date of the selection: empty (""), or "ddmmyy" or "ddmmyyyy" that make a
// calendar date (as "ddmmyyyy"); nothing for any other text.
std::optional<QString> LeesSelectieDatum(const Session& s, const QString& tekst);

// The member's name as the list shows it: "Berg, Dhr. J.A. van den"; without the title ("M"
// Dhr., "V" Mevr.) two blanks follow the comma.
QString OverzichtNaam(const QString& geslacht, const QString& achternaam, const QString& voornamen,
                      const QString& voorvoegsel);

struct SubadminSelectie {
    // The document selection: both bounds included, compared as numbers; an open bound
    // limits nothing.
    bool boekstuk = false;
    std::optional<std::int64_t> BoekstukVan, BoekstukTot;
    // The booking-date selection ("yyyymmdd", both included, compared as texts): it passes
    // lines whose document has no mutation; an empty "to" date passes only those.
    bool datum = false;
    QString DatumVan, DatumTot;
};

struct SubadminVulling {
    std::vector<common::LijstRij> rijen; // the tag is the line's document number
    // The member database failed while it was read: the lines from there on have no names,
    // funds or ticks. The screen reports it once.
    std::exception_ptr ledenFout;
};

// The lines of the selection in document order. `leden` is the open member database of
// `ledenDbStatus` (1 Tiskel, 2 Zorbel), or nullptr (status 0): names and funds then stay
// empty and nothing is ticked. `voortgang` hears the percentage done now and then. Throws a
// database error of the administration database.
SubadminVulling VulSubadminOverzicht(Session& s, db::Database* leden, int ledenDbStatus, const SubadminSelectie& sel,
                                     const std::function<void(int)>& voortgang = {});

} // namespace tv::members
