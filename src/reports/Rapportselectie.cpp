/*
 * Turns the cost centre list and the two period fields into selections that a run can filter on
 * and a heading can name. Cost centres come from the code list file as text and code, with
 * "integraal" always in front; period texts all pass through veldWaarde, so the filter and both
 * field rules read them alike.
 */
#include "reports/Rapportselectie.h"

#include "common/CodeLijst.h"
#include "common/Tekst.h"

#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <cmath>

namespace tv::reports {

using namespace tv::common;

namespace {

const QString Integraal = QStringLiteral("integraal");

// Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3.
int veldWaarde(const QString& tekst) { return int(std::lround(leadingNumber(tekst))); }

} // namespace

std::vector<KostenplaatsKeuze> KostenplaatsKeuzes(const QString& pad, int aantal)
{
    std::vector<KostenplaatsKeuze> uit{{Integraal, 0}};
    const std::vector<CodeLijstRecord> records = LeesCodeLijst(pad, aantal);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].inGebruik())
            continue;
        QString t = records[i].Omschrijving;
        t.remove(QChar(u'\0'));
        // The code is the record number, not the place in the list: with record 2 out of use,
        // records 1 and 3 become entries 1 and 2 but keep codes 1 and 3.
        uit.push_back({t.trimmed(), int(i) + 1});
    }
    return uit;
}

std::vector<KostenplaatsKeuze> KostenplaatsKeuzesOfLeeg(const QString& pad, int aantal, QString* fout)
{
    if (!QFileInfo::exists(pad)) {
        // Without a list there are no cost centres to choose: "integraal" alone, whether or
        // not the empty list could be made.
        try {
            SchrijfCodeLijst(pad, {});
        } catch (const CodeLijstFout&) {
        }
        return {{Integraal, 0}};
    }
    try {
        return KostenplaatsKeuzes(pad, aantal);
    } catch (const CodeLijstFout& e) {
        // fout is written on this path only, so the caller must start with it empty to tell
        // success from failure.
        if (fout)
            *fout = e.melding();
        return {{Integraal, 0}};
    }
}

// Looks at the entries alone and ignores integraal, so a caller tests integraal first.
bool KostenplaatsSelectie::IsKostenplaatsGeselecteerd(int kostenplaats) const
{
    for (const KostenplaatsKeuze& k : kostenplaatsen)
        if (k.code == kostenplaats)
            return true;
    return false;
}

QString KostenplaatsSelectie::Omschrijving(const QString& scheiding) const
{
    if (integraal)
        return Integraal;
    QStringList t;
    for (const KostenplaatsKeuze& k : kostenplaatsen)
        t << k.tekst;
    return t.join(scheiding);
}

std::vector<int> KostenplaatsSelectie::codes() const
{
    std::vector<int> uit;
    if (!integraal)
        for (const KostenplaatsKeuze& k : kostenplaatsen)
            uit.push_back(k.code);
    return uit;
}

PeriodeSelectie PeriodeSelectie::uitVelden(bool aan, const QString& vanaf, const QString& tm)
{
    return {aan, veldWaarde(vanaf), veldWaarde(tm)};
}

QString PeriodeSelectie::Omschrijving() const
{
    if (!aan)
        return Integraal;
    return PadLeftZeros(vanaf, 2) + QStringLiteral(" t/m ") + PadLeftZeros(tm, 2);
}

std::optional<QString> TmNaVanaf(const QString& vanaf, const QString& tm)
{
    if (veldWaarde(tm) == 0)
        return vanaf;
    return std::nullopt;
}

// Equal periods pass. An empty "t/m:" counts as 0 and so lies before "vanaf:" 3, unless TmNaVanaf
// filled it first.
bool PeriodeOnlogisch(const QString& vanaf, const QString& tm) { return veldWaarde(tm) < veldWaarde(vanaf); }

QString OnlogischePeriodeMelding() { return QStringLiteral("Onlogische keuze - opnieuw s.v.p."); }

} // namespace tv::reports
