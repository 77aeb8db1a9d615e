#include "banking/Bankkenmerken.h"

#include "banking/Telebanktekst.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QHash>
#include <algorithm>
#include <map>
#include <tuple>

namespace tv::banking {

using db::Value;

namespace {

// The longest text and reference kept of a line: the text of a CAMT.053 line at most.
constexpr int TekstBreedte = 140;
constexpr int ReferentieBreedte = 64;

QString Tekst(const QString& t)
{
    QString uit;
    for (QChar c : t)
        if (c.isLetterOrNumber())
            uit += c.toUpper();
    return uit.left(TekstBreedte);
}

// MT940's field for the bank's reference holds 16 places.
constexpr int Mt940Referentiebreedte = 16;

// The parts of an identity that must be equal before the rest is compared.
struct Kern {
    QString rekening, boekdatum;
    int zijde;
    std::int64_t bedrag;
    bool operator<(const Kern& o) const
    {
        return std::tie(rekening, boekdatum, zijde, bedrag) < std::tie(o.rekening, o.boekdatum, o.zijde, o.bedrag);
    }
};
Kern KernVan(const Regelidentiteit& i) { return {i.rekening, i.boekdatum, int(i.zijde), i.bedrag.raw()}; }

// Where the entries with a reference are sought: the account, the day, the side and the
// reference as far as MT940 holds it (two references that are one agree on it).
struct Referentiesleutel {
    QString rekening, boekdatum;
    int zijde;
    QString referentie;
    bool operator<(const Referentiesleutel& o) const
    {
        return std::tie(rekening, boekdatum, zijde, referentie) < std::tie(o.rekening, o.boekdatum, o.zijde, o.referentie);
    }
};
Referentiesleutel ReferentiesleutelVan(const Postidentiteit& p)
{
    return {p.rekening, p.boekdatum, int(p.zijde), p.referentie.left(Mt940Referentiebreedte)};
}

bool Past(const QString& a, const QString& b) { return a.isEmpty() || b.isEmpty() || a == b; }

// Identities that may be taken once each, by the line or by the entry they belong to.
class Voorraad {
public:
    void voegToe(const Regelidentiteit& i, int wie)
    {
        const int k = int(posten_.size());
        posten_.push_back({i, PostVan(i), wie, false});
        opKern_[KernVan(i)].push_back(k);
        if (!posten_.back().post.referentie.isEmpty())
            opReferentie_[ReferentiesleutelVan(posten_.back().post)].push_back(k);
    }
    // The first of them not yet taken that is the same line; -1 when there is none.
    int neem(const Regelidentiteit& i)
    {
        const auto it = opKern_.find(KernVan(i));
        if (it == opKern_.end())
            return -1;
        for (const int k : it->second) {
            Post& p = posten_[std::size_t(k)];
            if (!p.genomen && DezelfdeRegel(p.id, i)) {
                p.genomen = true;
                return p.wie;
            }
        }
        return -1;
    }
    // The entry `e` not yet taken, whatever its lines: a whole line, or every transaction of one
    // batch entry (taken together); -1 when there is none.
    int neemPost(const Postidentiteit& e)
    {
        const auto it = opReferentie_.find(ReferentiesleutelVan(e));
        if (it == opReferentie_.end())
            return -1;
        int wie = -1;
        for (const int k : it->second) {
            Post& p = posten_[std::size_t(k)];
            if (p.genomen || !DezelfdePost(p.post, e) || (wie >= 0 && (p.wie != wie || !p.post.batch)))
                continue;
            p.genomen = true;
            wie = p.wie;
            if (!p.post.batch)
                break; // one whole line is the entry
        }
        return wie;
    }
    // An entry not taken with the reference of `e` and another amount: the bank reissued it.
    const Regelidentiteit* gewijzigd(const Postidentiteit& e, int& wie) const
    {
        const auto it = opReferentie_.find(ReferentiesleutelVan(e));
        if (it == opReferentie_.end())
            return nullptr;
        for (const int k : it->second) {
            const Post& p = posten_[std::size_t(k)];
            if (!p.genomen && p.post.bedrag != e.bedrag && ReferentieGelijk(p.post.referentie, e.referentie)) {
                wie = p.wie;
                return &p.id;
            }
        }
        return nullptr;
    }
    bool leeg() const { return posten_.empty(); }
    void geefVrij()
    {
        for (Post& p : posten_)
            p.genomen = false;
    }

private:
    struct Post {
        Regelidentiteit id;
        Postidentiteit post;
        int wie;
        bool genomen;
    };
    std::vector<Post> posten_;
    std::map<Kern, std::vector<int>> opKern_;
    std::map<Referentiesleutel, std::vector<int>> opReferentie_;
};

// The stored identities of the lines' accounts and dates: one range query per account. A line
// posted in this database's own year counts while its document still has its mutations; one
// posted in another year (the previous year's lines, which the year-end carried into this
// database without their documents) always counts, since its document lives in that year.
struct Opgeslagen {
    Voorraad voorraad;
    std::vector<Geboektdocument> documenten;
};
QString EigenBoekjaar(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT Boekjaar FROM AdminGegevens ORDER BY rowid LIMIT 1"));
    return q.next() ? q.value(0).toString().trimmed() : QString();
}
// `alleenEigenJaar`: only the lines this database's own year posted (read from another year's
// database, whose copies of the lines of other years prove nothing).
// The first and last booking date of the lines of each account key.
class Bereik {
public:
    void neem(const QString& rekening, const QString& boekdatum)
    {
        auto [it, nieuw] = bereik_.try_emplace(rekening, boekdatum, boekdatum);
        if (!nieuw) {
            it->second.first = std::min(it->second.first, boekdatum);
            it->second.second = std::max(it->second.second, boekdatum);
        }
    }
    const std::map<QString, std::pair<QString, QString>>& bereik() const { return bereik_; }

private:
    std::map<QString, std::pair<QString, QString>> bereik_;
};
Opgeslagen LeesOpgeslagen(db::Database& d, const Bereik& b, bool alleenEigenJaar = false);
Opgeslagen LeesOpgeslagen(db::Database& d, const std::vector<Regelidentiteit>& ids, bool alleenEigenJaar = false)
{
    Bereik b;
    for (const Regelidentiteit& i : ids)
        b.neem(i.rekening, i.boekdatum);
    return LeesOpgeslagen(d, b, alleenEigenJaar);
}
Opgeslagen LeesOpgeslagen(db::Database& d, const Bereik& b, bool alleenEigenJaar)
{
    const auto& bereik = b.bereik();
    Opgeslagen uit;
    if (bereik.empty())
        return uit;
    // Without a year of its own every line is checked against the mutations.
    const QString jaar = EigenBoekjaar(d);
    if (alleenEigenJaar && jaar.isEmpty())
        return uit;
    // Its document still has its mutations; or it is another year's line (a copy the year-end
    // brought along), which counts as posted in the own database and not at all in another's.
    const QString eigenDocument = QStringLiteral(
        "EXISTS (SELECT 1 FROM GrootboekMutaties m WHERE m.BoekstukNr = t.BoekstukNr "
        "AND m.DagboekKode = t.DagboekKode AND m.Boekingsjaar = t.Boekingsjaar)");
    const QString geboekt = alleenEigenJaar
                                ? QStringLiteral("COALESCE(t.Boekingsjaar, '') = ?3 AND ") + eigenDocument
                                : QStringLiteral("((?3 <> '' AND COALESCE(t.Boekingsjaar, '') <> ?3) OR ") + eigenDocument
                                      + u')';
    // A book of another year may not know the entries' fields yet.
    const bool posten = d.tableInfo(QStringLiteral("Telebankregels")).columnIndex(QStringLiteral("Postbedrag")) >= 0;
    const QString sql = QStringLiteral("SELECT t.Boekdatum, t.Zijde, t.Bedrag, t.Bankreferentie, t.Tegenrekening, t.Tekst, "
                                       "t.DagboekKode, t.BoekstukNr, t.Boekingsjaar, ")
                        + (posten ? QStringLiteral("t.Postreferentie, t.Postbedrag") : QStringLiteral("NULL, NULL"))
                        + QStringLiteral(" FROM Telebankregels t WHERE t.Rekening = ?4 AND t.Boekdatum BETWEEN ?1 AND ?2 AND ")
                        + geboekt;
    for (const auto& [rekening, datums] : bereik) {
        auto q = d.query(sql, {Value(datums.first), Value(datums.second), Value(jaar), Value(rekening)});
        while (q.next()) {
            Regelidentiteit i;
            i.rekening = rekening;
            i.boekdatum = q.value(0).toString();
            const QString z = q.value(1).toString();
            i.zijde = z == u"C" ? Zijde::Credit : z == u"D" ? Zijde::Debet : Zijde::Geen;
            i.bedrag = q.value(2).toCurrency();
            i.bankreferentie = q.value(3).toString();
            i.tegenrekening = q.value(4).toString();
            i.tekst = q.value(5).toString();
            i.postreferentie = q.value(9).toString();
            if (!q.value(10).isNull())
                i.postbedrag = q.value(10).toCurrency();
            const Geboektdocument doc{q.value(6).toInt32(), q.value(7).toString(), q.value(8).toString()};
            auto plek = std::find(uit.documenten.begin(), uit.documenten.end(), doc);
            if (plek == uit.documenten.end())
                plek = uit.documenten.insert(uit.documenten.end(), doc);
            uit.voorraad.voegToe(i, int(plek - uit.documenten.begin()));
        }
    }
    return uit;
}

// Which stored document holds each line (-1: none), each stored line taken once: first line by
// line, then each entry not found so by the entry itself, whatever lines the other format gave
// it (a batch entry as one line, one line as a batch entry's transactions). A line whose entry is
// not there but whose reference a posted entry of another amount has is marked reissued
// (`gewijzigd`).
std::vector<int> Herken(Opgeslagen& o, const std::vector<Regelidentiteit>& ids, std::vector<Afschriftregel>* regels = nullptr)
{
    std::vector<int> doc(ids.size(), -1);
    for (std::size_t k = 0; k < ids.size(); ++k)
        doc[k] = o.voorraad.neem(ids[k]);
    // The lines of one entry: a batch entry's transactions by the entry they name, wherever the
    // list shows them; any other line is an entry of its own.
    std::vector<std::vector<std::size_t>> posten;
    std::map<std::tuple<QString, QString, int, std::int64_t, QString>, std::size_t> batchPost;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const Postidentiteit e = PostVan(ids[k]);
        if (!e.batch) {
            posten.push_back({k});
            continue;
        }
        const auto [it, nieuw] =
            batchPost.try_emplace({e.rekening, e.boekdatum, int(e.zijde), e.bedrag.raw(), e.referentie}, posten.size());
        if (nieuw)
            posten.emplace_back();
        posten[it->second].push_back(k);
    }
    for (const std::vector<std::size_t>& post : posten) {
        const Postidentiteit e = PostVan(ids[post.front()]);
        const bool open = std::any_of(post.begin(), post.end(), [&](std::size_t k) { return doc[k] < 0; });
        if (!open || e.referentie.isEmpty())
            continue;
        if (const int d = o.voorraad.neemPost(e); d >= 0) {
            for (const std::size_t k : post)
                if (doc[k] < 0)
                    doc[k] = d;
        } else if (regels) {
            int wie = -1;
            if (const Regelidentiteit* p = o.voorraad.gewijzigd(e, wie)) {
                const Geboektdocument& g = o.documenten[std::size_t(wie)];
                const Gewijzigderegel w{PostVan(*p).bedrag, g.dagboekKode, g.boekstukNr, g.boekjaar};
                for (const std::size_t k : post)
                    if (doc[k] < 0)
                        (*regels)[k].gewijzigd = w;
            }
        }
    }
    return doc;
}

} // namespace

