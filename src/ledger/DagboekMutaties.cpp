#include "ledger/DagboekMutaties.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/PrintService.h"

#include <cmath>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

QString KostenplaatsTekst(bool leeg, int kostenplaats)
{
    if (leeg || kostenplaats == -1)
        return QStringLiteral("00");
    return QString::number(kostenplaats);
}

QString RechtsIn15(const QString& tekst)
{
    return (QString(15, u' ') + tekst).right(15);
}

bool HeeftGrootboekMutaties(Session& s)
{
    auto q = s.database().query(QStringLiteral("SELECT EXISTS (SELECT 1 FROM GrootboekMutaties)"));
    return q.next() && q.integer(0) != 0;
}

DagboekMutatieOverzicht LeesDagboekMutaties(Session& s, const QString& dagboekKode)
{
    DagboekMutatieOverzicht o;
    bool ok = false;
    const int kode = dagboekKode.trimmed().toInt(&ok);
    if (!ok)
        return o;
    // The mutations of one journal lie together on the journal-and-date key (the code
    // right-aligned in two, then the date), already in booking-date order; the range keeps
    // the read on that index and the code itself decides which rows belong to the journal.
    const QString van = QStringLiteral("%1").arg(kode, 2, 10, QChar(u' '));
    const QString tot = van + QChar(u'\x7f');
    auto q = s.database().query(
        QStringLiteral("SELECT m.GrootboekReknr, m.Kostenplaats, "
                       "(SELECT COALESCE(r.Omschrijving, '') FROM RekeningSchema r "
                       "  WHERE r.GrootboekReknr = m.GrootboekReknr LIMIT 1), "
                       "m.BoekstukNr, m.BoekingsDatum, m.Omschrijving, m.Bedrag, m.DCKode "
                       "FROM GrootboekMutaties m "
                       "WHERE m.DagboekBoekdatum >= ? AND m.DagboekBoekdatum < ? AND m.DagboekKode = ? "
                       "ORDER BY m.DagboekBoekdatum, m.rowid"),
        {db::Value(van), db::Value(tot), db::Value(std::int64_t(kode))});
    while (q.next()) {
        DagboekMutatieRegel r;
        const db::Value kp = q.value(1);
        const db::Value rekening = q.value(2);
        r.BoekstukNr = q.value(3).toString();
        r.BoekingsDatum = q.value(4).toString();
        r.Bedrag = q.currency(6);
        const QString dc = q.value(7).toString();
        r.cel[KolGrootboeknr] = q.value(0).toString();
        r.cel[KolKostenplaats] = KostenplaatsTekst(kp.isNull() || kp.toString().trimmed().isEmpty(),
                                                   kp.isNull() ? 0 : kp.toInt32());
        r.cel[KolRekening] = rekening.isNull() ? QStringLiteral("onbekend!!!") : rekening.toString();
        r.cel[KolBoekstuknr] = r.BoekstukNr;
        r.cel[KolBoekingsdatum] = RechtsIn15(FormatDatum(r.BoekingsDatum));
        r.cel[KolOmschrijving] = q.value(5).toString();
        r.cel[KolBedrag] = RechtsIn15(FormatBedrag(s, r.Bedrag));
        r.cel[KolDC] = dc;
        if (dc == u"D") {
            o.totaalDebet += r.Bedrag;
            o.heeftDebet = true;
        } else if (dc == u"C") {
            o.totaalCredit += r.Bedrag;
            o.heeftCredit = true;
        }
        o.regels.push_back(std::move(r));
    }
    return o;
}

namespace {

void kopblok(PrintService& p, const QString& omschrijving)
{
    PageCanvas& o = p.PrintUitvoer();
    const int in = p.PrintMarge;
    o.CurrentX = in;
    o.Print(QStringLiteral("Overzicht"), false);
    o.CurrentX = 1700;
    o.Print(QStringLiteral(":"), false);
    o.CurrentX = 1950;
    o.Print(QStringLiteral("Mutaties van het dagboek: ") + omschrijving, false);
    p.NewLine(1);
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    struct Kop {
        int x;
        const char* tekst;
    };
    const double y = o.CurrentY;
    for (const Kop k : {Kop{0, "Grootboeknr."}, {1100, "Kstpl."}, {1800, "Omschrijving"}, {4300, "Boekstuknr."},
                        {5400, "Boekdatum"}, {6400, "Omschrijving"}, {9450, "Bedrag"}, {10200, "D/C"}}) {
        o.CurrentX = in + k.x;
        o.CurrentY = y;
        o.Print(QString::fromUtf8(k.tekst), false);
    }
    p.NewLine(1);
    p.DrawHorizontalLine();
    p.NewLine(1);
}

void paginaControle(PrintService& p, const QString& omschrijving)
{
    PageCanvas& o = p.PrintUitvoer();
    if (o.CurrentY + 3 * o.TextHeight(QStringLiteral("X")) > p.PaginaHoogte) {
        o.NewPage();
        p.PrintPageHeader();
        kopblok(p, omschrijving);
    }
}

} // namespace

void DrukDagboekSpecificatie(PrintService& p, const DagboekSpecificatieAfdruk& a)
{
    PageCanvas& o = p.PrintUitvoer();
    const int in = p.PrintMarge;
    p.PrintPageHeader();
    kopblok(p, a.dagboekOmschrijving);
    const int n = int(a.rijen.size());
    for (int r = 1; r <= n; ++r) {
        const auto& cel = a.rijen[std::size_t(r - 1)];
        p.UpdatePercentage(int(std::lround(double(r) / n * 100)));
        paginaControle(p, a.dagboekOmschrijving);
        const double y = o.CurrentY;
        p.DrawArcering(in, int(y), o.ScaleWidth() - in, r, int(o.TextHeight(QStringLiteral("X"))));
        auto zet = [&](double x, const QString& tekst) {
            o.CurrentX = x;
            o.CurrentY = y;
            o.Print(tekst, false);
        };
        zet(in, cel[KolGrootboeknr]);
        zet(in + 1100, p.TruncateText(cel[KolKostenplaats], in + 1100, 1800));
        zet(in + 1800, cel[KolRekening]);
        zet(in + 4300 + p.GetRightAlignOffset(cel[KolBoekstuknr], QStringLiteral("Boekstuknr."), false),
            cel[KolBoekstuknr]);
        zet(in + 5100 + p.GetRightAlignOffset(cel[KolBoekingsdatum], QStringLiteral("Boekingsdatum"), false),
            cel[KolBoekingsdatum]);
        zet(in + 6400, cel[KolOmschrijving]);
        zet(in + 9450 + p.GetRightAlignOffset(cel[KolBedrag], QStringLiteral("Bedrag"), false), cel[KolBedrag]);
        zet(in + 10300, cel[KolDC]);
        o.CurrentY = y;
        p.NewLine(1);
    }
    paginaControle(p, a.dagboekOmschrijving);
    p.NewLine(1);
    p.NewLine(1);
    auto totaal = [&](const QString& kop, Currency bedrag) {
        o.CurrentX = in;
        o.Print(kop, false);
        const QString t = FormatBedrag(p.s, bedrag);
        o.CurrentX = 3500 + p.GetRightAlignOffset(t, QStringLiteral("XXXXXXXXXX"), false);
        o.Print(t, true);
    };
    totaal(QStringLiteral("Totaalbedrag debetmutaties :"), a.totaalDebet);
    totaal(QStringLiteral("Totaalbedrag creditmutaties :"), a.totaalCredit);
}

} // namespace tv::ledger
