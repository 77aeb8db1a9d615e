#include "banking/Verrekening.h"

#include "banking/Telebanktekst.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <string_view>

namespace tv::banking {

namespace {

// A number that means something: not empty and not only zeros.
bool Betekenisvol(const QString& nr) { return !nr.trimmed().isEmpty() && common::NumeriekeWaarde(nr) != 0; }

// The number after "P" as its numeric value.
QString Gironummer(const QString& rest)
{
    // Going through a number drops leading zeros: "0012345" gives "12345". A value of 0 gives an
    // empty text, which the callers refuse.
    const double n = common::NumeriekeWaarde(rest);
    return n == 0 ? QString() : QString::number(qint64(n));
}

} // namespace

Verrekenrekeningen::Verrekenrekeningen(db::Database& d) : d_(d)
{
    // The settings are read once, so an existing object doesn't notice a later change of the
    // control accounts.
    const auto u = tabellen::LeesUserGegevens(d);
    debiteuren_ = common::NumeriekeWaarde(u.GrbRekDebiteuren);
    crediteuren_ = common::NumeriekeWaarde(u.GrbRekCrediteuren);
}

bool Verrekenrekeningen::bevat(const QString& reknr)
{
    // Zero is refused before the comparison, because a control account that reads 0 in the
    // settings would otherwise match it.
    const double n = common::NumeriekeWaarde(reknr);
    if (n == 0)
        return false;
    if (n == debiteuren_ || n == crediteuren_)
        return true;
    // Each account is looked up once and the answer kept, also when the account doesn't exist. The
    // cache goes by trimmed text, not by number, so "1300" and "01300" have separate entries.
    auto [it, nieuw] = subadmin_.try_emplace(reknr.trimmed(), false);
    if (nieuw) {
        const auto rek = tabellen::LeesRekening(d_, reknr.trimmed());
        it->second = rek && rek->SubAdmin;
    }
    return it->second;
}

// Fills at most one of the two numbers. The order of the tests matters: an IBAN can itself start
// with "P", as those of Poland and Portugal do, so it must be recognised before the "P" of a giro
// number. Both rules share these two tests and part only after them.
RelatieBankNummers BankNummersVan(const QString& tegenrekening, BankNummerRegel regel)
{
    RelatieBankNummers r;
    const QString t = tegenrekening.trimmed();
    if (t.isEmpty())
        return r;
    // An IBAN is stored as it is (a wrong one nowhere), in the field where the old number it
    // was made from would go: a giro number's (fewer than 9 digits) in PostbankNr, any other
    // in BankNr.
    if (common::IsIban(t)) {
        const common::BankrekeningKeuring k = common::KeurBankrekening(t);
        if (k.fout || k.opgeslagen.isEmpty())
            return r;
        const auto oud = common::OudNummerVanIban(k.opgeslagen);
        if (oud && !oud->isEmpty() && oud->size() < 9)
            r.PostbankNr = k.opgeslagen;
        else
            r.BankNr = k.opgeslagen;
        return r;
    }
    if (t.startsWith(u'P')) {
        if (const QString g = Gironummer(t.mid(1)); Betekenisvol(g))
            r.PostbankNr = g;
        return r;
    }
    if (regel == BankNummerRegel::Interpay) {
        if (const QString n = Gironummer(t); Betekenisvol(n))
            r.BankNr = n;
        return r;
    }
    if (!t.startsWith(u'0'))
        return r;
    // "0001234567" leaves "1234567", seven characters, which goes to PostbankNr. "0123456789"
    // leaves the nine digits "123456789", which go to BankNr only when they pass the eleven-test.
    QString nr = StripVoorloopnullen(t.mid(1));
    if (!Betekenisvol(nr))
        return r;
    if (nr.size() != 9 && nr.size() != 10)
        r.PostbankNr = nr;
    else if (common::IsElfProef(nr))
        r.BankNr = nr;
    return r;
}

// The amount is posted as given, without comparing it with what is open; Boekverdeling::deel is
// what works out the part an item can take. The result is false as well when the final write
// reports false.
bool VerrekenBetaling(db::Database& d, const Betaling& b)
{
    if (b.faktuurnr.trimmed().isEmpty())
        return false;
    const auto post = tabellen::OpenstaandePostVan(d, b.relnr, b.faktuurnr);
    if (!post)
        return false;
    tabellen::NieuweBetaling n;
    n.relnr = b.relnr;
    n.Relsoort = b.Relsoort;
    n.Faktuurnr = b.faktuurnr;
    n.Betaaldatum = b.betaaldatum;
    // A return runs through the same write as a payment with a negative amount, so a return of 25
    // lowers the paid amount by 25.
    n.bedragbetaald = b.terug ? -b.bedrag : b.bedrag;
    n.BoekstukNr = b.boekstukNr;
    n.Periodenr = b.periodenr;
    n.Dagboekcode = b.dagboekcode;
    n.Boekjaar = b.boekjaar;
    n.GrbNrRelNrBetDatum = b.grbNrRelNrBetDatum;
    // The balance and the payer's numbers in one write.
    return tabellen::BetaalOpenstaandePost(d, post->rowid, n,
                                           b.terug ? RelatieBankNummers{} : BankNummersVan(b.tegenrekening, b.regel));
}

bool IsTerugboeking(Zijde zijde, int soort)
{
    // A kind other than 0 or 1, or a line without a side, is not a return.
    return (soort == 0 && zijde == Zijde::Debet) || (soort == 1 && zijde == Zijde::Credit);
}

KoppelPost KoppelPostVan(const tabellen::OpenstaandePostRij& p)
{
    // The values go in by position, so they must keep the order of the fields in KoppelPost;
    // swapping the two amounts would still compile.
    return {p.relnr, p.Relsoort, p.Faktuurnr, p.Faktuurbedrag, p.bedragbetaald};
}

void Koppeluitkomst::meld(AangetroffenFactuur a)
{
    // The count covers only the lines bound for suspense, while the list takes part-paid invoices
    // too. The test has to come before the move.
    if (a.naarUitzoeken())
        ++betaald;
    facturen.push_back(std::move(a));
}

namespace {

std::size_t Hash(QStringView v) noexcept
{
    return std::hash<std::u16string_view>()(std::u16string_view(v.utf16(), std::size_t(v.size())));
}

// The high half of a hash, which a place of the table keeps (its low bits chose the place).
std::uint32_t Hoog(std::size_t hash) noexcept { return std::uint32_t(std::uint64_t(hash) >> 32); }

} // namespace

Verrekenrun::Zoeksleutel Verrekenrun::sleutel(const KoppelPost& p)
{
    Zoeksleutel k{Bijgesneden(p.relnr), Bijgesneden(p.Faktuurnr)};
    k.hash = Hash(k.relnr) * 31 + Hash(k.faktuurnr);
    return k;
}

Verrekenrun::Sleutel::Sleutel(const Zoeksleutel& k)
    : relnrLengte_(std::uint32_t(k.relnr.size())), faktuurnrLengte_(std::uint32_t(k.faktuurnr.size())), hash_(k.hash)
{
    char16_t* naar = kort_;
    if (std::size_t(k.relnr.size() + k.faktuurnr.size()) > Kort) {
        lang_.resize(k.relnr.size() + k.faktuurnr.size());
        naar = reinterpret_cast<char16_t*>(lang_.data());
    }
    std::copy(k.relnr.utf16(), k.relnr.utf16() + k.relnr.size(), naar);
    std::copy(k.faktuurnr.utf16(), k.faktuurnr.utf16() + k.faktuurnr.size(), naar + k.relnr.size());
}

Verrekenrun::Zoeksleutel Verrekenrun::Sleutel::zicht() const
{
    const char16_t* van = lang_.isNull() ? kort_ : reinterpret_cast<const char16_t*>(lang_.utf16());
    return {QStringView(van, relnrLengte_), QStringView(van + relnrLengte_, faktuurnrLengte_), hash_};
}

Verrekenrun::Id Verrekenrun::idVan(const QString& eindeTotEinde)
{
    const QStringView id = Bijgesneden(eindeTotEinde);
    return {id, Hash(id)};
}

template <class Entry>
void Verrekenrun::Tabel<Entry>::reserveer(std::size_t n)
{
    entries_.reserve(n);
    std::size_t plaatsen = 16;
    while (plaatsen < 2 * n)
        plaatsen *= 2;
    if (plaatsen > plaatsen_.size())
        herplaats(plaatsen);
}

template <class Entry>
void Verrekenrun::Tabel<Entry>::herplaats(std::size_t plaatsen)
{
    plaatsen_.assign(plaatsen, Plaats{});
    const std::size_t masker = plaatsen - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::size_t hash = entries_[i].hash();
        std::size_t j = hash & masker;
        while (plaatsen_[j].entry != 0)
            j = (j + 1) & masker;
        plaatsen_[j] = {std::uint32_t(i + 1), Hoog(hash)};
    }
}

