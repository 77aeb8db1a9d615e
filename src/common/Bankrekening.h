// Bank accounts: the IBAN (checked by its check digits and its country's length, stored
// without spaces in upper case, shown in groups of four) and the old Dutch numbers that
// stored books still hold (the eleven-test and the display form with full stops); and the
// plausibility test of an e-mail address.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace tv::common {

// True when the number passes the eleven-test; the caller's text comes back trimmed. An
// empty text passes (the number is optional); a text with anything but digits does not.
bool IsElfProef(QString& rekeningnummer);
// Nine digits as "12.34.56.789", ten as "1234.567.890"; other texts unchanged.
QString FormatBankrekening(const QString& rekeningnummer);
// A display form of 12 characters without its full stops; other texts unchanged.
QString StripBankrekening(const QString& tekst);

// The IBAN as stored: upper case, without its blanks (spaces, non-breaking spaces and tabs,
// as a pasted IBAN may hold them); nothing else is changed.
QString IbanZonderSpaties(const QString& tekst);
// True when the text looks like an IBAN (its first two characters, spaces left out, are
// letters), valid or not; an old number is all digits.
bool IsIban(const QString& tekst);
// Nothing for a valid IBAN (only letters, digits and blanks; a country of the IBAN registry
// with its length; two digits as its check digits, right by ISO 7064 MOD 97-10), else the one
// message that says what is wrong.
std::optional<QString> IbanFout(const QString& tekst);
// A valid IBAN of a country of the SEPA area (which a SEPA file can carry), and one of the
// European Economic Area (whose payments need no BIC and no postal address). A country outside
// the SEPA area (the Faroe Islands, Greenland, Turkey, ...) has valid IBANs all the same.
bool IsSepaIban(const QString& tekst);
bool IsEerIban(const QString& tekst);
// The same of a country code of the IBAN registry ("CH").
bool IsSepaLand(const QString& landcode);
bool IsEerLand(const QString& landcode);
// The IBAN in groups of four ("NL44 RABO 0123 4567 89"); a text that is no IBAN unchanged.
QString FormatIban(const QString& tekst);
// True when two stored or typed accounts are the same account: two IBANs when equal
// without spaces; an old number and a Dutch IBAN when the IBAN's last ten digits are the
// old number with leading zeros (the banks' conversion of 2014); two old numbers when equal
// without full stops, spaces and leading zeros (a number of zeros only when written the same).
// An empty account equals nothing.
bool RekeningenGelijk(const QString& a, const QString& b);
// The old number a Dutch IBAN may have been made from (its last ten digits without leading
// zeros: "NL44RABO0123456789" gives "123456789"), for a look-up by the stored old number;
// nothing for another IBAN or a text that is no IBAN. Only a look-up uses it: an IBAN is
// never cut to ten digits to be stored.
std::optional<QString> OudNummerVanIban(const QString& iban);
// Every form in which a book may hold that account, for a look-up by value whose finds are
// then confirmed with RekeningenGelijk: the IBAN without spaces, and for a Dutch IBAN the old
// number it was made from, with and without leading zeros and in its display form.
QStringList RekeningZoekvormen(const QString& rekening);
// The account a search text is, when it is a complete and valid IBAN (in any case, with or
// without spaces): the IBAN without spaces; nothing for any other text.
std::optional<QString> IbanZoektekst(const QString& tekst);


// The stored form of a shown or typed account, unchecked: an IBAN without spaces in upper
// case, an old number without the full stops of its display form.
QString KaleBankrekening(const QString& getoond);

// What a bank-account field does with the text typed in it.
struct BankrekeningKeuring {
    std::optional<QString> fout; // the message when refused (the field keeps what was typed)
    QString opgeslagen;          // what is stored ("NL44RABO0123456789", "123456789", "")
    QString getoond;             // what the field shows ("NL44 RABO 0123 4567 89", "12.34.56.789")
};
// Which old numbers a field takes besides an IBAN: only those passing the eleven-test
// (a bank number), also a giro number of fewer than nine digits, or (a giro number field)
// any old number as typed, unchecked and shown as stored.
enum class OudNummer { ElfProef, GiroOfElfProef, Giro };
// The display form of a stored account: an IBAN in groups of four, an old number as
// FormatBankrekening shows it (in a giro number field: as stored).
QString ToonBankrekening(const QString& opgeslagen);
QString ToonBankrekening(const QString& opgeslagen, OudNummer oud);
// The one check of every bank-account field: an IBAN (any case, with or without spaces) by
// IbanFout, an old number as it always was (OnjuistBanknummerMelding when it fails). An
// empty text is accepted (the account is optional). An old number is never made an IBAN.
BankrekeningKeuring KeurBankrekening(const QString& getypt, OudNummer oud = OudNummer::ElfProef);
// The longest stored account (an IBAN has at most 34 characters).
inline constexpr int MaxBankrekeningLengte = 34;
// The places of a bank-account field: the longest IBAN with a space between its groups.
inline constexpr int MaxBankrekeningInvoer = MaxBankrekeningLengte + (MaxBankrekeningLengte - 1) / 4;

inline const QString OnjuistBanknummerMelding = QStringLiteral("Onjuist bankgironummer ingevuld...opnieuw s.v.p.");

// True for an empty text or a plausible address ("a@b.nl").
bool CheckEmailAdres(const QString& adres);

inline const QString OngeldigEmailMelding = QStringLiteral("Er is geen geldig e-mail adres ingegeven.");

} // namespace tv::common
