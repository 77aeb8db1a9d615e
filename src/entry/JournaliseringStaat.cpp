#include "entry/JournaliseringStaat.h"

#include "common/Bedrag.h"
#include "common/Session.h"
#include "ledger/BTWKoderingTabel.h"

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

bool InDagboekLijst(const QString& omschrijving)
{
    const QString begin = omschrijving.left(3).toLower();
    return begin != QLatin1String("ink") && begin != QLatin1String("ver");
}

bool IsMemoriaal(const QString& omschrijving)
{
    return omschrijving.contains(QLatin1String("memoriaal"), Qt::CaseInsensitive);
}

std::optional<ledger::RekeningRij> LeesRegelRekening(Session& s, const QString& grootboekReknr)
{
    auto r = ledger::LeesRekening(s.database(), grootboekReknr);
    if (r)
        r->vereis({"GrootboekReknr", "Omschrijving", "BoekingsTeken", "Kostenplaats", "BTWRekening", "BTWKODE",
                   "BTWTeVorderen", "BTWVoorheffing", "SubAdmin", "SubAdminLeden", "SubadminPlus"});
    return r;
}

bool HeeftKostenplaats(Session& s, const QString& grootboekReknr)
{
    const auto r = LeesRegelRekening(s, grootboekReknr);
    return r && r->Kostenplaats;
}

bool IsBtwRekening(Session& s, const QString& grootboekReknr)
{
    if (!s.BTWOptie)
        return false;
    const auto r = LeesRegelRekening(s, grootboekReknr);
    return r && r->BTWRekening;
}

std::vector<RekeningItem> RekeningLijst(Session& s, bool perNummer)
{
    std::vector<RekeningItem> out;
    const auto volgorde = perNummer ? ledger::RekeningVolgorde::Nummer : ledger::RekeningVolgorde::Omschrijving;
    for (const ledger::RekeningRij& r : ledger::LeesRekeningen(s.database(), volgorde, ledger::Subtotaalregels::Zonder)) {
        const QString& nr = r.GrootboekReknr;
        const QString& oms = r.Omschrijving;
        RekeningItem it;
        it.tekst = (perNummer ? nr + QStringLiteral(" - ") + oms : oms + QStringLiteral(" - ") + nr).trimmed();
        it.nummer = nr.toLongLong();
        out.push_back(it);
    }
    return out;
}

QString BoekregelBtwKodeTekst(const QString& percentage, bool exclusief)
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
    const std::vector<ledger::BTWCodering> codes = ledger::LeesBTWCoderingen(s.database());
    const bool rijen = !codes.empty();
    bool code5 = false;
    for (const ledger::BTWCodering& c : codes) {
        const int kode = c.BTWKODE;
        const QString& pct = c.BTWPercentage;
        QString p = pct;
        const double waarde = p.replace(u',', u'.').toDouble();
        const QString& inkoop = c.GrootboekreknrInkoop;
        const QString& verkoop = c.GrootboekreknrVerkoop;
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
        l.codes.emplace_back(BoekregelBtwKodeTekst(pct, c.InEx), kode);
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
