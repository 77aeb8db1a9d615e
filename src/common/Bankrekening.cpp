#include "common/Bankrekening.h"

#include "common/Tekst.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tv::common {

namespace {

// The countries of the IBAN registry with their IBAN lengths, and whether they belong to the
// SEPA area and to the European Economic Area. Territories that use another country's IBANs
// (Åland the Finnish, the French overseas parts the French, the Channel Islands the British)
// have no code of their own here.
struct IbanLand {
    std::string_view code;
    // The length of the whole IBAN, with country code and check digits: 18 for NL.
    int lengte;
    bool sepa;
    bool eer;
};
// A new country goes in at its alphabetical place and raises the 89. A count too low does not
// compile; one too high leaves empty codes at the end, which the order check below refuses.
constexpr std::array<IbanLand, 89> IbanLanden{{
    {"AD", 24, true, false},  {"AE", 23, false, false}, {"AL", 28, true, false},  {"AT", 20, true, true},
    {"AZ", 28, false, false}, {"BA", 20, false, false}, {"BE", 16, true, true},   {"BG", 22, true, true},
    {"BH", 22, false, false}, {"BI", 27, false, false}, {"BR", 29, false, false}, {"BY", 28, false, false},
    {"CH", 21, true, false},  {"CR", 22, false, false}, {"CY", 28, true, true},   {"CZ", 24, true, true},
    {"DE", 22, true, true},   {"DJ", 27, false, false}, {"DK", 18, true, true},   {"DO", 28, false, false},
    {"EE", 20, true, true},   {"EG", 29, false, false}, {"ES", 24, true, true},   {"FI", 18, true, true},
    {"FK", 18, false, false}, {"FO", 18, false, false}, {"FR", 27, true, true},   {"GB", 22, true, false},
    {"GE", 22, false, false}, {"GI", 23, true, false},  {"GL", 18, false, false}, {"GR", 27, true, true},
    {"GT", 28, false, false}, {"HN", 28, false, false}, {"HR", 21, true, true},   {"HU", 28, true, true},
    {"IE", 22, true, true},   {"IL", 23, false, false}, {"IQ", 23, false, false}, {"IS", 26, true, true},
    {"IT", 27, true, true},   {"JO", 30, false, false}, {"KW", 30, false, false}, {"KZ", 20, false, false},
    {"LB", 28, false, false}, {"LC", 32, false, false}, {"LI", 21, true, true},   {"LT", 20, true, true},
    {"LU", 20, true, true},   {"LV", 21, true, true},   {"LY", 25, false, false}, {"MC", 27, true, false},
    {"MD", 24, true, false},  {"ME", 22, true, false},  {"MK", 19, true, false},  {"MN", 20, false, false},
    {"MR", 27, false, false}, {"MT", 31, true, true},   {"MU", 30, false, false}, {"NI", 28, false, false},
    {"NL", 18, true, true},   {"NO", 15, true, true},   {"OM", 23, false, false}, {"PK", 24, false, false},
    {"PL", 28, true, true},   {"PS", 29, false, false}, {"PT", 25, true, true},   {"QA", 29, false, false},
    {"RO", 24, true, true},   {"RS", 22, false, false}, {"RU", 33, false, false}, {"SA", 24, false, false},
    {"SC", 31, false, false}, {"SD", 18, false, false}, {"SE", 24, true, true},   {"SI", 19, true, true},
    {"SK", 24, true, true},   {"SM", 27, true, false},  {"SO", 23, false, false}, {"ST", 25, false, false},
    {"SV", 28, false, false}, {"TL", 23, false, false}, {"TN", 24, false, false}, {"TR", 26, false, false},
    {"UA", 29, false, false}, {"VA", 22, true, false},  {"VG", 24, false, false}, {"XK", 20, false, false},
    {"YE", 30, false, false},
}};

// LandVan's binary search misses countries when the order is broken, so this stops the build
// instead. A code entered twice would pass, and the search would find the first.
static_assert(std::is_sorted(IbanLanden.begin(), IbanLanden.end(),
                             [](const IbanLand& a, const IbanLand& b) { return a.code < b.code; }));

// The table is in the order of the codes: a country is sought by halves.
const IbanLand* LandVan(const QString& code)
{
    // Tested before the cut to char: U+014E would otherwise turn into "N" and could match a
    // country. Codes must be in capitals, as lower case is not found.
    if (code.size() != 2 || code.at(0).unicode() > 0x7F || code.at(1).unicode() > 0x7F)
        return nullptr;
    const char t[2] = {char(code.at(0).unicode()), char(code.at(1).unicode())};
    const std::string_view c(t, 2);
    const auto it = std::lower_bound(IbanLanden.begin(), IbanLanden.end(), c,
                                     [](const IbanLand& l, std::string_view v) { return l.code < v; });
    // lower_bound gives the first code not below the one sought, so it must still be compared:
    // "NX" lands on "OM".
    return it != IbanLanden.end() && it->code == c ? &*it : nullptr;
}

std::optional<int> LengteVanLand(const QString& code)
{
    if (const IbanLand* l = LandVan(code))
        return l->lengte;
    return std::nullopt;
}

// Capitals A to Z only, so text must go through IbanZonderSpaties first.
bool IsLetter(QChar c) { return c >= u'A' && c <= u'Z'; }
// Digits only, or nothing at all.
bool GeenAndereDanCijfers(const QString& t)
{
    return std::all_of(t.begin(), t.end(), IsCijfer);
}

// ISO 7064 MOD 97-10: the first four characters moved to the end, each letter read as
// 10 to 35, the number modulo 97 is 1.
bool ControlegetalJuist(const QString& iban)
{
    // The remainder is kept per character, since the whole number would not fit an int. A letter
    // counts as two digits and so shifts by 100: remainder 5 followed by "B" (11) gives 511, and
    // 511 % 97 = 26. Anything but a capital counts as a digit or a wrong letter value, so IbanFout
    // refuses other characters before it calls this.
    const QString t = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (QChar c : t) {
        if (IsCijfer(c))
            rest = (rest * 10 + (c.unicode() - u'0')) % 97;
        else
            rest = (rest * 100 + 10 + (c.unicode() - u'A')) % 97;
    }
    return rest == 1;
}

// An old number compared as digits only: no full stops or spaces, no leading zeros.
QString OudeCijfers(const QString& t)
{
    // "0417.164.300" becomes "417164300". A number of zeros only becomes empty, which
    // RekeningenGelijk handles apart.
    QString c = t;
    c.remove(u'.').remove(u' ');
    qsizetype i = 0;
    while (i < c.size() && c.at(i) == u'0')
        ++i;
    return c.mid(i);
}

// Capitals and digits only, the characters of a stored IBAN (true of nothing at all).
bool HoofdlettersEnCijfers(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return IsLetter(c) || (c >= u'0' && c <= u'9'); });
}

