#include "banking/Bankkenmerken.h"

#include "banking/Telebanktekst.h"
#include "common/Bankrekening.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QHash>
#include <map>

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

bool Past(const QString& a, const QString& b) { return a.isEmpty() || b.isEmpty() || a == b; }

// Identities that may be taken once each.
class Voorraad {
public:
    void voegToe(const Regelidentiteit& i, int wie) { posten_[KernVan(i)].push_back({i, wie, false}); }
    // The first of them not yet taken that is the same line; -1 when there is none.
    int neem(const Regelidentiteit& i)
    {
        const auto it = posten_.find(KernVan(i));
        if (it == posten_.end())
            return -1;
        for (Post& p : it->second)
            if (!p.genomen && DezelfdeRegel(p.id, i)) {
                p.genomen = true;
                return p.wie;
            }
        return -1;
    }
    void geefVrij()
    {
        for (auto& [k, l] : posten_)
            for (Post& p : l)
                p.genomen = false;
    }

private:
    struct Post {
        Regelidentiteit id;
        int wie;
        bool genomen;
    };
    std::map<Kern, std::vector<Post>> posten_;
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
Opgeslagen LeesOpgeslagen(db::Database& d, const std::vector<Regelidentiteit>& ids, bool alleenEigenJaar = false)
{
    std::map<QString, std::pair<QString, QString>> bereik;
    for (const Regelidentiteit& i : ids) {
        auto [it, nieuw] = bereik.try_emplace(i.rekening, i.boekdatum, i.boekdatum);
        if (!nieuw) {
            it->second.first = std::min(it->second.first, i.boekdatum);
            it->second.second = std::max(it->second.second, i.boekdatum);
        }
    }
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
    const QString sql = QStringLiteral(
                            "SELECT t.Boekdatum, t.Zijde, t.Bedrag, t.Bankreferentie, t.Tegenrekening, t.Tekst, "
                            "t.DagboekKode, t.BoekstukNr, t.Boekingsjaar FROM Telebankregels t "
                            "WHERE t.Rekening = ?4 AND t.Boekdatum BETWEEN ?1 AND ?2 AND ")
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
            const Geboektdocument doc{q.value(6).toInt32(), q.value(7).toString(), q.value(8).toString()};
            auto plek = std::find(uit.documenten.begin(), uit.documenten.end(), doc);
            if (plek == uit.documenten.end())
                plek = uit.documenten.insert(uit.documenten.end(), doc);
            uit.voorraad.voegToe(i, int(plek - uit.documenten.begin()));
        }
    }
    return uit;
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
    return i;
}

// The identities of a statement's lines, the key of their own account worked out once.
class Identiteiten {
public:
    Regelidentiteit van(const Afschriftregel& r)
    {
        if (!gezien_ || r.rekening != rekening_) {
            rekening_ = r.rekening;
            sleutel_ = Rekeningsleutel(r.rekening);
            gezien_ = true;
        }
        return IdentiteitMet(r, sleutel_);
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
        return a.bankreferentie == b.bankreferentie;
    // A text may have been cut short in one of the formats.
    const bool tekst = a.tekst.isEmpty() || b.tekst.isEmpty() || a.tekst.startsWith(b.tekst) || b.tekst.startsWith(a.tekst);
    return Past(a.tegenrekening, b.tegenrekening) && tekst;
}

NieuweRegels LaatGeboekteRegelsWeg(db::Database& d, std::vector<Afschriftregel> regels)
{
    NieuweRegels uit;
    // The same line in two statements of the file: each line of a statement matched with at
    // most one line of the statements before it.
    std::vector<Regelidentiteit> ids;
    ids.reserve(regels.size());
    Identiteiten identiteiten;
    std::vector<bool> dubbel(regels.size(), false);
    {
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
    std::vector<Regelidentiteit> nieuw;
    for (std::size_t k = 0; k < regels.size(); ++k)
        if (!dubbel[k])
            nieuw.push_back(ids[k]);
    Opgeslagen opgeslagen = LeesOpgeslagen(d, nieuw);
    std::vector<bool> gebruikt(opgeslagen.documenten.size(), false);
    uit.regels.reserve(regels.size());
    for (std::size_t k = 0; k < regels.size(); ++k) {
        if (dubbel[k]) {
            ++uit.dubbel;
            continue;
        }
        if (const int doc = opgeslagen.voorraad.neem(ids[k]); doc >= 0) {
            ++uit.overgeslagen;
            uit.overgeslagenNetto += regels[k].netto();
            if (!gebruikt[std::size_t(doc)]) {
                gebruikt[std::size_t(doc)] = true;
                uit.documenten.push_back(opgeslagen.documenten[std::size_t(doc)]);
            }
            continue;
        }
        uit.regels.push_back(std::move(regels[k]));
    }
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
    std::vector<Afschriftregel> blijven;
    blijven.reserve(nieuw.regels.size());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const int doc = opgeslagen.voorraad.neem(ids[k]);
        if (doc < 0) {
            blijven.push_back(std::move(nieuw.regels[k]));
            continue;
        }
        ++nieuw.overgeslagen;
        nieuw.overgeslagenNetto += nieuw.regels[k].netto();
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
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (opgeslagen.voorraad.neem(ids[k]) >= 0)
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
                  const QString& boekstukNr, const QString& boekjaar)
{
    Identiteiten identiteiten;
    for (const Afschriftregel& r : regels) {
        const Regelidentiteit i = identiteiten.van(r);
        d.execute(QStringLiteral("INSERT INTO Telebankregels (Rekening, Boekdatum, Zijde, Bedrag, Bankreferentie, "
                                 "Tegenrekening, Tekst, DagboekKode, BoekstukNr, Boekingsjaar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {Value(i.rekening), Value(i.boekdatum), Value(ZijdeTekst(i.zijde)), Value(i.bedrag),
                   Value(i.bankreferentie), Value(i.tegenrekening), Value(i.tekst), Value(dagboekKode), Value(boekstukNr),
                   Value(boekjaar)});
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

} // namespace tv::banking