template <class Entry>
template <class Key>
Entry* Verrekenrun::Tabel<Entry>::vind(const Key& k)
{
    if (plaatsen_.empty())
        return nullptr;
    const std::size_t masker = plaatsen_.size() - 1;
    const std::uint32_t hoog = Hoog(k.hash);
    for (std::size_t j = k.hash & masker;; j = (j + 1) & masker) {
        const Plaats p = plaatsen_[j];
        if (p.entry == 0)
            return nullptr;
        if (p.hash == hoog) {
            Entry& e = entries_[p.entry - 1];
            if (e.is(k))
                return &e;
        }
    }
}

template <class Entry>
Entry& Verrekenrun::Tabel<Entry>::voegToe(Entry e)
{
    if (2 * (entries_.size() + 1) > plaatsen_.size())
        herplaats(std::max<std::size_t>(16, 2 * plaatsen_.size()));
    const std::size_t masker = plaatsen_.size() - 1;
    const std::size_t hash = e.hash();
    std::size_t j = hash & masker;
    while (plaatsen_[j].entry != 0)
        j = (j + 1) & masker;
    entries_.push_back(std::move(e));
    plaatsen_[j] = {std::uint32_t(entries_.size()), Hoog(hash)};
    return entries_.back();
}

void Verrekenrun::reserveer(std::size_t regels)
{
    genomen_.reserveer(regels);
    eigen_.reserveer(regels);
}