QString Rekeningsleutel(const QString& rekening)
{
    const QString t = rekening.trimmed();
    if (common::IsIban(t)) {
        if (const auto oud = common::OudNummerVanIban(t))
            return *oud;
        return common::IbanZonderSpaties(t);
    }
    QString c = t;
    c.remove(u'.').remove(u' ');
    const QString zonder = StripVoorloopnullen(c);
    return zonder.isEmpty() ? c : zonder;
}

namespace {

Regelidentiteit IdentiteitMet(const Afschriftregel& r, const QString& rekeningsleutel)
{
    Regelidentiteit i;
    i.rekening = rekeningsleutel;
    i.boekdatum = r.boekdatum;
    i.zijde = r.zijde;
    i.bedrag = r.bedrag;
    i.bankreferentie = r.bankreferentie.trimmed().toUpper().left(ReferentieBreedte);
    i.tegenrekening = Rekeningsleutel(r.tegenrekening);
    i.tekst = Tekst(r.omschrijving[0]);
    i.postreferentie = r.postreferentie.trimmed().toUpper().left(ReferentieBreedte);
    i.postbedrag = r.postbedrag;
    return i;
}

// The identities of a statement's lines, the key of their own account worked out once.
class Identiteiten {
public:
    Regelidentiteit van(const Afschriftregel& r) { return IdentiteitMet(r, rekeningsleutel(r)); }
    // The key of the line's own account, as its identity holds it.
    const QString& rekeningsleutel(const Afschriftregel& r)
    {
        if (!gezien_ || r.rekening != rekening_) {
            rekening_ = r.rekening;
            sleutel_ = Rekeningsleutel(r.rekening);
            gezien_ = true;
        }
        return sleutel_;
    }

private:
    bool gezien_ = false;
    QString rekening_, sleutel_;
};

} // namespace

