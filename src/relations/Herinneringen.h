// The rules of the reminder screen frmHerinneringen: the sort orders and their range fields,
// the selection of the debtors to remind (passesReminderSelection, which the list and the
// letters share), and the gathering of the list: every selected debtor with each of its
// items that is not fully paid, and the age of each to the day the screen was opened.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// The sort orders of the list, in the order of the list box (positions 0 to 3).
enum class Sorteervolgorde { Alfabetisch, Relatienummer, Postcode, Woonplaats };
const QStringList& SorteervolgordeTeksten();
// The index of RelatieGegevens the walk follows, and its field.
QString SorteerIndex(Sorteervolgorde v);
QString SorteerVeld(Sorteervolgorde v);

// What the range fields take once the range is switched on: the key filter kind and the
// maximum length, fixed by the sort order chosen at that moment.
struct BereikInvoer {
    QString filter;
    int maxLengte = 0;
};
BereikInvoer BereikInvoerVoor(Sorteervolgorde v, int positiesRelnr);

// The selection fields as the screen holds them.
struct HerinneringSelectie {
    Sorteervolgorde volgorde = Sorteervolgorde::Alfabetisch;
    bool bereik = false;
    QString van, tot;
    // The minimum balance, when one was typed.
    std::optional<Currency> minimum;
};

// What the selection looks at of a relation.
struct HerinneringRelatie {
    QString relnr, bedrijfsnaam, BedrijfsKontakt, Bedrijfsadres1, bedrijfshuisnr, Bedrijfspostkode, Bedrijfswoonplaats;
    int Relsoort = 0;
    int RecordKode = 0;
    Currency SALDO;
};

// Whether a relation is reminded: an active debtor with a balance, at least the minimum when
// one was typed, whose range field lies in the range when it is on (the head of the field as
// long as the trimmed "from", not before "from" and not after "to"; the name and the town
// compared in lower case, the number as it stands, the postcode by PostcodeInBereik).
bool passesReminderSelection(const HerinneringRelatie& r, const HerinneringSelectie& sel);
// The range rule of the selection screens: the head of the field as long as the trimmed
// `van`, compared as text (in lower case with `kleineLetters`), not before `van` and not
// after the trimmed `tot`.
bool KopInBereik(const QString& veld, const QString& van, const QString& tot, bool kleineLetters);
// The range rule for a postcode: KopInBereik on the postcode and the two ends without their
// blanks (common::PostcodeSleutel), so that "7701 AB" as written on every letter and the stored
// "7701AB" are one postcode; the letters compared as they stand.
bool PostcodeInBereik(const QString& postcode, const QString& van, const QString& tot);

// An item that is not fully paid.
struct HerinneringPost {
    QString Faktuurnr, Faktuurdatum, Betaaldatum;
    Currency Faktuurbedrag, bedragbetaald;
};

// Walks the selected debtors in the order of the sort order's index with their items that
// are not fully paid (in the order of "RelNr"), in one ordered query; `bijRelatie` is called
// once per debtor with its items. `voortgang` receives the percentage of the walk each time
// it changes.
void WandelHerinneringen(db::Database& db, const HerinneringSelectie& sel,
                         const std::function<void(const HerinneringRelatie&, const std::vector<HerinneringPost>&)>& bijRelatie,
                         const std::function<void(int)>& voortgang = {});

// The columns of the list and its rows: a relation row per debtor (number, name, address,
// postcode and town) carrying its first item, and a continuation row (column 0 empty) for
// each further item.
enum HerinneringKolom { HKolRelnr, HKolNaam, HKolAdres, HKolPlaats, HKolFaktuurnr, HKolDatum, HKolBedrag,
                        HKolBetaaldatum, HKolBetaald, HKolSaldo, HKolDagen };
std::vector<common::LijstKolom> HerinneringKolommen();
std::vector<common::LijstRij> HerinneringRijen(const Session& s, const HerinneringRelatie& r,
                                               const std::vector<HerinneringPost>& posten, const QDate& laadDatum);
// The whole list (CollectReminders).
std::vector<common::LijstRij> CollectReminders(const Session& s, db::Database& db, const HerinneringSelectie& sel,
                                               const QDate& laadDatum, const std::function<void(int)>& voortgang = {});

// An amount in the list's pattern: grouped thousands, two decimals.
QString HerinneringBedrag(const Session& s, Currency c);

// The layout names of the print request.
QString HerinneringLijstNaam(Sorteervolgorde v);
inline const QString MailmergeNaam = QStringLiteral("Mailmerge gegevens");

} // namespace tv::relations
