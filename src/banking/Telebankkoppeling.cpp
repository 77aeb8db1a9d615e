#include "banking/Telebankkoppeling.h"

#include "banking/Telebanktekst.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Kleuren.h"
#include "common/SepaRegels.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Leden.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"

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

std::optional<KoppelRelatie> AlsKoppelRelatie(const std::optional<tabellen::RelatieSoort>& r)
{
    if (!r)
        return std::nullopt;
    return KoppelRelatie{r->relnr, r->Relsoort};
}

// "A column reads as a number": the number at the start of its text, blanks before it
// skipped; "nee", "-" and "???" read as 0.
double Getal(QStringView tekst)
{
    // Plain digits between blanks (as relation numbers stand) are read here, anything else by
    // the general rule: the same number either way.
    const qsizetype n = tekst.size();
    qsizetype i = 0;
    while (i < n && tekst[i] == u' ')
        ++i;
    // At most 15 digits: a whole number that a double holds exactly.
    std::int64_t v = 0;
    qsizetype j = i;
    while (j < n && j - i < 15 && tekst[j] >= u'0' && tekst[j] <= u'9') {
        v = v * 10 + (tekst[j].unicode() - u'0');
        ++j;
    }
    qsizetype k = j;
    while (k < n && tekst[k] == u' ')
        ++k;
    return j > i && k == n ? double(v) : leadingNumber(tekst.toString());
}

// Whether SepaId(relnr + "/" + faktuurnr, maximum) is `id`. Of numbers of letters and digits
// alone (nearly every one) SepaId leaves "relnr/faktuurnr" as it stands ("relnr" without an
// invoice number), cut to `maximum` and no "/" left at the end: compared so, without making it.
bool IsSepaIdVan(QStringView relnr, QStringView faktuurnr, int maximum, QStringView id)
{
    auto gewoon = [](QStringView v) {
        return std::all_of(v.begin(), v.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        });
    };
    if (relnr.isEmpty() || !gewoon(relnr) || !gewoon(faktuurnr))
        return common::SepaId(relnr.toString() + u'/' + faktuurnr.toString(), maximum) == id;
    const qsizetype heel = faktuurnr.isEmpty() ? relnr.size() : relnr.size() + 1 + faktuurnr.size();
    qsizetype lengte = std::min<qsizetype>(heel, std::max(maximum, 0));
    if (lengte == relnr.size() + 1)
        --lengte; // cut just after the "/"
    if (id.size() != lengte)
        return false;
    if (lengte <= relnr.size())
        return id == relnr.left(lengte);
    return id.left(relnr.size()) == relnr && id[relnr.size()] == u'/' &&
           id.mid(relnr.size() + 1) == faktuurnr.left(lengte - relnr.size() - 1);
}

KoppelPost AlsKoppelPost(const tabellen::OpenstaandePostBedragen& p)
{
    return {p.relnr, p.Relsoort, p.Faktuurnr, p.Faktuurbedrag, p.bedragbetaald};
}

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

// A relation kind as the line's tag holds it; the two kinds the matching meets share their text.
QString Soorttekst(int soort)
{
    static const QString debiteur = QStringLiteral("0"), crediteur = QStringLiteral("1");
    return soort == 0 ? debiteur : soort == 1 ? crediteur : QString::number(soort);
}

using Stand = Afschriftkoppeling::Stand;

// Asks the processor for the text's characters (and the count before them) ahead of their use.
inline void HaalVooruit(const QString& t)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(t.constData());
#else
    (void)t;
#endif
}

class Koppeling {
public:
    Koppeling(KoppelZoeker& z, const KoppelRekeningen& r, bool skg, std::size_t regels) : z_(z), rek_(r), skg_(skg)
    {
        run_.reserveer(regels);
    }

    // The control account of a relation kind; nothing (no change) for another kind.
    std::optional<QString> controle(int soort) const
    {
        if (soort == 0)
            return rek_.debiteuren;
        if (soort == 1)
            return rek_.crediteuren;
        return std::nullopt;
    }
    void zetControle(Afschriftregel& t, int soort) const
    {
        if (const auto c = controle(soort))
            t.koppeling.grootboek = *c;
    }

