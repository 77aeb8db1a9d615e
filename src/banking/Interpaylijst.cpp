#include "banking/Interpaylijst.h"

#include "banking/Telebanklijst.h"
#include "banking/Telebanktekst.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Kleuren.h"
#include "common/Tekst.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "platform/db/Transaction.h"

#include <QtCore/QRegularExpression>
#include <algorithm>

namespace tv::banking {

using common::LijstKolom;
using common::LijstRij;
using common::LijstWaarde;
using common::RapportLijstModel;

std::vector<LijstKolom> GmuKolommen()
{
    auto k = [](const char* kop, int breedte, bool rechts, bool opWaarde = false) {
        return LijstKolom{QString::fromUtf8(kop), breedte, rechts, opWaarde};
    };
    // The order must follow the GmuKol numbers, since AlsLijstRij fills the cells by those numbers
    // and the report takes its columns by them.
    return {k("nr.", 500, false),          k("koppeling", 1050, false),   k("grbrek.", 1100, false),
            k("bedrag", 1250, true, true), k("d/c", 500, true),           k("val.datum", 1250, true, true),
            k("boekdatum", 1250, true, true), k("tegenreknr.", 1250, false), k("relatienr.", 1000, true),
            k("factuurnr.", 1000, true),   k("bet.kenmerk", 2750, false), k("naam", 2750, false),
            k("adres", 2750, false),       k("woonplaats", 2750, false)};
}

Gmuregel AlsGmuregel(const common::Session& s, const Gmubetaling& b, int nr)
{
    Gmuregel r;
    r[GmuKol::Nr] = QString::number(nr);
    r[GmuKol::Koppeling] = NietGekoppeld;
    r[GmuKol::Grbrek] = NietGekoppeld;
    r[GmuKol::Bedrag] = common::FormatBedrag(s, b.bedrag);
    // Payments enter the list on the credit side; BoekInterpay refuses a line whose side is
    // neither D nor C.
    r[GmuKol::DC] = QStringLiteral("C");
    const QString datum = b.datum.isEmpty() ? QString() : common::FormatDatum(b.datum);
    r[GmuKol::ValDatum] = datum;
    r[GmuKol::BoekDatum] = datum;
    r[GmuKol::Tegenrekening] = b.tegenrekening;
    r[GmuKol::Relatienr] = NietGekoppeld;
    r[GmuKol::Factuurnr] = NietGekoppeld;
    r[GmuKol::Kenmerk] = b.kenmerk;
    r[GmuKol::Naam] = b.naam;
    r[GmuKol::Adres] = b.adres;
    r[GmuKol::Woonplaats] = b.woonplaats;
    r.bedrag = b.bedrag;
    r.datum = b.datum;
    return r;
}

LijstRij AlsLijstRij(const Gmuregel& g)
{
    LijstRij r;
    r.cellen.reserve(GmuKol::Aantal);
    for (int k = 0; k < GmuKol::Aantal; ++k) {
        // Amount and dates are stored as values beside their text, so that GmuregelVan can take
        // them back without parsing what the list displays.
        if (k == GmuKol::Bedrag)
            r.cellen.push_back(LijstWaarde::metTekst(LijstWaarde::bedrag(g.bedrag), g[k]));
        else if (k == GmuKol::ValDatum || k == GmuKol::BoekDatum)
            r.cellen.push_back(DatumCel(g.datum, g[k]));
        else
            r.cellen.push_back(LijstWaarde::tekst(g[k]));
    }
    r.tag = g.tag;
    r.kleur = g.kleur;
    return r;
}

std::vector<LijstRij> AlsLijstRijen(const std::vector<Gmuregel>& regels)
{
    std::vector<LijstRij> rijen;
    rijen.reserve(regels.size());
    for (const Gmuregel& g : regels)
        rijen.push_back(AlsLijstRij(g));
    return rijen;
}

Gmuregel GmuregelVan(const RapportLijstModel& m, int rij)
{
    const LijstRij& r = m.rij(rij);
    Gmuregel g;
    for (int k = 0; k < GmuKol::Aantal; ++k)
        g[k] = m.tekst(rij, k);
    // The booking date is the furthest cell read here, so this one test covers the amount too. A
    // shorter row keeps a default amount and an empty date.
    if (r.cellen.size() > std::size_t(GmuKol::BoekDatum)) {
        g.bedrag = r.cellen[GmuKol::Bedrag].alsBedrag();
        g.datum = OpgeslagenDatum(r.cellen[GmuKol::BoekDatum]);
    }
    g.tag = r.tag;
    g.kleur = r.kleur;
    return g;
}

std::vector<Gmuregel> GmuregelsVan(const RapportLijstModel& m)
{
    std::vector<Gmuregel> regels;
    regels.reserve(std::size_t(m.aantal()));
    for (int i = 0; i < m.aantal(); ++i)
        regels.push_back(GmuregelVan(m, i));
    return regels;
}

void SchrijfGmuregel(RapportLijstModel& m, int rij, const Gmuregel& r) { SchrijfLijstRij(m, rij, AlsLijstRij(r)); }

void SchrijfDetail(Gmuregel& r, const DetailWijziging& w)
{
    r[GmuKol::Koppeling] = AangepastKoppelingTekst;
    r[GmuKol::Grbrek] = w.grootboek;
    // An absent counter account or tag means no change: the line keeps what it had.
    if (w.tegenrekening)
        r[GmuKol::Tegenrekening] = *w.tegenrekening;
    r[GmuKol::Relatienr] = w.streep ? QStringLiteral("-") : w.relnr;
    r[GmuKol::Factuurnr] = w.faktuurnr;
    if (w.tag)
        r.tag = *w.tag;
}

namespace {

// A line of the Interpay list: its columns as the list shows them; the change written into the
// line and the row.
class InterpayDetailregelOp : public Detailregel {
public:
    InterpayDetailregelOp(RapportLijstModel& m, int rij) : m_(m), rij_(rij) {}
    bool interpay() const override { return true; }
    QString kolom(int k) const override { return k < m_.columnCount() ? m_.tekst(rij_, k) : QString(); }
    QString grootboek() const override { return m_.tekst(rij_, GmuKol::Grbrek); }
    QString relnr() const override { return m_.tekst(rij_, GmuKol::Relatienr); }
    void schrijf(const DetailWijziging& w) override
    {
        // The whole line is read first because the row is written back whole; amount, dates,
        // colour and the columns outside the change would otherwise be lost.
        Gmuregel r = GmuregelVan(m_, rij_);
        SchrijfDetail(r, w);
        SchrijfGmuregel(m_, rij_, r);
    }

private:
    // The model is held by reference and the row by number: the object must not outlive the model,
    // and after a reordering the number would point at another line.
    RapportLijstModel& m_;
    int rij_;
};

} // namespace

std::unique_ptr<Detailregel> InterpayDetailregel(RapportLijstModel& m, int rij)
{
    if (rij < 0 || rij >= m.aantal())
        return nullptr;
    return std::make_unique<InterpayDetailregelOp>(m, rij);
}

void KoppelGmuregel(Gmuregel& r, const std::optional<tabellen::OpenstaandePostRij>& post, const Interpayrekeningen& k)
{
    if (r[GmuKol::Kenmerk].trimmed().isEmpty())
        return;
    if (!post) {
        r.kleur = common::Kleuren::Rood;
        r[GmuKol::Koppeling] = QStringLiteral("nee");
        r[GmuKol::Grbrek] = k.uitzoeken;
        return;
    }
    r.kleur = common::Kleuren::Zwart;
    r[GmuKol::Koppeling] = QStringLiteral("ja");
    if (post->Relsoort == 0)
        r[GmuKol::Grbrek] = k.debiteuren;
    else if (post->Relsoort == 1)
        r[GmuKol::Grbrek] = k.crediteuren;
    r[GmuKol::Relatienr] = post->relnr;
    r[GmuKol::Factuurnr] = post->Faktuurnr;
    r.tag = QString::number(post->Relsoort);
}

std::optional<tabellen::OpenstaandePostRij> PostVanVermelding(db::Database& d, const QString& kenmerk)
{
    // Any run of other characters separates, so "20260001 / 10000001" gives the parts "20260001"
    // and "10000001", each tried as an invoice number in turn.
    static const QRegularExpression scheiding(QStringLiteral("[^0-9A-Za-z]+"));
    const QStringList delen = kenmerk.split(scheiding, Qt::SkipEmptyParts);
    for (const QString& deel : delen) {
        // The file may fill the reference with zeros in front.
        auto post = tabellen::OpenstaandePostMetFaktuurnr(d, deel);
        // The part is tried as written first, so an invoice number that really starts with zeros
        // wins. After that "0020260001" is tried as "20260001".
        if (!post && deel.startsWith(u'0') && !StripVoorloopnullen(deel).isEmpty())
            post = tabellen::OpenstaandePostMetFaktuurnr(d, StripVoorloopnullen(deel));
        if (!post)
            continue;
        // The relation number quoted beside it (the file's 16 characters may cut it) must be
        // the invoice's.
        bool past = delen.size() == 1;
        // A part equal to the invoice part does not count, so a number quoted twice cannot confirm
        // itself. With "20260001/1000000", the cut "1000000" begins relation 10000001 and confirms
        // the invoice.
        for (const QString& ander : delen)
            if (ander != deel && post->relnr.trimmed().startsWith(ander))
                past = true;
        if (past)
            return post;
    }
    return std::nullopt;
}

std::vector<std::size_t> GmuBestandsvolgorde(const std::vector<Gmuregel>& regels)
{
    std::vector<std::size_t> v(regels.size());
    std::vector<double> nr(regels.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i] = i;
        nr[i] = common::leadingNumber(regels[i][GmuKol::Nr]);
    }
    // The sort moves places and reads the numbers through them: lines shown as 3, 1, 2 give the
    // places 1, 2, 0. Being stable, it leaves lines with equal numbers in list order.
    std::stable_sort(v.begin(), v.end(), [&](std::size_t a, std::size_t b) { return nr[a] < nr[b]; });
    return v;
}

