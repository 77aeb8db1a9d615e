#include "common/Bankrekening.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tv::common {

namespace {

// The IBAN lengths of the countries of the SEPA area (their overseas parts with IBANs of
// their own included).
struct IbanLand {
    std::string_view code;
    int lengte;
};
constexpr std::array<IbanLand, 51> IbanLanden{{
    {"AD", 24}, {"AL", 28}, {"AT", 20}, {"AX", 18}, {"BE", 16}, {"BG", 22}, {"BL", 27}, {"CH", 21}, {"CY", 28},
    {"CZ", 24}, {"DE", 22}, {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FO", 18}, {"FR", 27}, {"GB", 22},
    {"GF", 27}, {"GI", 23}, {"GL", 18}, {"GP", 27}, {"GR", 27}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IS", 26},
    {"IT", 27}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"MC", 27}, {"MD", 24}, {"ME", 22}, {"MF", 27},
    {"MK", 19}, {"MQ", 27}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PM", 27}, {"PT", 25}, {"RE", 27},
    {"RO", 24}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"VA", 22},
}};

std::optional<int> LengteVanLand(const QString& code)
{
    for (const IbanLand& l : IbanLanden)
        if (code == QLatin1String(l.code.data(), qsizetype(l.code.size())))
            return l.lengte;
    return std::nullopt;
}

bool IsLetter(QChar c) { return c >= u'A' && c <= u'Z'; }
bool IsCijfer(QChar c) { return c >= u'0' && c <= u'9'; }

bool AlleenCijfers(const QString& t)
{
    return std::all_of(t.begin(), t.end(), IsCijfer);
}

// ISO 7064 MOD 97-10: the first four characters moved to the end, each letter read as
// 10 to 35, the number modulo 97 is 1.
bool ControlegetalJuist(const QString& iban)
{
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
    QString c = t;
    c.remove(u'.').remove(u' ');
    qsizetype i = 0;
    while (i < c.size() && c.at(i) == u'0')
        ++i;
    return c.mid(i);
}

} // namespace

QString IbanZonderSpaties(const QString& tekst)
{
    QString t = tekst.toUpper();
    t.remove(u' ');
    return t;
}

bool IsIban(const QString& tekst)
{
    const QString t = IbanZonderSpaties(tekst.trimmed());
    return t.size() >= 2 && IsLetter(t.at(0)) && IsLetter(t.at(1));
}

std::optional<QString> IbanFout(const QString& tekst)
{
    const QString t = IbanZonderSpaties(tekst.trimmed());
    if (!std::all_of(t.begin(), t.end(), [](QChar c) { return IsLetter(c) || IsCijfer(c); }) || t.isEmpty())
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
    if (!IsIban(tekst))
        return tekst;
    const QString t = IbanZonderSpaties(tekst.trimmed());
    QString uit;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        if (i > 0)
            uit += u' ';
        uit += t.mid(i, 4);
    }
    return uit;
}

bool RekeningenGelijk(const QString& a, const QString& b)
{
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
    return !cijfers(a).isEmpty() && AlleenCijfers(cijfers(a)) && cijfers(a) == cijfers(b);
}

std::optional<QString> OudNummerVanIban(const QString& iban)
{
    // Only a Dutch IBAN was made from an old number: its last ten characters are that
    // number with leading zeros.
    if (!IsIban(iban))
        return std::nullopt;
    const QString t = IbanZonderSpaties(iban.trimmed());
    if (!t.startsWith(QStringLiteral("NL")) || t.size() != 18)
        return std::nullopt;
    const QString laatste = t.right(10);
    if (!AlleenCijfers(laatste))
        return std::nullopt;
    QString oud = OudeCijfers(laatste);
    if (oud.isEmpty())
        return std::nullopt;
    return oud;
}

QStringList RekeningZoekvormen(const QString& rekening)
{
    if (!IsIban(rekening))
        return {};
    QStringList vormen{IbanZonderSpaties(rekening.trimmed())};
    if (const std::optional<QString> oud = OudNummerVanIban(rekening))
        for (QString n = *oud; n.size() <= 10; n.prepend(u'0')) {
            vormen << n;
            if (n.size() >= 9)
                vormen << FormatBankrekening(n);
        }
    return vormen;
}

std::optional<QString> IbanZoektekst(const QString& tekst)
{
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
    return oud == OudNummer::Giro ? opgeslagen : FormatBankrekening(opgeslagen);
}

QString KaleBankrekening(const QString& getoond)
{
    return IsIban(getoond) ? IbanZonderSpaties(getoond.trimmed()) : StripBankrekening(getoond);
}

BankrekeningKeuring KeurBankrekening(const QString& getypt, OudNummer oud)
{
    const QString t = getypt.trimmed();
    if (IsIban(t)) {
        if (auto fout = IbanFout(t))
            return {std::move(fout), {}, getypt};
        return {std::nullopt, IbanZonderSpaties(t), FormatIban(t)};
    }
    // An old number: its display form or its digits, tested as it always was.
    if (oud == OudNummer::Giro)
        return {std::nullopt, t, t};
    QString cijfers = t;
    cijfers.remove(u'.');
    if (oud == OudNummer::GiroOfElfProef && cijfers.size() < 9 && AlleenCijfers(cijfers))
        return {std::nullopt, cijfers, cijfers};
    if (cijfers.size() > 10 || !IsElfProef(cijfers))
        return {OnjuistBanknummerMelding, {}, getypt};
    return {std::nullopt, cijfers, FormatBankrekening(cijfers)};
}

bool IsElfProef(QString& rekeningnummer)
{
    rekeningnummer = rekeningnummer.trimmed();
    for (QChar c : rekeningnummer)
        if (c < u'0' || c > u'9')
            return false;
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
    if (tekst.size() != 12)
        return tekst;
    QString t = tekst;
    t.remove(u'.');
    return t;
}

bool CheckEmailAdres(const QString& adres)
{
    if (adres.isEmpty())
        return true;
    if (adres.size() <= 3)
        return false;
    if (adres.contains(QStringLiteral("..")))
        return false;
    const qsizetype at = adres.indexOf(u'@');
    if (at <= 0 || at == adres.size() - 1)
        return false;
    return adres.mid(at + 1).contains(u'.');
}

} // namespace tv::common