// An IBAN in its stored form: two capitals, then capitals and digits only, nothing around it.
bool OpgeslagenIban(const QString& t)
{
    return t.size() >= 2 && IsLetter(t.at(0)) && IsLetter(t.at(1)) && HoofdlettersEnCijfers(t);
}

} // namespace

QString IbanZonderSpaties(const QString& tekst)
{
    // Every kind of blank a pasted IBAN may hold: a space, a non-breaking one, a tab. A stored
    // IBAN (capitals and digits only) is its own stored form.
    if (HoofdlettersEnCijfers(tekst))
        return tekst;
    QString t;
    t.reserve(tekst.size());
    for (QChar c : tekst)
        if (!c.isSpace())
            t += c.toUpper();
    return t;
}

bool IsIban(const QString& tekst)
{
    // Two leading letters are enough, whatever the country or length. A mistyped IBAN thus stays
    // on the IBAN path and gets an IBAN message, not one about an old number.
    const QString t = IbanZonderSpaties(tekst.trimmed());
    return t.size() >= 2 && IsLetter(t.at(0)) && IsLetter(t.at(1));
}

bool HeeftIbanVorm(const QString& tekst)
{
    const QString t = IbanZonderSpaties(tekst.trimmed()).toUpper();
    if (t.size() < 4 || !IsLetter(t.at(0)) || !IsLetter(t.at(1)) || !IsCijfer(t.at(2)) || !IsCijfer(t.at(3)))
        return false;
    const std::optional<int> lengte = LengteVanLand(t.left(2));
    return lengte && t.size() == *lengte && HoofdlettersEnCijfers(t);
}

std::optional<QString> IbanFout(const QString& tekst)
{
    const QString t = IbanZonderSpaties(tekst.trimmed());
    if (!HoofdlettersEnCijfers(t) || t.isEmpty())
        return QStringLiteral("De IBAN %1 bevat andere tekens dan letters en cijfers.").arg(tekst.trimmed());
    const QString land = t.left(2);
    const std::optional<int> lengte =
        t.size() >= 2 && IsLetter(t.at(0)) && IsLetter(t.at(1)) ? LengteVanLand(land) : std::nullopt;
    if (!lengte)
        return QStringLiteral("De IBAN %1 heeft een onbekende landcode (%2).").arg(FormatIban(t), land);
    if (t.size() != *lengte)
        return QStringLiteral("De IBAN %1 moet %2 tekens lang zijn.").arg(FormatIban(t)).arg(*lengte);
    if (!IsCijfer(t.at(2)) || !IsCijfer(t.at(3)) || !ControlegetalJuist(t))
        return QStringLiteral("De IBAN %1 heeft een onjuist controlegetal.").arg(FormatIban(t));
    return std::nullopt;
}