    void pass1(Afschriftregel& t) const
    {
        t.koppeling.rest = Currency();
        const QString tegen = t.tegenrekening.trimmed();
        if (tegen.isEmpty()) {
            zet(t, Stand::Geen, rek_.uitzoeken, true);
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
                zet(t, Stand::Lid, rek_.uitzoeken, false);
                t.koppeling.lid = leden.front().trimmed();
                return;
            }
        }
        if (!rel) {
            t.vet = true;
            t.kleur = Kleuren::Rood;
            zet(t, Stand::Geen, rek_.uitzoeken, false);
            return;
        }
        t.kleur = Kleuren::Zwart;
        // A relation of another kind leaves the account as it stood: "???" still.
        if (t.koppeling.stand == Stand::Open && !controle(rel->Relsoort))
            t.koppeling.grootboek = QStringLiteral("???");
        opRelatie(t, rel->relnr, rel->Relsoort);
    }
    // The relation found, no invoice of it (yet).
    void opRelatie(Afschriftregel& t, const QString& relnr, int soort) const
    {
        t.koppeling.stand = Stand::Relatie;
        t.koppeling.streep = false;
        zetControle(t, soort);
        t.koppeling.relnr = relnr;
        t.koppeling.faktuurnr.clear();
        t.tag = Soorttekst(soort);
    }

    // Gives the invoice the line ends matched to when it already received money. `nr` is the
    // line's place (from 1).
    std::optional<AangetroffenFactuur> pass2(Afschriftregel& t, int nr, Koppeluitkomst& uit)
    {
        std::optional<KoppelPost> gekozen;
        std::optional<KoppelPost> genomen; // the invoice found, which an earlier line pays already
        auto neemVrij = [&](std::optional<KoppelPost> p) {
            if (p && !run_.vrij(*p)) {
                genomen = p;
                return std::optional<KoppelPost>();
            }
            return p;
        };
        const auto eigen = stapE(t);
        if (eigen && (eigen->Relsoort == 0 || eigen->Relsoort == 1) && !PastBij(t, eigen->Relsoort)) {
            // Money back of the program's own collection or payment: it pays no invoice. When the
            // bank marks it as a return or a reversal, the item reopens by what was paid of it.
            if (t.terug && !Bijgesneden(eigen->Faktuurnr).isEmpty()) {
                terug(t, *eigen, nr, uit);
                return std::nullopt;
            }
            naarUitzoeken(t, eigen->relnr);
            return std::nullopt;
        }
        if (eigen && Bijgesneden(eigen->Faktuurnr).isEmpty()) {
            // An item without an invoice number: the relation, and no other invoice of it.
            opRelatie(t, eigen->relnr, eigen->Relsoort);
            return std::nullopt;
        }
        if (eigen)
            t.koppeling.relnr = eigen->relnr; // the id names the relation, also of an account two share
        if (const auto post = neemVrij(eigen ? eigen : stapK(t))) {
            // The payer quoted the invoice: no search of the text can know better.
            t.kleur = Kleuren::Zwart;
            t.aangevinkt = true;
            markeer(t, *post);
            gekozen = post;
        } else {
            const QString tekst = t.omschrijving[0] + t.omschrijving[1].trimmed();
            if (!Bijgesneden(t.omschrijving[0]).isEmpty()) {
                if (const auto post = neemVrij(stapD(t, tekst))) {
                    t.kleur = Kleuren::Zwart;
                    t.aangevinkt = true;
                    markeer(t, *post);
                    gekozen = post;
                } else {
                    t.koppeling.grootboek = rek_.uitzoeken;
                }
            }
            if (Getal(t.koppeling.relnr) != 0)
                stapR(t, tekst, gekozen, genomen);
        }
        if (!gekozen && genomen) {
            // Nothing else open of the relation takes it: the suspense account, the relation and
            // the invoice named.
            uit.dubbel.push_back({nr, run_.eersteRegel(*genomen), genomen->Faktuurnr, genomen->relnr});
            onthoud(t, *genomen, Currency(), t.bedrag);
            naarUitzoeken(t, genomen->relnr);
            t.koppeling.stand = Stand::Betaald;
            t.koppeling.faktuurnr = genomen->Faktuurnr;
            return std::nullopt;
        }
        if (!gekozen)
            return std::nullopt;
        if (IsTerugboeking(t.zijde, gekozen->Relsoort)) {
            // Money back (paid to a debtor, received from a creditor) that is no return of the
            // program's own collection or payment pays no invoice, and which invoice it would take
            // back is a guess: it waits on the suspense account with the relation named (the line
            // detail can choose a paid item of the relation for it).
            naarUitzoeken(t, gekozen->relnr);
            return std::nullopt;
        }
        Currency deel;
        auto a = run_.neem(*gekozen, t.bedrag, nr, &deel);
        if (a && a->naarUitzoeken()) {
            // Nothing left open: the money waits on the suspense account.
            t.koppeling.stand = Stand::Betaald;
            t.koppeling.grootboek = rek_.uitzoeken;
            onthoud(t, *gekozen, Currency(), t.bedrag);
            return a;
        }
        onthoud(t, *gekozen, deel, t.bedrag - deel);
        if (deel < t.bedrag) {
            // More than is open of it: the rest waits on the suspense account.
            t.koppeling.rest = t.bedrag - deel;
            uit.resten.push_back({nr, gekozen->Faktuurnr, gekozen->relnr, t.bedrag, t.koppeling.rest, false});
        }
        return a;
    }