Regelidentiteit IdentiteitVan(const Afschriftregel& r) { return IdentiteitMet(r, Rekeningsleutel(r.rekening)); }

bool DezelfdeRegel(const Regelidentiteit& a, const Regelidentiteit& b)
{
    if (a.rekening != b.rekening || a.boekdatum != b.boekdatum || a.zijde != b.zijde || a.bedrag != b.bedrag)
        return false;
    if (!a.bankreferentie.isEmpty() && !b.bankreferentie.isEmpty())
        return ReferentieGelijk(a.bankreferentie, b.bankreferentie);
    // A text may have been cut short in one of the formats.
    const bool tekst = a.tekst.isEmpty() || b.tekst.isEmpty() || a.tekst.startsWith(b.tekst) || b.tekst.startsWith(a.tekst);
    return Past(a.tegenrekening, b.tegenrekening) && tekst;
}

bool ReferentieGelijk(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const qsizetype k = std::min(a.size(), b.size());
    return k == Mt940Referentiebreedte && QStringView(a).left(k) == QStringView(b).left(k);
}

Postidentiteit PostVan(const Regelidentiteit& i)
{
    const bool batch = !i.postreferentie.isEmpty() || !i.postbedrag.isZero();
    return {i.rekening, i.boekdatum, i.zijde, batch ? i.postbedrag : i.bedrag, batch ? i.postreferentie : i.bankreferentie,
            batch};
}

