#include "entry/JournaliseringStaat.h"

#include "common/Bedrag.h"
#include "common/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace tv::entry {

using namespace tv::common;

namespace {

Currency afgerond(const Session& s, const QString& tekst)
{
    // An empty field counts as zero; the amount formatter rounds to cents.
    return LeesBedrag(s, FormatBedrag(s, tekst)).value_or(Currency());
}

} // namespace

long long LeidendGetal(const QString& tekst)
{
    const QString t = tekst.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i).isDigit() && i < 18)
        ++i;
    return i == 0 ? 0 : t.left(i).toLongLong();
}

bool IsRegelCompleet(const Session& s, const RegelVeldenStaat& r)
{
    if (r.rekening.trimmed().isEmpty() || LeidendGetal(r.rekening) == 0)
        return false;
    if (r.omschrijving.trimmed().isEmpty())
        return false;
    if (r.bedrag.trimmed().isEmpty())
        return false;
    const QString dc = r.dc.trimmed().toUpper();
    if (dc != QLatin1String("D") && dc != QLatin1String("C"))
        return false;
    if (r.btwOptie) {
        const bool richting = r.teVorderen || r.teBetalen;
        if (FormatBedrag(s, r.btwBedrag) != FormatBedrag(s, QStringLiteral("0")) && (!r.btwKodeGekozen || !richting))
            return false;
        if (r.btwBedragActief && r.btwBedrag.trimmed().isEmpty())
            return false;
        if (richting && !r.btwKodeGekozen)
            return false;
        if (afgerond(s, r.btwBedrag) > afgerond(s, r.bedrag))
            return false;
    }
    if (r.kostenplaatsActief && !r.kostenplaatsGekozen)
        return false;
    if (afgerond(s, r.bedrag) < r.geboektSubAdmin)
        return false;
    return true;
}

std::optional<KopFout> ControleerKopgegevens(const QString& dagboek, const QString& boekstukNr,
                                             const QString& datum, const QString& periode)
{
    if (dagboek.isEmpty())
        return KopFout{0, QStringLiteral("U heeft nog geen dagboek gekozen. Kies eerst een dagboek.")};
    if (boekstukNr.isEmpty())
        return KopFout{1, QStringLiteral("Er is nog geen boekstuknr. ingegeven.")};
    if (datum.isEmpty())
        return KopFout{2, QStringLiteral("Er is nog geen boekdatum ingegeven.")};
    if (periode.isEmpty())
        return KopFout{3, QStringLiteral("Er is nog geen boekingsperiode ingegeven.")};
    return std::nullopt;
}

namespace {

DagboekGegevens leesDagboekRij(db::Query& q)
{
    DagboekGegevens d;
    d.DagboekKode = q.value(QStringLiteral("DagboekKode")).toInt32();
    d.Omschrijving = q.value(QStringLiteral("Omschrijving")).toString();
    d.GrootboekReknr = q.value(QStringLiteral("GrootboekReknr")).toString();
    d.BoekstukNr = q.value(QStringLiteral("BoekstukNr")).toString();
    d.Periodenummer = q.value(QStringLiteral("Periodenummer")).toString();
    d.SaldoControle = q.value(QStringLiteral("SaldoControle")).toBool();
    return d;
}

const QString DagboekVelden =
    QStringLiteral("SELECT DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr, Periodenummer, SaldoControle FROM Dagboek");

} // namespace

std::optional<DagboekGegevens> LeesDagboek(Session& s, int dagboekKode)
{
    auto q = s.database().query(DagboekVelden + QStringLiteral(" WHERE DagboekKode = ?"), {db::Value(dagboekKode)});
    if (!q.next())
        return std::nullopt;
    return leesDagboekRij(q);
}

std::vector<DagboekGegevens> LeesDagboeken(Session& s)
{
    std::vector<DagboekGegevens> out;
    auto q = s.database().query(DagboekVelden + QStringLiteral(" ORDER BY DagboekKode"));
    while (q.next())
        out.push_back(leesDagboekRij(q));
    return out;
}

bool InDagboekLijst(const QString& omschrijving)
{
    const QString begin = omschrijving.left(3).toLower();
    return begin != QLatin1String("ink") && begin != QLatin1String("ver");
}

bool IsMemoriaal(const QString& omschrijving)
{
    return omschrijving.contains(QLatin1String("memoriaal"), Qt::CaseInsensitive);
}