private:
    void zet(Afschriftregel& t, Stand stand, const QString& grbrek, bool streep) const
    {
        t.koppeling.stand = stand;
        t.koppeling.grootboek = grbrek;
        t.koppeling.relnr.clear();
        t.koppeling.faktuurnr.clear();
        t.koppeling.streep = streep;
    }

    // A return of the item: on its control account it takes back what was paid of it, at most
    // the line's amount; what was not paid waits on the suspense account, the relation and the
    // invoice named.
    void terug(Afschriftregel& t, const KoppelPost& p, int nr, Koppeluitkomst& uit)
    {
        markeer(t, p);
        t.koppeling.stand = Stand::Terug;
        t.kleur = Kleuren::Zwart;
        t.aangevinkt = true;
        kenEigen(t, p);
        Terugname eigen;
        const Currency deel = run_.neemTerug(p, t.bedrag, nr, IsEigenId(t.eindeTotEinde, p.relnr) ? t.eindeTotEinde : QString(),
                                             &eigen);
        if (deel < t.bedrag) {
            t.koppeling.rest = t.bedrag - deel;
            uit.resten.push_back({nr, p.Faktuurnr, p.relnr, t.bedrag, t.koppeling.rest, true, eigen.vanUitzoeken, eigen.eigen});
        }
        if (deel.isZero()) {
            naarUitzoeken(t, p.relnr);
            t.koppeling.faktuurnr = p.Faktuurnr;
            t.koppeling.rest = Currency();
        }
    }

    // The run learns what the own line of the item (by its end-to-end id) posted before, once.
    void kenEigen(const Afschriftregel& t, const KoppelPost& p)
    {
        if (IsEigenId(t.eindeTotEinde, p.relnr) && !run_.kent(t.eindeTotEinde))
            run_.ken(t.eindeTotEinde, z_.eigenVerrekening(t.eindeTotEinde, p.Relsoort));
    }
    // An own line of the item settled `verrekend` on it and put `uitzoeken` on the suspense
    // account: a return of it later in the run takes that back.
    void onthoud(const Afschriftregel& t, const KoppelPost& p, Currency verrekend, Currency uitzoeken)
    {
        if (!IsEigenId(t.eindeTotEinde, p.relnr))
            return;
        kenEigen(t, p);
        run_.onthoud(t.eindeTotEinde, verrekend, uitzoeken);
    }

    // The suspense account, the relation named and no invoice.
    void naarUitzoeken(Afschriftregel& t, const QString& relnr) const
    {
        t.koppeling.stand = Stand::Geen;
        t.koppeling.grootboek = rek_.uitzoeken;
        t.koppeling.relnr = relnr;
        t.koppeling.faktuurnr.clear();
        t.koppeling.streep = false;
        t.aangevinkt = false;
    }

    void markeer(Afschriftregel& t, const KoppelPost& p) const
    {
        t.koppeling.stand = Stand::Factuur;
        t.koppeling.streep = false;
        zetControle(t, p.Relsoort);
        t.koppeling.relnr = p.relnr;
        t.koppeling.faktuurnr = p.Faktuurnr;
        t.tag = Soorttekst(p.Relsoort);
    }

    std::optional<KoppelPost> eerstePost(const QString& relnr) const
    {
        const auto& posten = z_.postenVanRelatie(relnr);
        if (posten.empty())
            return std::nullopt;
        return posten.front();
    }

    // The item the program's own collection or payment file named in the end-to-end id:
    // "relation/invoice", the relation alone for an item without a number, or
    // "relation/invoice-<row>" for an item the id could not tell apart otherwise. The id as it
    // stands comes before the row's form.
    std::optional<KoppelPost> stapE(const Afschriftregel& t) const
    {
        const QStringView id = Bijgesneden(t.eindeTotEinde);
        const qsizetype streep = id.indexOf(u'/');
        const QStringView relnr = streep < 0 ? id : id.left(streep);
        if (relnr.isEmpty() || Getal(relnr) <= 0)
            return std::nullopt;
        // The id without its row: the text before the last "-" when only digits follow it.
        qsizetype rij = id.lastIndexOf(u'-');
        if (rij <= streep || rij + 1 == id.size() ||
            !std::all_of(id.begin() + rij + 1, id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            rij = -1;
        const KoppelPost* metRij = nullptr;
        for (const KoppelPost& p : z_.postenVanRelatie(relnr.toString())) {
            const QStringView r = Bijgesneden(p.relnr), f = Bijgesneden(p.Faktuurnr);
            if (IsSepaIdVan(r, f, 35, id))
                return p;
            if (!metRij && rij > 0 && IsSepaIdVan(r, f, 35 - int(id.size() - rij), id.left(rij)))
                metRij = &p;
        }
        if (metRij)
            return *metRij;
        return std::nullopt;
    }

    // The invoice the payer quoted: the structured reference, then the end-to-end id (the
    // program's own direct debits write "relation number/invoice number" there); each whole,
    // then each of its parts between "/", "-" and blanks. An item of a relation other than the
    // one pass 1 found is taken only when pass 1 found none.
    std::optional<KoppelPost> stapK(const Afschriftregel& t) const
    {
        const double relnr = Getal(t.koppeling.relnr);
        auto past = [&](const KoppelPost& p) { return relnr <= 0 || Getal(p.relnr) == relnr; };
        for (const QString& bron : {t.referentie, t.eindeTotEinde}) {
            const QString b = bron.trimmed();
            if (b.isEmpty())
                continue;
            QStringList sleutels{b};
            qsizetype begin = 0;
            for (qsizetype i = 0; i <= b.size(); ++i) {
                if (i < b.size() && b[i] != u'/' && b[i] != u'-' && b[i] != u' ')
                    continue;
                if (i > begin && i - begin < b.size())
                    sleutels << b.mid(begin, i - begin);
                begin = i + 1;
            }
            for (const QString& k : sleutels)
                if (const auto p = z_.postMetFaktuurnr(k); p && past(*p))
                    return p;
        }
        return std::nullopt;
    }

    // The invoice by the relation found, or by the number groups of the description.
    std::optional<KoppelPost> stapD(const Afschriftregel& t, const QString& tekst) const
    {
        QString sleutel1, sleutel2;
        if (Getal(t.koppeling.relnr) > 0) {
            sleutel1 = t.koppeling.relnr;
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
    static bool PastBij(const Afschriftregel& t, int soort)
    {
        return (soort == 0 && t.zijde == Zijde::Credit) || (soort == 1 && t.zijde == Zijde::Debet);
    }

    // The relation's own invoices: by the amount, else its only open invoice; an item that
    // earlier lines pay in full is no longer open.
    void stapR(Afschriftregel& t, const QString& tekst, std::optional<KoppelPost>& gekozen,
               std::optional<KoppelPost>& genomen) const
    {
        const std::vector<KoppelPost>& posten = z_.postenVanRelatie(t.koppeling.relnr);
        if (posten.empty())
            return;
        const auto bedrag = AlsGetoond(t.bedrag);
        auto gelijkBedrag = [&](const KoppelPost& p) { return AlsGetoond(p.Faktuurbedrag) == bedrag; };
        if (gekozen && !run_.vrij(*gekozen))
            gekozen.reset();
        // The amount alone chooses when exactly one item has it, is still open and fits the
        // direction; otherwise an item with the amount must have its number in the text, and the
        // last such item wins.
        const KoppelPost* bijBedrag = nullptr;
        int alleen = 0;
        for (const KoppelPost& p : posten)
            if (gelijkBedrag(p) && run_.nogOpen(p) > Currency() && PastBij(t, p.Relsoort)) {
                ++alleen;
                bijBedrag = &p;
            }
        if (alleen != 1) {
            bijBedrag = nullptr;
            for (const KoppelPost& p : posten) {
                const QStringView nr = Bijgesneden(p.Faktuurnr);
                if (gelijkBedrag(p) && !nr.isEmpty() && tekst.contains(nr, Qt::CaseInsensitive) && run_.vrij(p))
                    bijBedrag = &p;
            }
        }
        if (bijBedrag) {
            markeer(t, *bijBedrag);
            gekozen = *bijBedrag;
            genomen.reset();
            return;
        }
        const KoppelPost* open = nullptr;
        int aantalOpen = 0;
        bool eerderGenomen = false;
        for (const KoppelPost& p : posten) {
            if (run_.nogOpen(p) > Currency()) {
                ++aantalOpen;
                open = &p;
            } else if (p.openBedrag() > Currency()) {
                eerderGenomen = true;
                if (!genomen)
                    genomen = p;
            }
        }
        if (aantalOpen != 1) {
            if (aantalOpen > 1 || !eerderGenomen)
                genomen.reset();
            return;
        }
        genomen.reset();
        if (PastBij(t, open->Relsoort)) {
            markeer(t, *open);
            t.aangevinkt = true;
            gekozen = *open;
        } else {
            zet(t, Stand::Geen, rek_.uitzoeken, true);
            gekozen.reset();
        }
    }

    KoppelZoeker& z_;
    const KoppelRekeningen& rek_;
    bool skg_;
    Verrekenrun run_;
};

} // namespace

DatabaseKoppelZoeker::DatabaseKoppelZoeker(db::Database& d)
    : d_(d), relaties_(d), posten_(d), eigen_(d), bankBreedte_(Breedte(d, "RelatieGegevens", "BankNr")),
      giroBreedte_(Breedte(d, "RelatieGegevens", "PostbankNr")), relnrBreedte_(Breedte(d, "OpenstaandePosten", "relnr")),
      faktuurnrBreedte_(Breedte(d, "OpenstaandePosten", "Faktuurnr"))
{
    heeftLeden_ = d.hasTable(QStringLiteral("LedenGegevens"));
}

std::optional<KoppelRelatie> DatabaseKoppelZoeker::relatieMetBankNr(const QString& nummer)
{
    const auto k = Sleutel(nummer, bankBreedte_);
    if (!k)
        return std::nullopt;
    lees();
    return AlsKoppelRelatie(relaties_.metBankNr(*k));
}

std::optional<KoppelRelatie> DatabaseKoppelZoeker::relatieMetPostbankNr(const QString& nummer)
{
    const auto k = Sleutel(nummer, giroBreedte_);
    if (!k)
        return std::nullopt;
    lees();
    return AlsKoppelRelatie(relaties_.metPostbankNr(*k));
}

const std::vector<KoppelPost>& DatabaseKoppelZoeker::postenVanRelatie(const QString& relnr)
{
    static const std::vector<KoppelPost> geen;
    const auto k = Sleutel(relnr, relnrBreedte_);
    if (!k)
        return geen;
    if (!laatsteGeldig_ || laatsteRelnr_ != *k) {
        lees();
        laatstePosten_.clear();
        // The columns the matching uses only: a statement makes some 10^5 of these look-ups.
        posten_.van(*k, gelezen_);
        laatstePosten_.reserve(gelezen_.size());
        for (auto& p : gelezen_)
            laatstePosten_.push_back({std::move(p.relnr), p.Relsoort, std::move(p.Faktuurnr), p.Faktuurbedrag, p.bedragbetaald});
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

EigenVerrekening KoppelZoeker::eigenVerrekening(const QString&, int) { return {}; }

EigenVerrekening DatabaseKoppelZoeker::eigenVerrekening(const QString& eindeTotEinde, int soort)
{
    lees();
    return eigen_.van(eindeTotEinde, soort);
}

bool DatabaseKoppelZoeker::ibanMogelijk(bool giro)
{
    lees();
    std::optional<bool>& bekend = giro ? ibanGiro_ : ibanBank_;
    if (!bekend)
        bekend = tabellen::RelatieNummerMetLetter(d_, giro);
    return *bekend;
}

bool DatabaseKoppelZoeker::zoekIban(const QString& iban, bool giro)
{
    const QStringView k = Bijgesneden(iban);
    const bool letter = !k.isEmpty() && ((k[0] >= u'A' && k[0] <= u'Z') || (k[0] >= u'a' && k[0] <= u'z'));
    return !letter || ibanMogelijk(giro);
}

std::optional<KoppelRelatie> DatabaseKoppelZoeker::relatieMetIban(const QString& iban)
{
    // The IBAN as stored: in the bank number, or in the giro number where the posting put the
    // IBAN of a giro account.
    if (zoekIban(iban, false))
        if (const auto r = relatieMetBankNr(iban))
            return r;
    if (zoekIban(iban, true))
        if (const auto r = relatieMetPostbankNr(iban))
            return r;
    return KoppelZoeker::relatieMetIban(iban);
}

QStringList DatabaseKoppelZoeker::ledenMetIban(const QString& iban)
{
    if (!heeftLeden_)
        return {};
    lees();
    return tabellen::LedenMetRekening(d_, iban);
}

QString LidKoppelingTekst(const QString& regnr) { return QStringLiteral("lid ") + regnr.trimmed(); }

std::optional<KoppelPost> DatabaseKoppelZoeker::postMetFaktuurnr(const QString& faktuurnr)
{
    const auto k = Sleutel(faktuurnr, faktuurnrBreedte_);
    if (!k)
        return std::nullopt;
    lees();
    if (const auto p = posten_.metFaktuurnr(*k))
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

Koppeluitkomst KoppelTelebankregels(std::vector<Afschriftregel>& regels, KoppelZoeker& zoeker,
                                    const KoppelRekeningen& rekeningen, bool skg, const Koppelvoortgang& voortgang)
{
    const std::size_t n = regels.size();
    Koppeling k(zoeker, rekeningen, skg, n);
    int laatste = -1;
    auto meld = [&](std::size_t i, int extra) {
        const int waarde = int((i + 1) * 50 / n) + extra;
        if (voortgang && waarde != laatste && waarde <= 100) {
            laatste = waarde;
            voortgang(waarde);
        }
    };
    // The texts a pass reads of each line lie apart in memory: those of a line some lines ahead
    // are asked for while this one is matched, so that they are at hand when its turn comes.
    constexpr std::size_t Vooruit = 8;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + Vooruit < n) {
            const Afschriftregel& v = regels[i + Vooruit];
            HaalVooruit(v.tegenrekening);
            HaalVooruit(v.tag);
        }
        k.pass1(regels[i]);
        meld(i, 0);
    }
    // The invoices are settled in the file's own order, whatever order the list shows: by
    // booking date, then as the file gives the lines (the lines' ids). A line is named by its
    // place in the list.
    const std::vector<std::size_t> volgorde = Bestandsvolgorde(regels);
    Koppeluitkomst uit;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = volgorde[i];
        if (i + Vooruit < n) {
            const Afschriftregel& v = regels[volgorde[i + Vooruit]];
            HaalVooruit(v.eindeTotEinde);
            HaalVooruit(v.referentie);
            HaalVooruit(v.omschrijving[0]);
            HaalVooruit(v.tag);
        }
        if (auto a = k.pass2(regels[r], int(r) + 1, uit))
            uit.meld(std::move(*a));
        meld(i, 50);
    }
    return uit;
}

} // namespace tv::banking