bool DezelfdePost(const Postidentiteit& a, const Postidentiteit& b)
{
    return a.rekening == b.rekening && a.boekdatum == b.boekdatum && a.zijde == b.zijde && a.bedrag == b.bedrag
           && !a.referentie.isEmpty() && !b.referentie.isEmpty() && ReferentieGelijk(a.referentie, b.referentie);
}

void NieuweRegels::slaOver(const Afschriftregel& r)
{
    if (r.batchregel == 0 || batchregels_.insert(r.batchregel).second)
        ++overgeslagen;
    overgeslagenNetto += r.netto();
}

NieuweRegels LaatGeboekteRegelsWeg(db::Database& d, std::vector<Afschriftregel> regels)
{
    NieuweRegels uit;
    // The same line in two statements of the file: each line of a statement matched with at
    // most one line of the statements before it. The lines' identities are made where they are
    // compared: here when the file holds more than one statement, below when the book holds
    // posted lines of their accounts and dates.
    std::vector<Regelidentiteit> ids;
    Identiteiten identiteiten;
    std::vector<bool> dubbel(regels.size(), false);
    const bool meerdere = std::any_of(regels.begin(), regels.end(),
                                      [&](const Afschriftregel& r) { return r.afschrift != regels.front().afschrift; });
    if (meerdere) {
        ids.reserve(regels.size());
        Voorraad eerder;
        std::vector<std::size_t> afschrift;
        auto sluit = [&] {
            for (std::size_t k : afschrift)
                if (!dubbel[k])
                    eerder.voegToe(ids[k], int(k));
            eerder.geefVrij();
            afschrift.clear();
        };
        QString huidig;
        for (std::size_t k = 0; k < regels.size(); ++k) {
            ids.push_back(identiteiten.van(regels[k]));
            if (k == 0 || regels[k].afschrift != huidig) {
                sluit();
                huidig = regels[k].afschrift;
            }
            dubbel[k] = eerder.neem(ids[k]) >= 0;
            afschrift.push_back(k);
        }
    }
    // The lines are kept in place (moved only past a line left out), their identities beside them.
    std::vector<Regelidentiteit> nieuw;
    nieuw.reserve(ids.size());
    std::size_t blijft = 0;
    for (std::size_t k = 0; k < regels.size(); ++k) {
        if (dubbel[k]) {
            ++uit.dubbel;
            continue;
        }
        if (meerdere)
            nieuw.push_back(std::move(ids[k]));
        if (blijft != k)
            regels[blijft] = std::move(regels[k]);
        ++blijft;
    }
    regels.erase(regels.begin() + std::ptrdiff_t(blijft), regels.end());
    Bereik bereik;
    for (const Afschriftregel& r : regels)
        bereik.neem(identiteiten.rekeningsleutel(r), r.boekdatum);
    Opgeslagen opgeslagen = LeesOpgeslagen(d, bereik);
    // No posted line of those accounts and dates: none of the lines is posted, nor reissued.
    if (opgeslagen.voorraad.leeg()) {
        uit.regels = std::move(regels);
        return uit;
    }
    if (!meerdere) {
        nieuw.reserve(regels.size());
        for (const Afschriftregel& r : regels)
            nieuw.push_back(identiteiten.van(r));
    }
    const std::vector<int> docs = Herken(opgeslagen, nieuw, &regels);
    std::vector<bool> gebruikt(opgeslagen.documenten.size(), false);
    blijft = 0;
    for (std::size_t k = 0; k < regels.size(); ++k) {
        if (const int doc = docs[k]; doc >= 0) {
            uit.slaOver(regels[k]);
            if (!gebruikt[std::size_t(doc)]) {
                gebruikt[std::size_t(doc)] = true;
                uit.documenten.push_back(opgeslagen.documenten[std::size_t(doc)]);
            }
            continue;
        }
        if (blijft != k)
            regels[blijft] = std::move(regels[k]);
        ++blijft;
    }
    regels.erase(regels.begin() + std::ptrdiff_t(blijft), regels.end());
    uit.regels = std::move(regels);
    return uit;
}

