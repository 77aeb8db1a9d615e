/*
 * Turns the texts typed on the letterhead screen into checked values and into the record to store.
 * LeesPuntgrootte is the one reader of the point size: the check, the record and the sample size
 * go through it, so they agree on what a size is. MaakFaktuurKop refuses nothing itself, so
 * ControleerFaktuurLayout has to pass first; otherwise an unreadable size is stored as 0.
 */
#include "invoicing/AanpassenFaktuurLayout.h"

#include "common/Ansi.h"
#include "common/Bankrekening.h"
#include "common/Bestand.h"
#include "common/Tekst.h"
#include "invoicing/Logo.h"

namespace tv::invoicing {

using namespace tv::common;

std::optional<int> LeesPuntgrootte(const QString& tekst)
{
    const QString t = tekst.trimmed();
    // At most two characters reach toInt, so it cannot overflow. "-5" has one digit in two
    // characters and is refused; " 8 " is trimmed and gives 8.
    if (t.isEmpty() || t.size() > 2 || CountDigits(t) != t.size())
        return std::nullopt;
    const int n = t.toInt();
    if (n < 1 || n > 99)
        return std::nullopt;
    return n;
}

std::optional<common::Weigering> ControleerFaktuurLayout(const FaktuurLayoutVelden& v)
{
    if (v.Usertext[0].trimmed().isEmpty())
        return common::Weigering{GeenNaamMelding, ui::vbCritical, {}, 0};
    // Tested apart from the size itself, because LeesPuntgrootte gives nothing for an empty box
    // and for a wrong one alike.
    if (v.Usertext[8].trimmed().isEmpty())
        return common::Weigering{GeenFontgrootteMelding, ui::vbCritical, {}, 8};
    if (!LeesPuntgrootte(v.Usertext[8]))
        return common::Weigering{OnjuisteFontgrootteMelding, ui::vbCritical, {}, 8};
    return std::nullopt;
}

FaktuurKopRecord MaakFaktuurKop(const FaktuurKopRecord& gehouden, const FaktuurLayoutVelden& v,
                                const QString& gekozenAfbeelding)
{
    // Starting from the held record keeps the stored picture when no new one was chosen.
    FaktuurKopRecord r = gehouden;
    r.KopNaam = v.Usertext[0];
    r.KopAdres = v.Usertext[1];
    r.KopPostcode = v.Usertext[2];
    r.KopPlaats = v.Usertext[3];
    r.KopTelefoon = v.Usertext[4];
    r.KopFax = v.Usertext[5];
    r.KopBanknr = KaleBankrekening(v.Usertext[6]);
    r.KopGironr = v.Usertext[7];
    r.KopPuntgrootte = qint16(LeesPuntgrootte(v.Usertext[8]).value_or(0));
    r.KopVet = v.vet;
    if (!gekozenAfbeelding.trimmed().isEmpty()) {
        r.KopAfbeelding = gekozenAfbeelding;
        r.AfbeeldingNooitGezet = false;
    }
    // Without a picture shown neither option is selected, and the record says so.
    r.KopPositie = qint16(v.positie == 0 || v.positie == 1 ? v.positie : -1);
    return r;
}

BanknrUitkomst BanknrNaVerlaten(const QString& tekst)
{
    // A wrong IBAN stays to be mended; a wrong old number goes, as it always did.
    const BankrekeningKeuring k = KeurBankrekening(tekst);
    if (k.fout)
        return IsIban(tekst) ? BanknrUitkomst{tekst, k.fout} : BanknrUitkomst{QString(), OnjuistBanknrMelding};
    return {k.getoond, std::nullopt};
}

GekozenLogo KiesLogo(const QString& pad)
{
    if (pad.size() > 255 || !IsAnsi(pad))
        throw LogoFout(LogoPadTeLangMelding);
    const GelezenBestand b = LeesGewoonBestand(pad.trimmed(), MaxLogoBytes);
    if (std::optional<Weigering> w = BestandWeigering(pad.trimmed(), b))
        return {{}, std::move(w)};
    // A file that was not read and drew no refusal ends in the same exception as a file that is no
    // picture.
    const std::optional<QImage> beeld = b.gelezen() ? LogoUit(b.inhoud) : std::nullopt;
    if (!beeld)
        throw LogoFout(GeenAfbeeldingMelding);
    return {*beeld, std::nullopt};
}

int VoorbeeldGrootte(const QString& puntgrootte)
{
    if (puntgrootte.trimmed().isEmpty())
        return 8;
    return LeesPuntgrootte(puntgrootte).value_or(10);
}

} // namespace tv::invoicing