Verrekenrun::Genomen* Verrekenrun::gevonden(const Zoeksleutel& k)
{
    Item* item = genomen_.vind(k);
    return item ? &item->genomen : nullptr;
}

bool Verrekenrun::kent(const QString& eindeTotEinde) const { return eigen_.vind(idVan(eindeTotEinde)) != nullptr; }

void Verrekenrun::ken(const QString& eindeTotEinde, EigenVerrekening e)
{
    const Id id = idVan(eindeTotEinde);
    if (Eigen* bekend = eigen_.vind(id))
        bekend->verrekening = e;
    else
        eigen_.voegToe({eindeTotEinde.trimmed(), id.hash, e});
}

EigenVerrekening* Verrekenrun::eigen(const QString& eindeTotEinde)
{
    const Id id = idVan(eindeTotEinde);
    if (id.tekst.isEmpty())
        return nullptr;
    Eigen* e = eigen_.vind(id);
    return !e || !e->verrekening.geboekt ? nullptr : &e->verrekening;
}

Verrekenrun::Genomen& Verrekenrun::genomen(const KoppelPost& p, Currency open, int nr)
{
    const Zoeksleutel k = sleutel(p);
    if (Genomen* g = gevonden(k))
        return *g;
    return nieuw(k, open, nr);
}

Verrekenrun::Genomen& Verrekenrun::nieuw(const Zoeksleutel& k, Currency open, int nr)
{
    return genomen_.voegToe({Sleutel(k), Genomen{open, nr}}).genomen;
}

bool Verrekenrun::vrij(const KoppelPost& p) const
{
    const Genomen* g = gevonden(sleutel(p));
    return !g || g->open > Currency();
}

Currency Verrekenrun::nogOpen(const KoppelPost& p) const
{
    const Genomen* g = gevonden(sleutel(p));
    return g ? g->open : p.openBedrag();
}

int Verrekenrun::eersteRegel(const KoppelPost& p) const
{
    const Genomen* g = gevonden(sleutel(p));
    return g ? g->regel : 0;
}