void LaatInAnderJaarGeboekteRegelsWeg(db::Database& ander, NieuweRegels& nieuw)
{
    std::vector<Regelidentiteit> ids;
    ids.reserve(nieuw.regels.size());
    Identiteiten identiteiten;
    for (const Afschriftregel& r : nieuw.regels)
        ids.push_back(identiteiten.van(r));
    Opgeslagen opgeslagen = LeesOpgeslagen(ander, ids, true);
    const std::vector<int> docs = Herken(opgeslagen, ids, &nieuw.regels);
    std::vector<Afschriftregel> blijven;
    blijven.reserve(nieuw.regels.size());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const int doc = docs[k];
        if (doc < 0) {
            blijven.push_back(std::move(nieuw.regels[k]));
            continue;
        }
        nieuw.slaOver(nieuw.regels[k]);
        const Geboektdocument& d = opgeslagen.documenten[std::size_t(doc)];
        if (std::find(nieuw.documenten.begin(), nieuw.documenten.end(), d) == nieuw.documenten.end())
            nieuw.documenten.push_back(d);
    }
    nieuw.regels = std::move(blijven);
}

namespace {

int EersteOpgeslagenRegel(db::Database& d, const std::vector<Afschriftregel>& regels, bool alleenEigenJaar)
{
    std::vector<Regelidentiteit> ids;
    ids.reserve(regels.size());
    Identiteiten identiteiten;
    for (const Afschriftregel& r : regels)
        ids.push_back(identiteiten.van(r));
    Opgeslagen opgeslagen = LeesOpgeslagen(d, ids, alleenEigenJaar);
    const std::vector<int> docs = Herken(opgeslagen, ids);
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (docs[k] >= 0)
            return int(k);
    return -1;
}

} // namespace

