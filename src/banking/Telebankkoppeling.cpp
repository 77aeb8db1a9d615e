#include "banking/Telebankkoppeling.h"

#include "banking/Telebanktekst.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Kleuren.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "common/tabellen/Leden.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"

#include <QtCore/QRegularExpression>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tv::banking {

using namespace tv::common;

namespace {

int Breedte(db::Database& d, const char* tabel, const char* veld)
{
    const db::TableInfo& t = d.tableInfo(QString::fromLatin1(tabel));
    const int k = t.columnIndex(QString::fromLatin1(veld));
    return k < 0 ? 0 : t.columns[std::size_t(k)].size;
}

// A key that its field can hold: trimmed, not empty and not wider than the field.
std::optional<QString> Sleutel(const QString& tekst, int breedte)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty() || (breedte > 0 && t.size() > breedte))
        return std::nullopt;
    return t;
}

KoppelPost AlsKoppelPost(const tabellen::OpenstaandePostRij& p)
{
    return {p.relnr, p.Relsoort, p.Faktuurnr, p.Faktuurbedrag, p.bedragbetaald};
}

std::optional<KoppelRelatie> AlsKoppelRelatie(const std::optional<tabellen::RelatieSoort>& r)
{
    if (!r)
        return std::nullopt;
    return KoppelRelatie{r->relnr, r->Relsoort};
}

// "A column reads as a number": the number at the start of its text, blanks before it
// skipped; "nee", "-" and "???" read as 0.
double Getal(const QString& tekst) { return leadingNumber(tekst); }

// An amount as FormatBedrag shows it: the sign of the stored value (zero has none) and the
// cents, rounded up from the third decimal with the fourth never looked at.
std::pair<int, std::uint64_t> AlsGetoond(Currency c)
{
    const std::int64_t raw = c.raw();
    if (raw == 0)
        return {0, 0};
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    return {raw < 0 ? -1 : 1, a / 100 + ((a / 10) % 10 >= 5 ? 1 : 0)};
}

const QString& Nee = GeenKoppelingTekst;
const QString Streep = QStringLiteral("-");

class Koppeling {
public:
    Koppeling(KoppelZoeker& z, const KoppelRekeningen& r, bool skg) : z_(z), rek_(r), skg_(skg) {}

    // The control account of a relation kind; nothing (no change) for another kind.
    std::optional<QString> controle(int soort) const
    {
        if (soort == 0)
            return rek_.debiteuren;
        if (soort == 1)
            return rek_.crediteuren;
        return std::nullopt;
    }
    void zetControle(Telebankregel& t, int soort) const
    {
        if (const auto c = controle(soort))
            t[Kol::Grbrek] = *c;
    }

    void pass1(Telebankregel& t) const
    {
        const QString tegen = t[Kol::Tegenrekening].trimmed();
        if (tegen.isEmpty()) {
            zet(t, Nee, rek_.uitzoeken, Streep, Streep);
            return;
        }
        std::optional<KoppelRelatie> rel;
        const bool iban = IsIban(tegen);
        if (iban) {
            rel = z_.relatieMetIban(IbanZonderSpaties(tegen));
        } else if (tegen.startsWith(u'P')) {
            rel = z_.relatieMetPostbankNr(StripVoorloopnullen(tegen.mid(1)));
        } else {
            const QString nummer = StripVoorloopnullen(tegen);
            rel = nummer.size() == 9 || nummer.size() == 10 ? z_.relatieMetBankNr(nummer) : z_.relatieMetPostbankNr(nummer);
        }
        if (!rel && iban) {
            // No relation has the account: a member of the own register who has it names the payer.
            if (const QStringList leden = z_.ledenMetIban(IbanZonderSpaties(tegen)); !leden.isEmpty()) {
                t.kleur = Kleuren::Zwart;
                zet(t, LidKoppelingTekst(leden.front()), rek_.uitzoeken, Nee, Nee);
                return;
            }
        }
        if (!rel) {
            t.vet = true;
            t.kleur = Kleuren::Rood;
            zet(t, Nee, rek_.uitzoeken, Nee, Nee);
            return;
        }
        t.kleur = Kleuren::Zwart;
        t[Kol::Koppeling] = QStringLiteral("relnr.");
        zetControle(t, rel->Relsoort);
        t[Kol::Relatienr] = rel->relnr;
        t[Kol::Factuurnr] = Nee;
        t.tag = QString::number(rel->Relsoort);
    }