std::optional<AangetroffenFactuur> Verrekenrun::neem(const KoppelPost& p, Currency bedrag, int nr, Currency* deel)
{
    using S = AangetroffenFactuur::Stand;
    const Zoeksleutel k = sleutel(p);
    Genomen* g = gevonden(k);
    const Currency open = g ? g->open : p.openBedrag();
    if (deel)
        *deel = Currency();
    // The item as the answer names it: made only for an item that had received money.
    auto gevondenFactuur = [&](S stand) { return AangetroffenFactuur{stand, p.Faktuurnr, p.relnr, open}; };
    if (open > Currency()) {
        // The line takes of what is still open of the invoice, and no more.
        const Currency d = std::min(bedrag, open);
        (g ? *g : nieuw(k, open, nr)).open -= d;
        if (deel)
            *deel = d;
        if (p.bedragbetaald.isZero())
            return std::nullopt;
        return gevondenFactuur(S::DeelsBetaald);
    }
    // Nothing left open: the money waits on the suspense account.
    return gevondenFactuur(open < Currency() ? S::TeVeelBetaald : S::Betaald);
}

Currency Verrekenrun::neemTerug(const KoppelPost& p, Currency bedrag, int nr, const QString& eindeTotEinde,
                                Terugname* terugname)
{
    if (terugname)
        *terugname = {};
    const Currency open = nogOpen(p);
    // What is paid at this moment, earlier lines of the run included. With 100 invoiced and 30
    // open the limit is 70. If the own line settled 60 and nothing came back yet, it drops to 60:
    // a return of 80 then gives back 60, raises the open amount to 90 and offers the other 20 to
    // the suspense part.
    Currency grens = p.Faktuurbedrag - open;
    EigenVerrekening* eigen = this->eigen(eindeTotEinde);
    // What the own line settled and no return took back yet.
    if (eigen)
        grens = std::min(grens, eigen->verrekend - eigen->terugVerrekend);
    // Stays zero when nothing can be taken back; the item then gets no entry, and the whole amount
    // is offered to the suspense part.
    Currency d;
    if (grens > Currency()) {
        d = std::min(bedrag, grens);
        genomen(p, open, nr).open += d;
    }
    if (eigen) {
        eigen->terugVerrekend += d;
        const Terugname t = terugVanUitzoeken(eindeTotEinde, bedrag - d);
        if (terugname)
            *terugname = t;
    }
    return d;
}

Terugname Verrekenrun::terugVanUitzoeken(const QString& eindeTotEinde, Currency bedrag)
{
    EigenVerrekening* gevonden = eigen(eindeTotEinde);
    if (!gevonden)
        return {};
    EigenVerrekening& e = *gevonden;
    // If the own line put 20 on suspense and 5 came back earlier, a return of 30 takes 15 and the
    // next one 0. The outer maximum keeps the result from going negative when more was taken back
    // than was put there.
    const Currency uit = std::max(Currency(), std::min(bedrag, e.uitzoeken - e.terugUitzoeken));
    e.terugUitzoeken += uit;
    // The line counts as known even when nothing was left to take, which lets UitzoekrestZin
    // choose another sentence than for an unknown one.
    return {uit, true};
}

Currency Verrekenrun::deel(const KoppelPost& p, Currency bedrag, bool terug, int nr, const QString& eindeTotEinde,
                           Terugname* terugname)
{
    if (terug)
        return neemTerug(p, bedrag, nr, eindeTotEinde, terugname);
    Currency d;
    // Only the share matters here, so the report on earlier payments is dropped. `terugname` is
    // left alone for a payment; a caller that reads it must clear it first, as Boekverdeling::deel
    // does.
    neem(p, bedrag, nr, &d);
    return d;
}

void Verrekenrun::onthoud(const QString& eindeTotEinde, Currency verrekend, Currency uitzoeken)
{
    const Id id = idVan(eindeTotEinde);
    Eigen* bekend = eigen_.vind(id);
    EigenVerrekening& e = (bekend ? *bekend : eigen_.voegToe({eindeTotEinde.trimmed(), id.hash, {}})).verrekening;
    e.geboekt = true;
    e.verrekend += verrekend;
    e.uitzoeken += uitzoeken;
}

bool IsEigenId(const QString& eindeTotEinde, const QString& relnr)
{
    const QStringView r = Bijgesneden(relnr);
    const QStringView id = Bijgesneden(eindeTotEinde);
    return !r.isEmpty() && id.size() > r.size() + 1 && id.startsWith(r) && id[r.size()] == u'/';
}