int EersteGeboekteRegel(db::Database& d, const std::vector<Afschriftregel>& regels)
{
    return EersteOpgeslagenRegel(d, regels, false);
}

int EersteInAnderJaarGeboekteRegel(db::Database& ander, const std::vector<Afschriftregel>& regels)
{
    return EersteOpgeslagenRegel(ander, regels, true);
}

void BewaarRegels(db::Database& d, const std::vector<Afschriftregel>& regels, int dagboekKode,
                  const QString& boekstukNr, const QString& boekjaar, const std::vector<EigenRegel>& eigen)
{
    Identiteiten identiteiten;
    for (std::size_t n = 0; n < regels.size(); ++n) {
        const Regelidentiteit i = identiteiten.van(regels[n]);
        const bool post = !i.postreferentie.isEmpty() || !i.postbedrag.isZero();
        const EigenRegel* e = n < eigen.size() && !eigen[n].eindeTotEinde.isEmpty() ? &eigen[n] : nullptr;
        d.execute(QStringLiteral("INSERT INTO Telebankregels (Rekening, Boekdatum, Zijde, Bedrag, Bankreferentie, "
                                 "Tegenrekening, Tekst, DagboekKode, BoekstukNr, Boekingsjaar, Postreferentie, Postbedrag, "
                                 "EindeTotEinde, Verrekend, Uitzoekrest) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {Value(i.rekening), Value(i.boekdatum), Value(ZijdeTekst(i.zijde)), Value(i.bedrag),
                   Value(i.bankreferentie), Value(i.tegenrekening), Value(i.tekst), Value(dagboekKode), Value(boekstukNr),
                   Value(boekjaar), post ? Value(i.postreferentie) : Value(), post ? Value(i.postbedrag) : Value(),
                   e ? Value(e->eindeTotEinde) : Value(), e ? Value(e->verrekend) : Value(),
                   e ? Value(e->uitzoekrest) : Value()});
    }
}