    // Gives the invoice the line ends matched to when it already received money.
    std::optional<AangetroffenFactuur> pass2(Telebankregel& t) const
    {
        std::optional<KoppelPost> gekozen;
        const QString tekst = t[Kol::Omschrijving1] + t[Kol::Omschrijving2].trimmed();
        if (const auto post = stapK(t)) {
            // The payer quoted the invoice: no search of the text can know better.
            t.kleur = Kleuren::Zwart;
            t.aangevinkt = true;
            markeer(t, *post);
            gekozen = post;
        } else {
            if (!t[Kol::Omschrijving1].trimmed().isEmpty()) {
                if (const auto post = stapD(t, tekst)) {
                    t.kleur = Kleuren::Zwart;
                    t.aangevinkt = true;
                    markeer(t, *post);
                    gekozen = post;
                } else {
                    t[Kol::Grbrek] = rek_.uitzoeken;
                }
            }
            if (Getal(t[Kol::Relatienr]) != 0)
                stapR(t, tekst, gekozen);
        }
        if (!gekozen)
            return std::nullopt;
        using Stand = AangetroffenFactuur::Stand;
        const Currency open = gekozen->openBedrag();
        AangetroffenFactuur a{Stand::Betaald, gekozen->Faktuurnr, gekozen->relnr, open};
        if (open > Currency() && gekozen->bedragbetaald.isZero())
            return std::nullopt;
        if (open > Currency()) {
            a.stand = Stand::DeelsBetaald;
            return a;
        }
        // Nothing left open: the money waits on the suspense account.
        if (open < Currency())
            a.stand = Stand::TeVeelBetaald;
        t[Kol::Koppeling] = QStringLiteral("XXX");
        t[Kol::Grbrek] = rek_.uitzoeken;
        return a;
    }

private:
    void zet(Telebankregel& t, const QString& koppeling, const QString& grbrek, const QString& relnr,
             const QString& faktuurnr) const
    {
        t[Kol::Koppeling] = koppeling;
        t[Kol::Grbrek] = grbrek;
        t[Kol::Relatienr] = relnr;
        t[Kol::Factuurnr] = faktuurnr;
    }

    void markeer(Telebankregel& t, const KoppelPost& p) const
    {
        t[Kol::Koppeling] = QStringLiteral("ja");
        zetControle(t, p.Relsoort);
        t[Kol::Relatienr] = p.relnr;
        t[Kol::Factuurnr] = p.Faktuurnr;
        t.tag = QString::number(p.Relsoort);
    }

    std::optional<KoppelPost> eerstePost(const QString& relnr) const
    {
        auto posten = z_.postenVanRelatie(relnr);
        if (posten.empty())
            return std::nullopt;
        return posten.front();
    }

    // The invoice the payer quoted: the structured reference, then the end-to-end id (the
    // program's own direct debits write "relation number/invoice number" there); each whole,
    // then each of its parts between "/", "-" and blanks. An item of a relation other than the
    // one pass 1 found is taken only when pass 1 found none.
    std::optional<KoppelPost> stapK(const Telebankregel& t) const
    {
        const double relnr = Getal(t[Kol::Relatienr]);
        auto past = [&](const KoppelPost& p) { return relnr <= 0 || Getal(p.relnr) == relnr; };
        for (const QString& bron : {t.referentie, t.eindeTotEinde}) {
            const QString b = bron.trimmed();
            if (b.isEmpty())
                continue;
            QStringList sleutels{b};
            static const QRegularExpression scheiding(QStringLiteral("[/\\- ]+"));
            for (const QString& deel : b.split(scheiding, Qt::SkipEmptyParts))
                if (deel != b)
                    sleutels << deel;
            for (const QString& k : sleutels)
                if (const auto p = z_.postMetFaktuurnr(k); p && past(*p))
                    return p;
        }
        return std::nullopt;
    }

    // The invoice by the relation found, or by the number groups of the description.
    std::optional<KoppelPost> stapD(const Telebankregel& t, const QString& tekst) const
    {
        QString sleutel1, sleutel2;
        if (Getal(t[Kol::Relatienr]) > 0) {
            sleutel1 = t[Kol::Relatienr];
        } else {
            const QString groepen = HaalNummersUitTekst(tekst, skg_);
            const qsizetype streep = groepen.indexOf(u'/');
            if (streep >= 0) {
                sleutel1 = groepen.left(streep).trimmed();
                sleutel2 = groepen.mid(streep + 1).section(u'/', 0, 0).trimmed();
            } else if (!groepen.trimmed().isEmpty()) {
                sleutel1 = groepen.trimmed();
            }
        }
        for (const QString& sleutel : {sleutel1, sleutel2}) {
            if (const auto p = eerstePost(sleutel))
                return p;
            if (const auto p = z_.postMetFaktuurnr(sleutel))
                return p;
        }
        return std::nullopt;
    }

    // The money's direction fits the relation's kind: a debtor pays in, a creditor is paid.
    static bool PastBij(const Telebankregel& t, int soort)
    {
        return (soort == 0 && t[Kol::DC] == u"C") || (soort == 1 && t[Kol::DC] == u"D");
    }