QString FormatIban(const QString& tekst)
{
    // Anything that is not an IBAN comes back untouched, its blanks included.
    if (!IsIban(tekst))
        return tekst;
    const QString t = IbanZonderSpaties(tekst.trimmed());
    QString uit;
    // Groups of four, with a shorter last one where needed: 18 characters give 4, 4, 4, 4 and 2.
    // The space goes before each group but the first.
    for (qsizetype i = 0; i < t.size(); i += 4) {
        if (i > 0)
            uit += u' ';
        uit += t.mid(i, 4);
    }
    return uit;
}

bool RekeningenGelijk(const QString& a, const QString& b)
{
    // Two IBANs as the program stores them (as a statement's lines give them) are their own forms.
    if (OpgeslagenIban(a) && OpgeslagenIban(b))
        return a == b;
    const bool ibanA = IsIban(a);
    const bool ibanB = IsIban(b);
    if (ibanA && ibanB)
        return IbanZonderSpaties(a.trimmed()) == IbanZonderSpaties(b.trimmed());
    if (ibanA != ibanB) {
        const std::optional<QString> vanIban = OudNummerVanIban(ibanA ? a : b);
        return vanIban && *vanIban == OudeCijfers(ibanA ? b : a);
    }
    const QString oudA = OudeCijfers(a);
    if (!oudA.isEmpty())
        return oudA == OudeCijfers(b);
    // An account of zeros only (a test file's "0000000000") is the same account only when it
    // is written the same.
    auto cijfers = [](QString t) { return t.remove(u'.').remove(u' ').trimmed(); };
    return !cijfers(a).isEmpty() && GeenAndereDanCijfers(cijfers(a)) && cijfers(a) == cijfers(b);
}

std::optional<QString> OudNummerVanIban(const QString& iban)
{
    // Only a Dutch IBAN was made from an old number: its last ten characters are that
    // number with leading zeros.
    // (One starting with "NL" is an IBAN by IsIban; its digits need no full stops or spaces
    // taken out: the number is its last ten without leading zeros.)
    const QString t = IbanZonderSpaties(iban.trimmed());
    // The length and the country are tested here, not the check digits.
    if (t.size() != 18 || !t.startsWith(u"NL"))
        return std::nullopt;
    const QStringView laatste = QStringView(t).right(10);
    if (!std::all_of(laatste.begin(), laatste.end(), IsCijfer))
        return std::nullopt;
    qsizetype i = 0;
    while (i < laatste.size() && laatste[i] == u'0')
        ++i;
    // Ten zeros are no number. An empty result would equal the empty OudeCijfers of a blank
    // account in RekeningenGelijk.
    if (i == laatste.size())
        return std::nullopt;
    return laatste.mid(i).toString();
}

// Lists the ways in which the account of an IBAN may have been written, for a search on text. A
// rekening that is not an IBAN gives an empty list.
QStringList RekeningZoekvormen(const QString& rekening)
{
    if (!IsIban(rekening))
        return {};
    QStringList vormen{IbanZonderSpaties(rekening.trimmed())};
    if (const std::optional<QString> oud = OudNummerVanIban(rekening))
        for (QString n = *oud; n.size() <= 10; n.prepend(u'0')) {
            vormen << n;
            // Below nine digits the display form is the number itself and would be listed twice.
            if (n.size() >= 9)
                vormen << FormatBankrekening(n);
        }
    return vormen;
}

bool IsSepaLand(const QString& landcode)
{
    const IbanLand* l = LandVan(landcode);
    return l && l->sepa;
}

bool IsEerLand(const QString& landcode)
{
    const IbanLand* l = LandVan(landcode);
    return l && l->eer;
}

bool IsSepaIban(const QString& tekst)
{
    // IbanFout returns the error text, so an empty result means the IBAN is right. The country is
    // looked up only after that.
    return IsIban(tekst) && !IbanFout(tekst) && IsSepaLand(IbanZonderSpaties(tekst).left(2));
}

// Goes by the country code alone, whereas IsSepaIban also tests the number.
bool IsEerIban(const QString& tekst) { return IsEerLand(IbanZonderSpaties(tekst).left(2)); }