QString OvergeslagenMelding(int aantal, const QStringList& documenten)
{
    QString m = aantal == 1 ? QStringLiteral("1 regel van dit afschrift is al geboekt en is overgeslagen.")
                            : QStringLiteral("%1 regels van dit afschrift zijn al geboekt en zijn overgeslagen.").arg(aantal);
    if (documenten.size() == 1)
        m += (aantal == 1 ? QStringLiteral(" Hij staat in ") : QStringLiteral(" Ze staan in ")) + documenten.front() + u'.';
    else if (documenten.size() > 1)
        m += QStringLiteral(" Ze staan in ") + documenten.mid(0, documenten.size() - 1).join(QStringLiteral(", "))
             + QStringLiteral(" en ") + documenten.back() + u'.';
    return m;
}

QString DubbelMelding(int aantal)
{
    if (aantal == 1)
        return QStringLiteral("1 regel staat in twee afschriften van dit bestand en is één keer ingelezen.");
    return QStringLiteral("%1 regels staan in twee afschriften van dit bestand en zijn één keer ingelezen.").arg(aantal);
}

QString AlGeboektMelding(int regel)
{
    return QStringLiteral("Regel %1 van dit afschrift is al geboekt; er is niets geboekt.").arg(regel);
}

namespace {

QString GewijzigdeRegelTekst(const common::Session& s, const GewijzigdeRegelNaam& r)
{
    return QStringLiteral("regel %1 (%2): de boeking is nu %3, geboekt is %4 (%5)")
        .arg(r.regel)
        .arg(common::FormatBedrag(s, r.bedrag), common::FormatBedrag(s, r.post), common::FormatBedrag(s, r.geboekt), r.document);
}

QString GewijzigdeRegels(const common::Session& s, const std::vector<GewijzigdeRegelNaam>& regels)
{
    if (regels.size() == 1) {
        const GewijzigdeRegelNaam& r = regels.front();
        return QStringLiteral("Regel %1 van dit afschrift (%2) heeft het kenmerk van de bank van een boeking die al is "
                              "geboekt in %3, maar met een ander bedrag: de boeking is nu %4, geboekt is %5. De bank heeft "
                              "de boeking gewijzigd.")
            .arg(r.regel)
            .arg(common::FormatBedrag(s, r.bedrag), r.document, common::FormatBedrag(s, r.post),
                 common::FormatBedrag(s, r.geboekt));
    }
    QStringList l{QStringLiteral("%1 regels van dit afschrift hebben het kenmerk van de bank van een boeking die al is "
                                 "geboekt, maar met een ander bedrag; de bank heeft de boeking gewijzigd:")
                      .arg(regels.size())};
    constexpr std::size_t MaxGenoemd = 15;
    for (std::size_t i = 0; i < regels.size() && i < MaxGenoemd; ++i)
        l << GewijzigdeRegelTekst(s, regels[i]);
    if (regels.size() > MaxGenoemd)
        l << QStringLiteral("en nog %1 andere regels").arg(regels.size() - MaxGenoemd);
    return l.join(common::CrLf);
}

} // namespace

QString GewijzigdGelezenMelding(const common::Session& s, const std::vector<GewijzigdeRegelNaam>& regels)
{
    return GewijzigdeRegels(s, regels) + common::CrLf + common::CrLf
           + (regels.size() == 1 ? QStringLiteral("Deze regel wordt alleen geboekt als u dat bij het boeken bevestigt.")
                                 : QStringLiteral("Deze regels worden alleen geboekt als u dat bij het boeken bevestigt."));
}

QString GewijzigdBoekenVraag(const common::Session& s, const std::vector<GewijzigdeRegelNaam>& regels)
{
    return GewijzigdeRegels(s, regels) + common::CrLf + common::CrLf
           + (regels.size() == 1 ? QStringLiteral("Wilt u deze regel toch boeken?")
                                 : QStringLiteral("Wilt u deze regels toch boeken?"));
}

QString GewijzigdNietGeboektMelding(int regel)
{
    return QStringLiteral("Regel %1 van dit afschrift is door de bank gewijzigd ten opzichte van een regel die al is "
                          "geboekt; er is niets geboekt.")
        .arg(regel);
}

} // namespace tv::banking