    // The relation's own invoices: by the amount, else its only open invoice.
    void stapR(Telebankregel& t, const QString& tekst, std::optional<KoppelPost>& gekozen) const
    {
        const std::vector<KoppelPost> posten = z_.postenVanRelatie(t[Kol::Relatienr]);
        if (posten.empty())
            return;
        const auto bedrag = AlsGetoond(t.bedrag);
        auto gelijkBedrag = [&](const KoppelPost& p) { return AlsGetoond(p.Faktuurbedrag) == bedrag; };
        // The amount alone chooses when exactly one item has it, is still open and fits the
        // direction; otherwise an item with the amount must have its number in the text, and the
        // last such item wins.
        const KoppelPost* bijBedrag = nullptr;
        int alleen = 0;
        for (const KoppelPost& p : posten)
            if (gelijkBedrag(p) && p.openBedrag() > Currency() && PastBij(t, p.Relsoort)) {
                ++alleen;
                bijBedrag = &p;
            }
        if (alleen != 1) {
            bijBedrag = nullptr;
            for (const KoppelPost& p : posten) {
                const QString nr = p.Faktuurnr.trimmed();
                if (gelijkBedrag(p) && !nr.isEmpty() && tekst.contains(nr, Qt::CaseInsensitive))
                    bijBedrag = &p;
            }
        }
        if (bijBedrag) {
            markeer(t, *bijBedrag);
            gekozen = *bijBedrag;
            return;
        }
        const KoppelPost* open = nullptr;
        int aantalOpen = 0;
        for (const KoppelPost& p : posten)
            if (p.openBedrag() > Currency()) {
                ++aantalOpen;
                open = &p;
            }
        if (aantalOpen != 1)
            return;
        if (PastBij(t, open->Relsoort)) {
            markeer(t, *open);
            t.aangevinkt = true;
            gekozen = *open;
        } else {
            zet(t, Nee, rek_.uitzoeken, Streep, Streep);
            gekozen.reset();
        }
    }

    KoppelZoeker& z_;
    const KoppelRekeningen& rek_;
    bool skg_;
};

} // namespace

DatabaseKoppelZoeker::DatabaseKoppelZoeker(db::Database& d)
    : d_(d), bankBreedte_(Breedte(d, "RelatieGegevens", "BankNr")),
      giroBreedte_(Breedte(d, "RelatieGegevens", "PostbankNr")), relnrBreedte_(Breedte(d, "OpenstaandePosten", "relnr")),
      faktuurnrBreedte_(Breedte(d, "OpenstaandePosten", "Faktuurnr"))
{
    heeftLeden_ = d.hasTable(QStringLiteral("LedenGegevens"));
}

std::optional<KoppelRelatie> DatabaseKoppelZoeker::relatieMetBankNr(const QString& nummer)
{
    const auto k = Sleutel(nummer, bankBreedte_);
    return k ? AlsKoppelRelatie(tabellen::RelatieMetBankNr(d_, *k)) : std::nullopt;
}

std::optional<KoppelRelatie> DatabaseKoppelZoeker::relatieMetPostbankNr(const QString& nummer)
{
    const auto k = Sleutel(nummer, giroBreedte_);
    return k ? AlsKoppelRelatie(tabellen::RelatieMetPostbankNr(d_, *k)) : std::nullopt;
}

std::vector<KoppelPost> DatabaseKoppelZoeker::postenVanRelatie(const QString& relnr)
{
    const auto k = Sleutel(relnr, relnrBreedte_);
    if (!k)
        return {};
    if (!laatsteGeldig_ || laatsteRelnr_ != *k) {
        laatstePosten_.clear();
        for (const auto& p : tabellen::OpenstaandePostenVan(d_, *k))
            laatstePosten_.push_back(AlsKoppelPost(p));
        laatsteRelnr_ = *k;
        laatsteGeldig_ = true;
    }
    return laatstePosten_;
}

std::optional<KoppelRelatie> KoppelZoeker::relatieMetIban(const QString& iban)
{
    const auto oud = OudNummerVanIban(iban);
    if (!oud || oud->isEmpty())
        return std::nullopt;
    return oud->size() == 9 || oud->size() == 10 ? relatieMetBankNr(*oud) : relatieMetPostbankNr(*oud);
}

QStringList KoppelZoeker::ledenMetIban(const QString&) { return {}; }

std::optional<KoppelRelatie> DatabaseKoppelZoeker::relatieMetIban(const QString& iban)
{
    // The IBAN as stored: in the bank number, or in the giro number where the posting put the
    // IBAN of a giro account.
    if (const auto r = relatieMetBankNr(iban))
        return r;
    if (const auto r = relatieMetPostbankNr(iban))
        return r;
    return KoppelZoeker::relatieMetIban(iban);
}