std::optional<RekeningGegevens> LeesRekening(Session& s, const QString& grootboekReknr)
{
    if (grootboekReknr.isEmpty())
        return std::nullopt;
    auto q = s.database().query(
        QStringLiteral("SELECT GrootboekReknr, Omschrijving, BoekingsTeken, Kostenplaats, BTWRekening, BTWKODE, "
                       "BTWTeVorderen, BTWVoorheffing, SubAdmin, SubAdminLeden, SubadminPlus FROM RekeningSchema "
                       "WHERE GrootboekReknr = ?"),
        {db::Value(grootboekReknr)});
    if (!q.next())
        return std::nullopt;
    RekeningGegevens r;
    int i = 0;
    r.GrootboekReknr = q.value(i++).toString();
    r.Omschrijving = q.value(i++).toString();
    r.BoekingsTeken = q.value(i++).toString();
    r.Kostenplaats = q.value(i++).toBool();
    r.BTWRekening = q.value(i++).toBool();
    const db::Value kode = q.value(i++);
    r.BTWKODE = kode.isNull() ? -1 : kode.toInt32();
    r.BTWTeVorderen = q.value(i++).toBool();
    r.BTWVoorheffing = q.value(i++).toBool();
    r.SubAdmin = q.value(i++).toBool();
    r.SubAdminLeden = q.value(i++).toBool();
    r.SubadminPlus = q.value(i++).toBool();
    return r;
}

bool HeeftKostenplaats(Session& s, const QString& grootboekReknr)
{
    const auto r = LeesRekening(s, grootboekReknr);
    return r && r->Kostenplaats;
}

bool IsBtwRekening(Session& s, const QString& grootboekReknr)
{
    if (!s.BTWOptie)
        return false;
    const auto r = LeesRekening(s, grootboekReknr);
    return r && r->BTWRekening;
}

std::vector<RekeningItem> RekeningLijst(Session& s, bool perNummer)
{
    std::vector<RekeningItem> out;
    auto q = s.database().query(perNummer
                                    ? QStringLiteral("SELECT GrootboekReknr, Omschrijving FROM RekeningSchema ORDER BY GrootboekReknr")
                                    : QStringLiteral("SELECT GrootboekReknr, Omschrijving FROM RekeningSchema "
                                                     "ORDER BY Omschrijving COLLATE NOCASE, GrootboekReknr"));
    while (q.next()) {
        const QString nr = q.value(0).toString();
        if (nr.contains(u'*'))
            continue;
        const QString oms = q.value(1).toString();
        RekeningItem it;
        it.tekst = (perNummer ? nr + QStringLiteral(" - ") + oms : oms + QStringLiteral(" - ") + nr).trimmed();
        it.nummer = nr.toLongLong();
        out.push_back(it);
    }
    return out;
}

int EersteTreffer(const std::vector<QString>& lijst, const QString& tekst, bool zonderHoofdletters)
{
    if (tekst.isEmpty())
        return -1;
    for (int i = 0; i < int(lijst.size()); ++i)
        if (lijst[i].startsWith(tekst, zonderHoofdletters ? Qt::CaseInsensitive : Qt::CaseSensitive))
            return i;
    return -1;
}

QString BtwKodeTekst(const QString& percentage, bool exclusief)
{
    bool ok = false;
    QString p = percentage;
    const double waarde = p.replace(u',', u'.').toDouble(&ok);
    QString suffix = exclusief ? QStringLiteral(" - excl.") : QStringLiteral(" - incl.");
    if (ok && waarde == 0.0)
        suffix = QStringLiteral(" - n.v.t.");
    return (percentage + QStringLiteral("%") + suffix).trimmed();
}

BtwKodeLijst LeesBtwKodes(Session& s)
{
    BtwKodeLijst l;
    auto q = s.database().query(QStringLiteral(
        "SELECT BTWKODE, BTWPercentage, InEx, GrootboekreknrInkoop, GrootboekreknrVerkoop FROM BTWKodering ORDER BY BTWKODE"));
    bool rijen = false;
    bool code5 = false;
    while (q.next()) {
        rijen = true;
        const int kode = q.value(0).toInt32();
        const QString pct = q.value(1).toString();
        QString p = pct;
        const double waarde = p.replace(u',', u'.').toDouble();
        const QString inkoop = q.value(3).toString();
        const QString verkoop = q.value(4).toString();
        if (kode == 5) {
            code5 = true;
            l.StandaardBtwRekInkoop = inkoop;
            l.StandaardBtwRekVerkoop = verkoop;
        }
        if (l.incompleet)
            continue;
        if (waarde != 0.0 && (inkoop.trimmed().toLongLong() == 0 || verkoop.trimmed().toLongLong() == 0)) {
            l.incompleet = true;
            continue;
        }
        l.codes.emplace_back(BtwKodeTekst(pct, q.value(2).toBool()), kode);
    }
    if (rijen && !code5)
        l.incompleet = true;
    return l;
}

QString VindRekenmachine()
{
    for (const char* naam : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc"}) {
        const QString pad = QStandardPaths::findExecutable(QLatin1String(naam));
        if (!pad.isEmpty())
            return pad;
    }
    return {};
}

namespace {
RekenmachineStarter& starter()
{
    static RekenmachineStarter st = [](const QString& programma) {
        return !programma.isEmpty() && QProcess::startDetached(programma, {});
    };
    return st;
}
} // namespace

RekenmachineStarter ZetRekenmachineStarter(RekenmachineStarter nieuw)
{
    RekenmachineStarter oud = std::move(starter());
    starter() = std::move(nieuw);
    return oud;
}

bool StartRekenmachine()
{
    return starter()(VindRekenmachine());
}

} // namespace tv::entry