EigenVerrekening EigenVerrekeningVan(db::Database& d, const QString& eindeTotEinde, int soort)
{
    // Prepares the statement for this one look-up; a caller with many ids should keep one
    // EigenVerrekeningZoeker.
    return EigenVerrekeningZoeker(d).van(eindeTotEinde, soort);
}

EigenVerrekening EigenVerrekeningZoeker::van(const QString& eindeTotEinde, int soort)
{
    EigenVerrekening e;
    if (soort != 0 && soort != 1)
        return e;
    // Only this book's own postings: the lines a year-end brought along settled items of the
    // year before.
    if (!q_)
        q_.emplace(d_.query(QStringLiteral(
            "SELECT Zijde, SUM(Verrekend), SUM(COALESCE(Uitzoekrest, 0)) FROM Telebankregels "
            "WHERE EindeTotEinde = ? AND Verrekend IS NOT NULL AND COALESCE(Boekingsjaar, '') = "
            "COALESCE((SELECT Boekjaar FROM AdminGegevens ORDER BY rowid LIMIT 1), '') GROUP BY Zijde")));
    db::Query& q = *q_;
    // The prepared statement is run again with the new id bound, which is why it is built only on
    // the first call.
    q.opnieuw({db::Value(eindeTotEinde.trimmed())});
    const QString heen = soort == 0 ? QStringLiteral("C") : QStringLiteral("D");
    while (q.next()) {
        const Currency verrekend = q.currency(1), uitzoeken = q.currency(2);
        // For a debtor, a credit group of 100 settled and 20 on suspense fills the first pair, and
        // a debit group of 30 and 5 the pair taken back. Adding up allows for several groups on
        // one side, such as "c" beside "C". With return rows alone `geboekt` stays false, so the
        // run treats the id as unknown.
        if (q.value(0).toString().compare(heen, Qt::CaseInsensitive) == 0) {
            e.geboekt = true;
            e.verrekend += verrekend;
            e.uitzoeken += uitzoeken;
        } else {
            e.terugVerrekend += verrekend;
            e.terugUitzoeken += uitzoeken;
        }
    }
    // No read of the file held between two look-ups.
    q.sluit();
    return e;
}

// No value means that there is no such item, zero that the item exists but can take nothing; the
// caller has to tell these apart.
std::optional<Currency> Boekverdeling::deel(const QString& relnr, const QString& faktuurnr, Currency bedrag, bool terug,
                                            int nr, const QString& eindeTotEinde, Terugname* terugname)
{
    if (terugname)
        *terugname = {};
    if (faktuurnr.trimmed().isEmpty())
        return std::nullopt;
    // The item is read again for each line, but once the run has an entry for it, the run's open
    // amount counts. So after a first line of 60 on an invoice of 100 has been posted, the second
    // finds 40 open, and the 60 is not deducted twice.
    const auto post = tabellen::OpenstaandePostVan(d_, relnr, faktuurnr);
    if (!post)
        return std::nullopt;
    const bool eigen = IsEigenId(eindeTotEinde, relnr);
    // An id is loaded once, before its first share is worked out. Loading it again after lines had
    // been written and remembered could count those lines twice.
    if (eigen && !run_.kent(eindeTotEinde))
        run_.ken(eindeTotEinde, EigenVerrekeningVan(d_, eindeTotEinde, post->Relsoort));
    // Any other id is passed on as empty, so that a return is limited only by what is paid of the
    // item.
    return run_.deel(KoppelPostVan(*post), bedrag, terug, nr, eigen ? eindeTotEinde : QString(), terugname);
}

Terugname Boekverdeling::terugVanUitzoeken(const QString& relnr, int soort, const QString& eindeTotEinde, Currency bedrag)
{
    if (!IsEigenId(eindeTotEinde, relnr))
        return {};
    // No item is read here, so the caller must give the kind; it decides which side counts as the
    // original line and which as the return.
    if (!run_.kent(eindeTotEinde))
        run_.ken(eindeTotEinde, EigenVerrekeningVan(d_, eindeTotEinde, soort));
    return run_.terugVanUitzoeken(eindeTotEinde, bedrag);
}

