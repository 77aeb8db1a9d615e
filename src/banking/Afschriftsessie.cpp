#include "banking/Afschriftsessie.h"

#include "banking/Bankkenmerken.h"
#include "banking/Buurjaren.h"
#include "banking/Telebanking.h"
#include "common/Aanwezigheid.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "relations/SepaExport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <algorithm>
#include <unordered_map>

namespace tv::banking {

using common::Weigering;

namespace {

// The names of a list, the first ten of a longer one and how many more there are.
QString Opsomming(const QStringList& l)
{
    constexpr int Genoemd = 10;
    if (l.size() <= 1)
        return l.value(0);
    if (l.size() > Genoemd + 1)
        return l.mid(0, Genoemd).join(QStringLiteral(", "))
               + QStringLiteral(" en nog %1 andere").arg(QLocale(QLocale::Dutch).toString(l.size() - Genoemd));
    return l.mid(0, l.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" en ") + l.back();
}

// How long the read waits for a year beside the open one that another program holds under a
// write lock: a commit takes milliseconds, so a lock held longer is a long task (a year-end, a
// restore, a compaction), which the read does not wait out; the year is named instead.
constexpr int BuurjaarWachttijdMs = 1000;

struct Buurjaarlezing {
    QStringList onleesbaar; // the years whose database could not be read
    QStringList bezet;      // the refusals of the years in use elsewhere, each with who
};

// The lines that the years beside the open one booked stay out too: a download reaching back
// across the new year, a late statement read in the year reopened. A year whose database
// cannot be read (or is held by another program's write longer than BuurjaarWachttijdMs) is
// named: what it booked may come again. So is a year that is in use elsewhere where this
// program cannot share it: it is not read (what a read would see there need not be whole).
Buurjaarlezing LaatBuurjarenWeg(common::Session& s, NieuweRegels& nieuw)
{
    Buurjaarlezing uit;
    QStringList& onleesbaar = uit.onleesbaar;
    const int jaar = s.HuidigBoekjaar.toInt();
    if (nieuw.regels.empty() || jaar == 0)
        return uit;
    for (const int ander : {jaar - 1, jaar + 1}) {
        const QString bestand = BuurjaarDatabase(s, ander);
        if (bestand.isEmpty())
            continue;
        const common::Jaarbezoek bezoek = common::BezoekJaar(s, QFileInfo(bestand).absolutePath());
        if (!bezoek.toegestaan) {
            uit.bezet << common::AnderJaarBezetTekst(
                QString::number(ander), QStringLiteral("regels van dit afschrift die daar al zijn geboekt, zijn niet herkend."),
                bezoek);
            continue;
        }
        try {
            auto d = db::Database::open(bestand, db::Database::Mode::ReadOnly, BuurjaarWachttijdMs);
            if (!d->hasTable(QStringLiteral("Telebankregels")))
                continue;
            db::ReadTransaction lezen(*d);
            LaatInAnderJaarGeboekteRegelsWeg(*d, nieuw);
        } catch (const db::DbError&) {
            onleesbaar << QString::number(ander);
        }
    }
    return uit;
}

// The booking dates of the lines that lie outside the open year, first and last ("yyyymmdd");
// how many there are.
struct BuitenJaar {
    int aantal = 0;
    QString eerste, laatste;
};
BuitenJaar RegelsBuitenJaar(const std::vector<Afschriftregel>& regels, const QString& jaar)
{
    BuitenJaar b;
    const QString j = jaar.trimmed();
    if (j.size() != 4)
        return b;
    for (const Afschriftregel& r : regels) {
        if (r.boekdatum.size() != 8 || QStringView(r.boekdatum).left(4) == j)
            continue;
        ++b.aantal;
        if (b.eerste.isEmpty() || r.boekdatum < b.eerste)
            b.eerste = r.boekdatum;
        if (r.boekdatum > b.laatste)
            b.laatste = r.boekdatum;
    }
    return b;
}

} // namespace

void LeesEigenBatches(db::Database& d, std::vector<Afschriftregel>& regels)
{
    if (std::none_of(regels.begin(), regels.end(), [](const Afschriftregel& r) { return !r.batch.trimmed().isEmpty(); }))
        return;
    std::vector<Afschriftregel> uit;
    uit.reserve(regels.size());
    int plek = 0;
    for (Afschriftregel& r : regels) {
        ++plek;
        const auto posten = r.batch.trimmed().isEmpty() || r.deelVanPost() ? std::vector<relations::SepaBatchpost>{}
                                                                            : relations::LeesSepaBatch(d, r.batch);
        Currency som;
        bool past = !posten.empty();
        for (const relations::SepaBatchpost& p : posten) {
            som += p.bedrag;
            past = past && p.zijde == ZijdeTekst(r.zijde);
        }
        if (!past || som != r.bedrag) {
            uit.push_back(std::move(r));
            continue;
        }
        for (const relations::SepaBatchpost& p : posten) {
            Afschriftregel t = r;
            t.bedrag = p.bedrag;
            t.tegenrekening = common::IbanZonderSpaties(p.iban);
            t.naam = p.naam;
            t.eindeTotEinde = p.eindeTotEinde;
            t.referentie.clear();
            t.omschrijving = {p.omschrijving, p.naam, p.eindeTotEinde};
            t.bankreferentie.clear();
            t.postreferentie = r.bankreferentie;
            t.postbedrag = r.bedrag;
            t.batchregel = plek;
            uit.push_back(std::move(t));
        }
    }
    regels = std::move(uit);
}

QString BuitenBoekjaarMelding(int aantal, const QString& boekjaar, const QString& eerste, const QString& laatste)
{
    const QString datums = eerste == laatste ? common::FormatDatum(eerste)
                                             : common::FormatDatum(eerste) + QStringLiteral(" tot en met ")
                                                   + common::FormatDatum(laatste);
    if (aantal == 1)
        return QStringLiteral("1 regel van dit afschrift heeft een boekdatum buiten het boekjaar %1 (%2); hij wordt in "
                              "dit boekjaar geboekt, tenzij u hem uit de lijst verwijdert.")
            .arg(boekjaar, datums);
    return QStringLiteral("%1 regels van dit afschrift hebben een boekdatum buiten het boekjaar %2 (%3); ze worden in "
                          "dit boekjaar geboekt, tenzij u ze uit de lijst verwijdert.")
        .arg(QString::number(aantal), boekjaar, datums);
}

QString OnleesbaarBuurjaarMelding(const QStringList& jaren)
{
    return (jaren.size() == 1 ? QStringLiteral("Het boekjaar %1 kon niet worden gelezen").arg(jaren.front())
                              : QStringLiteral("De boekjaren %1 konden niet worden gelezen").arg(Opsomming(jaren)))
           + QStringLiteral("; regels van dit afschrift die daar al zijn geboekt, zijn niet herkend.");
}

QString DocumentNaam(common::Session& s, const Geboektdocument& d)
{
    const auto dagboek = tabellen::LeesDagboek(s.database(), d.dagboekKode);
    QString t = QStringLiteral("boekstuk %1 van dagboek %2")
                    .arg(d.boekstukNr.trimmed(), dagboek ? dagboek->Omschrijving.trimmed() : QString::number(d.dagboekKode));
    if (!d.boekjaar.isEmpty() && d.boekjaar != s.HuidigBoekjaar)
        t += QStringLiteral(" (%1)").arg(d.boekjaar);
    return t;
}

QString AndereRekeningenMelding(const QStringList& rekeningen)
{
    return (rekeningen.size() == 1 ? QStringLiteral("Dit bestand bevat ook afschriften van rekening ")
                                   : QStringLiteral("Dit bestand bevat ook afschriften van de rekeningen "))
           + Opsomming(rekeningen) + QStringLiteral("; die zijn niet ingelezen.");
}

QString AndereValutaMelding(const QStringList& afschriften)
{
    return (afschriften.size() == 1 ? QStringLiteral("Afschrift ") : QStringLiteral("De afschriften "))
           + Opsomming(afschriften)
           + (afschriften.size() == 1 ? QStringLiteral(" van deze rekening staat niet in euro en is niet ingelezen.")
                                      : QStringLiteral(" van deze rekening staan niet in euro en zijn niet ingelezen."));
}

QString OngeldigeRekeningMelding(const QString& rekening)
{
    return QStringLiteral("Het rekeningnummer %1 van dit afschrift is geen geldig rekeningnummer. Controleer of het "
                          "bestand van uw bank komt.")
        .arg(rekening);
}

QString GeenEigenAfschriftMelding(const QStringList& rekeningen)
{
    return OnjuisteRekeningMelding() + common::CrLf + common::CrLf
           + (rekeningen.size() == 1 ? QStringLiteral("Het bestand bevat afschriften van rekening ")
                                     : QStringLiteral("Het bestand bevat afschriften van de rekeningen "))
           + Opsomming(rekeningen) + u'.';
}

Leesuitkomst Afschriftsessie::lees(const Leesopdracht& o, const Leesvoortgang& voortgang)
{
    wis();
    Leesuitkomst u;
    const Telebankbestand b = LeesTelebankbestand(o.pad);
    if (!b.fout.isEmpty()) {
        u.status = b.weigering ? Leesuitkomst::Status::Geweigerd : Leesuitkomst::Status::Mislukt;
        u.reden = b.fout;
        u.bestaatNiet = b.bestaatNiet;
        return u;
    }
    Inleesresultaat r = LeesTelebankgegevens(o.formaat, b.inhoud, o.eigenRekening, o.filter, voortgang);
    if (r.rekeningGeweigerd) {
        u.status = Leesuitkomst::Status::Rekening;
        u.reden = r.rekeningen.isEmpty() ? OnjuisteRekeningMelding() : GeenEigenAfschriftMelding(r.rekeningen);
        return u;
    }
    if (!r.fout.isEmpty()) {
        u.status = Leesuitkomst::Status::Mislukt;
        u.reden = r.fout;
        return u;
    }
    u.begindatum = r.begindatum;
    u.einddatum = r.einddatum;
    beginsaldo_ = r.beginsaldo;
    eindsaldo_ = r.eindsaldo;
    u.afschriftsaldo = AfschriftsaldoTekst(s_, r.beginsaldo, r.eindsaldo);

    // Each line once: what a posting already booked, and a line that another statement of the
    // file holds too, stay out. The postings are read in one read transaction.
    NieuweRegels nieuw;
    {
        db::ReadTransaction lezen(s_.database());
        LeesEigenBatches(s_.database(), r.regels);
        nieuw = LaatGeboekteRegelsWeg(s_.database(), std::move(r.regels));
    }
    const Buurjaarlezing buren = LaatBuurjarenWeg(s_, nieuw);
    regels_ = std::move(nieuw.regels);
    for (Afschriftregel& t : regels_)
        t.id = volgendId_++;
    lijnenGewijzigd();
    overgeslagen_ = nieuw.overgeslagen;

    const int info = ui::vbInformation;
    if (nieuw.overgeslagen > 0) {
        QStringList docs;
        for (const Geboektdocument& d : nieuw.documenten)
            docs << DocumentNaam(s_, d);
        u.meldingen.push_back(Weigering{OvergeslagenMelding(nieuw.overgeslagen, docs), info});
    }
    if (const BuitenJaar b = RegelsBuitenJaar(regels_, s_.HuidigBoekjaar); b.aantal > 0)
        u.meldingen.push_back(
            Weigering{BuitenBoekjaarMelding(b.aantal, s_.HuidigBoekjaar.trimmed(), b.eerste, b.laatste), ui::vbExclamation});
    if (!buren.onleesbaar.isEmpty())
        u.meldingen.push_back(Weigering{OnleesbaarBuurjaarMelding(buren.onleesbaar), ui::vbExclamation});
    for (const QString& m : buren.bezet)
        u.meldingen.push_back(Weigering{m, ui::vbExclamation});
    if (nieuw.dubbel > 0)
        u.meldingen.push_back(Weigering{DubbelMelding(nieuw.dubbel), info});
    if (const auto gewijzigd = gewijzigdeRegels(); !gewijzigd.empty())
        u.meldingen.push_back(Weigering{GewijzigdGelezenMelding(s_, gewijzigd), ui::vbExclamation});
    if (!r.andereRekeningen.isEmpty())
        u.meldingen.push_back(Weigering{AndereRekeningenMelding(r.andereRekeningen), info});
    if (!r.andereValuta.isEmpty())
        u.meldingen.push_back(Weigering{AndereValutaMelding(r.andereValuta), ui::vbExclamation});
    if (!r.ongeldigeRekening.isEmpty())
        u.meldingen.push_back(Weigering{OngeldigeRekeningMelding(r.ongeldigeRekening), ui::vbExclamation});
    if (regels_.empty() && nieuw.overgeslagen == 0 && nieuw.dubbel == 0 && r.andereValuta.isEmpty())
        u.meldingen.push_back(Weigering{GeenGegevensMelding(BankNaam(o.formaat)), info});
    // Each statement's balances: its closing one is its opening one with every line it holds
    // (the ones left out as posted too), and the first one's opening one follows on the journal's.
    if (const QString m = AfschriftsaldoMelding(s_, r.afschriften, o.dagboeksaldo, nieuw.overgeslagenNetto); !m.isEmpty())
        u.meldingen.push_back(Weigering{m, ui::vbExclamation});
    return u;
}

Koppeluitkomst Afschriftsessie::koppel(const KoppelRekeningen& rekeningen, bool skg, const Pomp& pomp)
{
    DatabaseKoppelZoeker zoeker(s_.database());
    const std::function<void()> eindLezen = [&zoeker] { zoeker.sluitLeesbereik(); };
    Koppeluitkomst u = KoppelTelebankregels(regels_, zoeker, rekeningen, skg, [&](int waarde) {
        if (pomp)
            pomp(waarde, eindLezen);
    });
    zoeker.sluitLeesbereik();
    gekoppeld_ = true;
    return u;
}

Telebankboeking Afschriftsessie::boek(const QString& periode, const QString& datum, const QString& boekstukNr,
                                      int dagboekKode, bool gewijzigdBevestigd)
{
    Boekingsinvoer in{periode, datum, boekstukNr, dagboekKode, regels_, gewijzigdBevestigd};
    Telebankboeking r = BoekTelebankregels(s_, in);
    if (r.status != Telebankboeking::Status::Geboekt)
        return r;
    geboekt_ = true;
    for (const int rij : r.nietVerrekend)
        regels_[std::size_t(rij)].nietVerrekend = true;
    return r;
}

std::vector<GewijzigdeRegelNaam> Afschriftsessie::gewijzigdeRegels() const
{
    std::vector<GewijzigdeRegelNaam> uit;
    for (std::size_t i = 0; i < regels_.size(); ++i) {
        const Afschriftregel& r = regels_[i];
        if (!r.gewijzigd)
            continue;
        // A transaction of a batch entry is compared by the entry's amount, as the entry posted.
        const Geboektdocument doc{r.gewijzigd->dagboekKode, r.gewijzigd->boekstukNr, r.gewijzigd->boekjaar};
        uit.push_back({int(i) + 1, r.bedrag, r.deelVanPost() ? r.postbedrag : r.bedrag, r.gewijzigd->bedrag,
                       DocumentNaam(s_, doc)});
    }
    return uit;
}

const std::unordered_map<std::int64_t, std::size_t>& Afschriftsessie::plek()
{
    if (!plekGeldig_) {
        plek_.clear();
        plek_.reserve(regels_.size());
        for (std::size_t i = 0; i < regels_.size(); ++i)
            plek_.emplace(regels_[i].id, i);
        plekGeldig_ = true;
    }
    return plek_;
}

Afschriftregel* Afschriftsessie::regel(std::int64_t id)
{
    const auto it = plek().find(id);
    return it == plek_.end() ? nullptr : &regels_[it->second];
}

void Afschriftsessie::verwijder(std::int64_t id)
{
    regels_.erase(std::remove_if(regels_.begin(), regels_.end(), [&](const Afschriftregel& r) { return r.id == id; }),
                  regels_.end());
    lijnenGewijzigd();
}

void Afschriftsessie::zetVolgorde(const std::vector<std::int64_t>& ids)
{
    // One pass: the lines named, in the order named, then the others in their order.
    const auto& plaats = plek();
    std::vector<Afschriftregel> nieuw;
    nieuw.reserve(regels_.size());
    std::vector<bool> genomen(regels_.size(), false);
    for (const std::int64_t id : ids)
        if (const auto it = plaats.find(id); it != plaats.end() && !genomen[it->second]) {
            genomen[it->second] = true;
            nieuw.push_back(std::move(regels_[it->second]));
        }
    for (std::size_t i = 0; i < regels_.size(); ++i)
        if (!genomen[i])
            nieuw.push_back(std::move(regels_[i]));
    regels_ = std::move(nieuw);
    lijnenGewijzigd();
}

void Afschriftsessie::zetRegels(std::vector<Afschriftregel> regels, bool gekoppeld)
{
    wis();
    regels_ = std::move(regels);
    for (Afschriftregel& t : regels_)
        t.id = volgendId_++;
    lijnenGewijzigd();
    gekoppeld_ = gekoppeld;
}

void Afschriftsessie::wis()
{
    regels_.clear();
    lijnenGewijzigd();
    gekoppeld_ = false;
    geboekt_ = false;
    beginsaldo_.reset();
    eindsaldo_.reset();
    overgeslagen_ = 0;
}

} // namespace tv::banking