std::optional<QString> IbanZoektekst(const QString& tekst)
{
    // Half-typed or wrong IBANs give nothing, so only a complete one is sought in its stored form.
    if (!IsIban(tekst) || IbanFout(tekst))
        return std::nullopt;
    return IbanZonderSpaties(tekst.trimmed());
}

QString ToonBankrekening(const QString& opgeslagen)
{
    return ToonBankrekening(opgeslagen, OudNummer::ElfProef);
}

QString ToonBankrekening(const QString& opgeslagen, OudNummer oud)
{
    if (IsIban(opgeslagen))
        return FormatIban(opgeslagen);
    // A giro number is shown as stored, even when it has the nine or ten digits that would
    // otherwise be grouped.
    return oud == OudNummer::Giro ? opgeslagen : FormatBankrekening(opgeslagen);
}

QString KaleBankrekening(const QString& getoond)
{
    // The way back from ToonBankrekening: spaces leave an IBAN, full stops an old number.
    return IsIban(getoond) ? IbanZonderSpaties(getoond.trimmed()) : StripBankrekening(getoond);
}

BankrekeningKeuring KeurBankrekening(const QString& getypt, OudNummer oud)
{
    const QString t = getypt.trimmed();
    if (IsIban(t)) {
        // On an error the stored form is empty and the display form is the text exactly as typed,
        // so the input is not lost.
        if (auto fout = IbanFout(t))
            return {std::move(fout), {}, getypt};
        return {std::nullopt, IbanZonderSpaties(t), FormatIban(t)};
    }
    // An old number: its display form or its digits, tested as it always was.
    if (oud == OudNummer::Giro)
        return {std::nullopt, t, t};
    QString cijfers = t;
    cijfers.remove(u'.');
    // Under nine digits it counts as a giro number and skips the eleven test. Empty input passes
    // here too, as it does for the other kinds: the eleven test reads it as ten zeros.
    if (oud == OudNummer::GiroOfElfProef && cijfers.size() < 9 && GeenAndereDanCijfers(cijfers))
        return {std::nullopt, cijfers, cijfers};
    // The length is tested here because IsElfProef looks at the last ten digits only and would
    // ignore any before them.
    if (cijfers.size() > 10 || !IsElfProef(cijfers))
        return {OnjuistBanknummerMelding, {}, getypt};
    return {std::nullopt, cijfers, FormatBankrekening(cijfers)};
}

bool IsElfProef(QString& rekeningnummer)
{
    // Trims the caller's own string, so the caller goes on with the trimmed number whatever the
    // outcome.
    rekeningnummer = rekeningnummer.trimmed();
    for (QChar c : rekeningnummer)
        if (c < u'0' || c > u'9')
            return false;
    // Zeros in front bring it to ten digits, with weights 10 down to 1. 123456789 becomes
    // 0123456789: 9+16+21+24+25+24+21+16+9 = 165 = 15 × 11, so it passes.
    QString t = QString(std::max<qsizetype>(0, 10 - rekeningnummer.size()), u'0') + rekeningnummer;
    t = t.right(10);
    int som = 0;
    for (int i = 0; i < 10; ++i)
        som += (10 - i) * (t.at(i).unicode() - u'0');
    return som % 11 == 0;
}

QString FormatBankrekening(const QString& rekeningnummer)
{
    const QString t = rekeningnummer.trimmed();
    if (t.size() == 9)
        return t.left(2) + u'.' + t.mid(2, 2) + u'.' + t.mid(4, 2) + u'.' + t.mid(6, 3);
    if (t.size() == 10)
        return t.left(4) + u'.' + t.mid(4, 3) + u'.' + t.mid(7, 3);
    return rekeningnummer;
}

QString StripBankrekening(const QString& tekst)
{
    // Both display forms have twelve characters: nine digits with three full stops, or ten with
    // two. Text of another length is left alone.
    if (tekst.size() != 12)
        return tekst;
    QString t = tekst;
    t.remove(u'.');
    return t;
}

bool CheckEmailAdres(const QString& adres)
{
    // An address may be left out, so empty counts as right.
    if (adres.isEmpty())
        return true;
    if (adres.size() <= 3)
        return false;
    if (adres.contains(QStringLiteral("..")))
        return false;
    const qsizetype at = adres.indexOf(u'@');
    // Covers a missing "@" (-1), one at the start and one at the end.
    if (at <= 0 || at == adres.size() - 1)
        return false;
    // The full stop must come after the first "@"; one in the name before it does not count.
    return adres.mid(at + 1).contains(u'.');
}

} // namespace tv::common