Koppeluitkomst KoppelGmuregels(db::Database& d, std::vector<Gmuregel>& regels, const Interpayrekeningen& k)
{
    // The look-ups of every payment in one read: none takes the file's lock of its own.
    const db::ReadTransaction lezen(d);
    // One run spans all lines, so a later payment sees what earlier ones took from the same
    // invoice.
    Verrekenrun run;
    Koppeluitkomst uit;
    for (const std::size_t i : GmuBestandsvolgorde(regels)) {
        Gmuregel& r = regels[i];
        // This is the place in the list, counted from 1, and not the "nr." column; the two differ
        // once the list is sorted otherwise.
        const int nr = int(i) + 1;
        if (r[GmuKol::Kenmerk].trimmed().isEmpty())
            continue;
        // A stored payment reference goes first; only when none is found is the text searched for
        // an invoice number.
        auto post = tabellen::OpenstaandePostMetKenmerk(d, GmuSleutel(r[GmuKol::Kenmerk]));
        if (!post)
            post = PostVanVermelding(d, r[GmuKol::Kenmerk]);
        if (!post) {
            KoppelGmuregel(r, post, k);
            continue;
        }
        const KoppelPost p = KoppelPostVan(*post);
        if (!run.vrij(p)) {
            // The lines before pay the invoice in full: this one waits on the suspense account.
            uit.dubbel.push_back({nr, run.eersteRegel(p), p.Faktuurnr, p.relnr});
            // Matched as if no invoice was found, which gives "nee" and the suspense account. That
            // branch leaves the relation column alone, so the relation is filled in afterwards;
            // the invoice number is not.
            KoppelGmuregel(r, std::nullopt, k);
            r[GmuKol::Relatienr] = p.relnr;
            continue;
        }
        KoppelGmuregel(r, post, k);
        Currency deel;
        // `deel` receives the part of the amount the invoice takes. For a payment of 100 with 60
        // left open it is 60, and 40 is listed as the rest below.
        auto a = run.neem(p, r.bedrag, nr, &deel);
        if (a && a->naarUitzoeken()) {
            // These overwrite what KoppelGmuregel just set; the relation and invoice it wrote stay
            // visible on the line.
            r[GmuKol::Koppeling] = AlBetaaldGekoppeld;
            r[GmuKol::Grbrek] = k.uitzoeken;
        } else if (deel < r.bedrag) {
            // More than is open of it: the posting puts the rest on the suspense account.
            uit.resten.push_back({nr, p.Faktuurnr, p.relnr, r.bedrag, r.bedrag - deel, false});
        }
        // Moved only here, since the test on `naarUitzoeken` above still needs it.
        if (a)
            uit.meld(std::move(*a));
    }
    return uit;
}

} // namespace tv::banking