void Boekverdeling::onthoud(const QString& relnr, const QString& eindeTotEinde, Currency verrekend, Currency uitzoeken)
{
    if (IsEigenId(eindeTotEinde, relnr))
        run_.onthoud(eindeTotEinde, verrekend, uitzoeken);
}

QString AlInAfschriftBetaaldMelding(const std::vector<AlInAfschriftBetaald>& dubbel, Betaalbestand bestand)
{
    const QString waarvan = bestand == Betaalbestand::Interpay ? QStringLiteral("dit bestand") : QStringLiteral("dit afschrift");
    QStringList l;
    // Each arg call fills the lowest number still present, in all its places, so the calls must
    // follow the numbers; the first fills both mentions of the line.
    for (const AlInAfschriftBetaald& d : dubbel)
        l << QStringLiteral("Regel %1 betaalt factuur %2 van relatie %3, die regel %4 van %5 al betaalt; "
                            "regel %1 staat op de uitzoekrekening.")
                 .arg(d.regel)
                 .arg(d.faktuurnr.trimmed(), d.relnr.trimmed())
                 .arg(d.eerder)
                 .arg(waarvan);
    constexpr int MaxGenoemd = 15;
    if (l.size() > MaxGenoemd) {
        // The remainder is counted before the cut: 18 sentences become 15 and "en nog 3 andere
        // regels".
        const auto rest = l.size() - MaxGenoemd;
        l = l.mid(0, MaxGenoemd);
        l << QStringLiteral("en nog %1 andere regels").arg(rest);
    }
    return l.join(common::CrLf);
}

// The cases run from specific to general, because a return with its whole amount left over also
// meets the later, broader tests. First comes a return that takes money off suspense, then one
// whose known own line has nothing left to give back, then any line that the invoice takes nothing
// of, and last the lines it takes in part.
QString UitzoekrestZin(const common::Session& s, const Uitzoekrest& r)
{
    const QString bedrag = common::FormatBedrag(s, r.bedrag);
    const QString factuur = r.faktuurnr.trimmed(), relatie = r.relnr.trimmed();
    // For a return of 100 with 40 left over, of which 30 comes off suspense, the sentence names 60
    // booked back on the invoice and 30 taken off; the added one puts the remaining 10 on
    // suspense.
    if (r.terug && r.vanUitzoeken > Currency()) {
        // A return of an own line that had put money on the suspense account: that comes off it.
        const Currency overig = r.rest - r.vanUitzoeken;
        const QString van = common::FormatBedrag(s, r.vanUitzoeken);
        QString zin = r.rest >= r.bedrag
                          ? QStringLiteral("Van regel %1 (%2) gaat %3 weer van de uitzoekrekening af, waar de oorspronkelijke "
                                           "regel het bij factuur %4 van relatie %5 zette.")
                                .arg(r.regel)
                                .arg(bedrag, van, factuur, relatie)
                          : QStringLiteral("Van regel %1 (%2) wordt %3 teruggeboekt op factuur %4 van relatie %5, wat de "
                                           "oorspronkelijke regel daarop betaalde; %6 gaat weer van de uitzoekrekening af, waar "
                                           "die regel het bij deze factuur zette.")
                                .arg(r.regel)
                                .arg(bedrag, common::FormatBedrag(s, r.bedrag - r.rest), factuur, relatie, van);
        if (overig > Currency())
            zin += QStringLiteral(" %1 staat op de uitzoekrekening.").arg(common::FormatBedrag(s, overig));
        return zin;
    }
    if (r.rest >= r.bedrag && r.terug && r.eigen) {
        return QStringLiteral("Regel %1 (%2) staat op de uitzoekrekening: wat de oorspronkelijke regel op factuur %3 van "
                              "relatie %4 betaalde, is al teruggeboekt.")
            .arg(r.regel)
            .arg(bedrag, factuur, relatie);
    }
    if (r.rest >= r.bedrag) {
        return (r.terug ? QStringLiteral("Regel %1 (%2) staat op de uitzoekrekening: van factuur %3 van relatie %4 is niets "
                                         "betaald om terug te boeken.")
                        : QStringLiteral("Regel %1 (%2) staat op de uitzoekrekening: factuur %3 van relatie %4 is al betaald."))
            .arg(r.regel)
            .arg(bedrag, factuur, relatie);
    }
    const QString deel = common::FormatBedrag(s, r.bedrag - r.rest);
    return (r.terug ? QStringLiteral("Van regel %1 (%2) wordt %3 teruggeboekt op factuur %4 van relatie %5, wat daarvan "
                                     "betaald was; %6 staat op de uitzoekrekening.")
                    : QStringLiteral("Van regel %1 (%2) gaat %3 naar factuur %4 van relatie %5, wat daarvan nog openstond; "
                                     "%6 staat op de uitzoekrekening."))
        .arg(r.regel)
        .arg(bedrag, deel, factuur, relatie, common::FormatBedrag(s, r.rest));
}

