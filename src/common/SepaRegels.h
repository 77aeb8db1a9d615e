// The rules of the SEPA payment and collection files that screens and writers share: the
// creditor identifier ("incassant-ID") with its own mod-97 check, the BIC, and the text of
// names and descriptions in the character set the banks take.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

namespace tv::common {

// The creditor identifier without blanks, in capitals: two letters of the country, two check
// digits, a business code of three letters or digits ("ZZZ" in the Netherlands) and the
// national identifier (letters and digits), at most 35 in all. Its check digits are those of
// the national identifier followed by the country (the business code left out), by the same
// mod-97 rule as an IBAN's.
QString IncassantIdZonderSpaties(const QString& tekst);
bool IsIncassantId(const QString& tekst);
// Why a typed creditor identifier is refused ("" when it is right).
QString IncassantIdFout(const QString& tekst);

// A BIC: four letters (the bank), two letters (the country), two letters or digits (the place)
// and optionally three more (the branch); blanks ignored, any case.
QString BicZonderSpaties(const QString& tekst);
bool IsBic(const QString& tekst);

// The text in the SEPA character set: the Latin letters, the digits, "/ - ? : ( ) . , ' +" and
// the blank. Greek and Cyrillic letters are written in Latin ones ("Παπαδόπουλος" Papadopoulos,
// "Чайковский" Chaykovskiy, a Serbian text by its own alphabet: "Љубица" Ljubica), letters
// with accents lose them (é → e, also an accent typed after its letter), ß becomes ss, æ ae,
// ø o, ħ h, & "en"; another character becomes a blank; blanks are made single and trimmed;
// then cut to `maximum`.
QString SepaTekst(const QString& tekst, int maximum);
// True when every character of the text is in that set.
bool IsSepaTekst(const QString& tekst);

// An identifier of a file (message, payment block, end-to-end id): the text in the SEPA
// character set, without blanks at either end, "/" at neither end and never two in a row, cut
// to `maximum` ("//12/" gives "12"). Empty when nothing of it is left.
QString SepaId(const QString& tekst, int maximum);
// True when the text is such an identifier already (and not empty).
bool IsSepaId(const QString& tekst);

// A business day of the euro payment system (TARGET2): Monday to Friday, but not New Year's Day,
// Good Friday, Easter Monday, 1 May, Christmas Day or 26 December.
bool IsTarget2Dag(const QDate& dag);
// The first business day after `dag`.
QDate VolgendeTarget2Dag(const QDate& dag);

inline const QString OngeldigIncassantIdMelding = QStringLiteral("Het incassant-ID is niet juist.");
inline const QString OngeldigeBicMelding = QStringLiteral("De BIC is niet juist (8 of 11 letters en cijfers).");

} // namespace tv::common
