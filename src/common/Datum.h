// Dates as the program keeps them: stored as text "yyyymmdd", typed as digits "ddmmyyyy",
// shown as "5 mrt 2012". "00" for a day or month and "0000" for a year stand for a part
// not given; an empty text is no date. Conversions, the check of a typed date, and the
// date arithmetic.
#pragma once

#include "common/Weigering.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace tv::common {

class Session;

// The message for a typed date that is no whole calendar date (a day, month or year missing,
// or a day the month has not).
inline const QString OnjuisteDatumMelding = QStringLiteral("Onjuiste datum ingegeven!");

// Typed form (or fewer digits) to stored form ("05032012" -> "20120305", "52012" ->
// "20120500", "    2012" -> "20120000") with the flag set; stored to typed form with it
// cleared. With the flag set, `achtCijfers` receives the typed text as eight digits.
QString ConvertDatum(const QString& datum, bool naarOpslag, QString* achtCijfers = nullptr);
// Stored form to display form ("20120305" -> "5 mrt 2012", "20120500" -> "mei 2012",
// "20120000" -> "2012"); with `eerstOmzetten` the date is first turned round.
QString FormatDatum(const QString& datum, bool eerstOmzetten = false);
// Display form back to digits: "5 mrt 2012" -> "05032012"; the partial forms give what
// the date check accepts: "2012" -> "2012", "mei 2012" -> "00052012". `getrimd` receives
// the trimmed text the digits were read from.
QString ParseDatum(const QString& tekst, QString* getrimd = nullptr);
// Both directions of the month table: an abbreviation ("MRT", any case) gives its number
// (int); "01" to "12" give the short name, or the long name with `lang`; anything else an
// invalid value.
QVariant ConvertMaand(const QString& maand, bool lang);
// "jan" .. "dec" and "januari" .. "december" for 1 to 12; "" otherwise.
QString MaandAfkorting(int maand);
QString MaandNaam(int maand);
// Stored form to "5 maart 2012"; parts not given are left out.
QString FormatLangeDatum(const QString& datum);
// Stored form in the regional short-date pattern and separator of the session
// ("05-03-2012").
QString FormatKorteDatum(const Session& s, const QString& datum);

// The check of a typed date. `invoer` (the typed digits) may come back completed;
// `resultaat` receives the typed form the caller stores through ConvertDatum. A full date
// requires a real calendar date; a partial one also admits a year alone, a month and
// year ("myyyy") and "00" for parts not given.
bool CheckDatum(const Session& s, QString& invoer, QString& resultaat, bool volledig);
// The days of the month, 0 for a month outside 1 to 12.
int GetDagenInMaand(int maand, int jaar);
// The stored date that many days later (earlier for a negative number).
QString AddDagen(const QString& datum, int dagen);
// The typed date "ddmmyyyy" that many days later, or "" for a date that is not valid.
QString AddDagenDDMMJJ(const QString& datum, int dagen);
// True when the stored date may be the processing date of a payment file: from today to
// 30 days ahead, and on a working day when the setting "DagControle" is "1".
bool CheckVerwerkingsdatum(const Session& s, const QString& datum);
// The age in whole years on the reference date (today when it is empty; `referentie` then
// receives today's date); "" for an empty birth date.
QString GetLeeftijd(const Session& s, const QString& geboortedatum, QString& referentie);
// The same on a given reference date "yyyymmdd" (one of value 0 counts as no date: "" back).
QString GetLeeftijd(const QString& geboortedatum, const QString& referentie);

// Today as "yyyymmdd" from the session's clock.
QString Vandaag(const Session& s);
// The booking date a screen proposes ("yyyymmdd"): today when it lies in the open fiscal year,
// else the year's first day, so that nothing is dated outside its year by default.
QString VoorgesteldeBoekdatum(const Session& s);
// The window's closing year for two-digit years (the session's, or this year + 25).
QString TweeCijferJaarGrens(const Session& s);

// A year field (the payment recap, the payment history, the budget overview): the number its
// text begins with (0 when it begins with none), and whether that is a year the reports take,
// 2000 to 2999; another year is refused with the message and title below.
int JaarVanTekst(const QString& tekst);
bool IsRedelijkJaar(int jaar);
inline const QString OnwaarschijnlijkJaarMelding =
    QStringLiteral("Er is een onwaarschijnlijk jaar ingegeven...opnieuw s.v.p.");
inline const QString JaaringaveTitel = QStringLiteral("Jaaringave");
// A year field left: nothing for a year the reports take, else that message with the
// information icon and the title above, after which the focus goes on (the screen shows this
// year instead).
std::optional<Weigering> JaarWeigering(const QString& tekst);

} // namespace tv::common