QStringList DatabaseKoppelZoeker::ledenMetIban(const QString& iban)
{
    return heeftLeden_ ? tabellen::LedenMetRekening(d_, iban) : QStringList();
}

QString LidKoppelingTekst(const QString& regnr) { return QStringLiteral("lid ") + regnr.trimmed(); }

std::optional<KoppelPost> DatabaseKoppelZoeker::postMetFaktuurnr(const QString& faktuurnr)
{
    const auto k = Sleutel(faktuurnr, faktuurnrBreedte_);
    if (!k)
        return std::nullopt;
    if (const auto p = tabellen::OpenstaandePostMetFaktuurnr(d_, *k))
        return AlsKoppelPost(*p);
    return std::nullopt;
}

KoppelRekeningen KoppelRekeningenVan(Session& s)
{
    const auto u = tabellen::LeesUserGegevens(s.database());
    // "Taken as a whole number": rounded half to even, as a whole-number conversion does.
    auto nul = [&](const QString& t) {
        const double v = std::clamp(std::nearbyint(leadingNumber(t)), -2147483648.0, 2147483647.0);
        return PadLeftZeros(qint32(v), s.PositiesGrbnr);
    };
    return {nul(u.GrbRekUitzoeken), nul(u.GrbRekDebiteuren), nul(u.GrbRekCrediteuren)};
}

Koppeluitkomst KoppelTelebankregels(std::vector<Telebankregel>& regels, KoppelZoeker& zoeker,
                                    const KoppelRekeningen& rekeningen, bool skg, const Koppelvoortgang& voortgang)
{
    const Koppeling k(zoeker, rekeningen, skg);
    const std::size_t n = regels.size();
    int laatste = -1;
    auto meld = [&](std::size_t i, int extra) {
        const int waarde = int((i + 1) * 50 / n) + extra;
        if (voortgang && waarde != laatste && waarde <= 100) {
            laatste = waarde;
            voortgang(waarde);
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        k.pass1(regels[i]);
        meld(i, 0);
    }
    Koppeluitkomst uit;
    for (std::size_t i = 0; i < n; ++i) {
        if (auto a = k.pass2(regels[i])) {
            if (a->stand != AangetroffenFactuur::Stand::DeelsBetaald)
                ++uit.betaald;
            uit.facturen.push_back(std::move(*a));
        }
        meld(i, 50);
    }
    return uit;
}

namespace {

const QString SessieVraag = QStringLiteral("Weet u zeker dat u deze sessie van telebankieren wilt verwerken?");

QString BetaaldeZin(int aantal)
{
    return aantal == 1 ? QStringLiteral("Er is reeds een betaalde factuur aangetroffen!")
                       : QStringLiteral("Er zijn %1 reeds betaalde facturen aangetroffen!").arg(aantal);
}

} // namespace

QString BetaaldeFacturenVraag(int aantal) { return BetaaldeZin(aantal) + CrLf + CrLf + SessieVraag; }

QString BetaaldeFacturenVraag(const Session& s, const Koppeluitkomst& k)
{
    using Stand = AangetroffenFactuur::Stand;
    QStringList zinnen;
    if (k.betaald > 0)
        zinnen << BetaaldeZin(k.betaald);
    const auto deels = std::count_if(k.facturen.begin(), k.facturen.end(),
                                     [](const AangetroffenFactuur& a) { return a.stand == Stand::DeelsBetaald; });
    if (deels == 1)
        zinnen << QStringLiteral("Er is een deels betaalde factuur aangetroffen!");
    else if (deels > 1)
        zinnen << QStringLiteral("Er zijn %1 deels betaalde facturen aangetroffen!").arg(deels);
    QStringList lijst;
    for (const AangetroffenFactuur& a : k.facturen) {
        const QString wie = QStringLiteral("Factuur %1 van relatie %2: ").arg(a.faktuurnr.trimmed(), a.relnr.trimmed());
        switch (a.stand) {
        case Stand::Betaald:
            lijst << wie + QStringLiteral("al betaald");
            break;
        case Stand::TeVeelBetaald:
            lijst << wie + QStringLiteral("al %1 te veel betaald").arg(FormatBedrag(s, -a.open));
            break;
        case Stand::DeelsBetaald:
            lijst << wie + QStringLiteral("deels betaald, nog open %1").arg(FormatBedrag(s, a.open));
            break;
        }
    }
    // A long list is cut, so that the question stays on the screen.
    constexpr int MaxGenoemd = 15;
    if (lijst.size() > MaxGenoemd) {
        const auto rest = lijst.size() - MaxGenoemd;
        lijst = lijst.mid(0, MaxGenoemd);
        lijst << QStringLiteral("en nog %1 andere").arg(rest);
    }
    return zinnen.join(CrLf) + CrLf + CrLf + lijst.join(CrLf) + CrLf + CrLf + SessieVraag;
}

} // namespace tv::banking