QString UitzoekMelding(const common::Session& s, const Koppeluitkomst& k, Betaalbestand bestand)
{
    QStringList l;
    // The lines in the order of the list: the matching took them in the file's.
    std::vector<AlInAfschriftBetaald> dubbel = k.dubbel;
    std::stable_sort(dubbel.begin(), dubbel.end(),
                     [](const AlInAfschriftBetaald& a, const AlInAfschriftBetaald& b) { return a.regel < b.regel; });
    if (!dubbel.empty())
        l << AlInAfschriftBetaaldMelding(dubbel, bestand);
    std::vector<Uitzoekrest> resten = k.resten;
    std::stable_sort(resten.begin(), resten.end(), [](const Uitzoekrest& a, const Uitzoekrest& b) { return a.regel < b.regel; });
    if (!resten.empty())
        l << UitzoekrestZinnen(s, resten);
    return l.join(common::CrLf);
}

QString UitzoekrestZinnen(const common::Session& s, const std::vector<Uitzoekrest>& resten)
{
    QStringList l;
    constexpr std::size_t MaxGenoemd = 15;
    // The limit is applied before the sentences are made, so the amounts of lines beyond the
    // fifteenth are not formatted.
    for (std::size_t i = 0; i < resten.size() && i < MaxGenoemd; ++i)
        l << UitzoekrestZin(s, resten[i]);
    if (resten.size() > MaxGenoemd)
        l << QStringLiteral("en nog %1 andere regels").arg(resten.size() - MaxGenoemd);
    return l.join(common::CrLf);
}

namespace {

QString VerwerkVraag(Betaalbestand bestand)
{
    return bestand == Betaalbestand::Interpay ? QStringLiteral("Weet u zeker dat u deze Interpay-gegevens wilt verwerken?")
                                              : QStringLiteral("Weet u zeker dat u deze sessie van telebankieren wilt verwerken?");
}

QString BetaaldeZin(int aantal)
{
    return aantal == 1 ? QStringLiteral("Er is reeds een betaalde factuur aangetroffen!")
                       : QStringLiteral("Er zijn %1 reeds betaalde facturen aangetroffen!").arg(aantal);
}

} // namespace

QString BetaaldeFacturenVraag(int aantal)
{
    // Always asks about a bank statement; the overload below can also ask about an Interpay file.
    return BetaaldeZin(aantal) + common::CrLf + common::CrLf + VerwerkVraag(Betaalbestand::Afschrift);
}

// Meant for an outcome where vraagNodig() holds: without invoices the text would start with blank
// lines. The counts come first, then one line per invoice, then the question.
QString BetaaldeFacturenVraag(const common::Session& s, const Koppeluitkomst& k, Betaalbestand bestand)
{
    using Stand = AangetroffenFactuur::Stand;
    using common::CrLf;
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
            // The open amount is negative here, so its sign is turned: an open amount of -12.50 is
            // shown as 12.50 too much paid.
            lijst << wie + QStringLiteral("al %1 te veel betaald").arg(common::FormatBedrag(s, -a.open));
            break;
        case Stand::DeelsBetaald:
            lijst << wie + QStringLiteral("deels betaald, nog open %1").arg(common::FormatBedrag(s, a.open));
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
    return zinnen.join(CrLf) + CrLf + CrLf + lijst.join(CrLf) + CrLf + CrLf + VerwerkVraag(bestand);
}

} // namespace tv::banking
