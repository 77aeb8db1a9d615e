// Names and addresses in the house style: every word capitalised, Dutch name prefixes in
// lower case, a surname with prefix stored as "Berg/van der", initials with full stops,
// postcodes as "1234 AB"; the name and address lines of labels and invoices; and the one rule
// that names a member by call name or initials.
#pragma once

#include <QtCore/QString>

namespace tv::common {

class Session;

// Capitalises a name or an address line by the case rules of every letter ("Ötzi-Çelik",
// "IJsselstraat", "Ĳsbrand"): each word, and each part of a word with a hyphen, begins with a
// capital; the length never changes. Modes 0 and 1 are the same; 2 and 3 also capitalise
// initials.
QString FormatHoofdletters(const QString& tekst, int modus = 1);
// Puts the prefixes of the list "voorzetsel.dat" of the fiscal year in lower case; the
// name is changed in place and returned.
QString LowerVoorvoegsels(const Session& s, QString& naam);
// "Berg/van der" -> "van der Berg".
QString JoinVoorvoegsel(const QString& naam);
// The name as a payment file carries it: a person's stored "Berg/van der" turned round to
// "van der Berg" (what follows the "/" is a prefix as the house style stores it, words in
// lower case), any other name as stored, trimmed ("Ørsted Energi A/S" stays as it is).
QString NaamVoorBank(const QString& naam);
// "Jan Willem" -> "J.W.", "Thijs" -> "Th.", "IJsbrand" -> "IJ.", "Jan-Willem" -> "J-W.".
QString FormatVoorletters(const QString& voornamen);
// "1234ab" -> "1234 ab"; other texts without their blanks. The form in which a postcode is
// stored and printed: the letters as typed.
QString FormatPostcode(const QString& postcode);
// The form of a postcode in a list of administrations: a trimmed "1234ab" (four digits, not
// all zero, and two letters) as "1234 AB", letters in upper case; any other text trimmed, as
// it stands (blanks inside are kept).
QString ToonPostcode(const QString& postcode);
// True for four digits and two other characters; the caller's text loses its blanks.
bool CheckPostcode(QString& postcode);
// A postcode as a search or a range compares it: without any blank, so that "7701 AB" as
// written on every letter and "7701AB" are one postcode.
QString PostcodeSleutel(const QString& postcode);
// What a range field of postcodes takes: a postcode as written on every letter, "7701 AB".
inline constexpr int PostcodeAlsGeschrevenLengte = 7;
// The message and its title when a postcode box holds no postcode of four digits and two letters.
inline const QString PostcodeFormaatTekst =
    QStringLiteral("Postcode dient te voldoen aan het formaat : 1111AA - Opnieuw invoeren s.v.p.");
inline const QString PostcodeFormaatTitel = QStringLiteral("Foutieve of incomplete postcode!");

// The name with academic title and nobility predicate (codes in "titelkd.dat" and
// "adelkd.dat", -1 for none).
QString FormatTitelAdel(const Session& s, int titelKode, int adelKode, const QString& naam);
// The address block of a relation: lines that begin with a blank, joined by CR LF.
QString FormatBedrijfsAdres(const Session& s, const QString& bedrijfsnaam, const QString& kontakt, int titelKode,
                            int adelKode, const QString& straat, const QString& huisnummer, const QString& postcode,
                            const QString& woonplaats);
// "Kerkstraat 12/a": street, house number and, when there are any, the additions.
QString FormatStraatHuisnr(const QString& straat, const QString& huisnummer, const QString& toevoeging1,
                           const QString& toevoeging2);

// ---- The call-name rule of the own member register. The settings field UserGegevens.Roepnaam
// holds an age limit in years: a member younger than it who has a call name is named by that
// call name, any other member by the initials. The member lists, the giving overview and the
// member labels all name a member this way.

// The limit of the setting: its leading number, rounded (a half to the even one); 0, a blank or
// a text that is no number turn the call name off (0).
int RoepnaamGrens(const QString& instelling);
// True when the limit is on, the call name is not blank and the age on `vandaag` ("yyyymmdd",
// by GetLeeftijd) is below the limit. No age can be worked out from an empty birth date: the
// initials then name the member.
bool RoepnaamGeldt(const QString& roepnaam, const QString& gebdatum, int leeftijdsgrens, const QString& vandaag);
template <class Lid>
bool RoepnaamGeldt(const Lid& lid, int leeftijdsgrens, const QString& vandaag)
{
    return RoepnaamGeldt(lid.Roepnaam, lid.Gebdatum, leeftijdsgrens, vandaag);
}
// The name part of a member (any row with Roepnaam, Voorletters and Gebdatum "yyyymmdd"): the
// call name as stored when the rule says so, else the initials as stored.
template <class Lid>
QString naamDeel(const Lid& lid, int leeftijdsgrens, const QString& vandaag)
{
    return RoepnaamGeldt(lid, leeftijdsgrens, vandaag) ? lid.Roepnaam : lid.Voorletters;
}
// The three fields of a member the rule reads, for a caller that holds them apart.
struct LidNaamDelen {
    QString Roepnaam;
    QString Voorletters;
    QString Gebdatum; // "yyyymmdd" or ""
};

} // namespace tv::common
