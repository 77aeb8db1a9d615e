#include "ledger/DagboekMutaties.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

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

// The heading's ":" and title stand at fixed places. The booking date and the D/C code stand
// left of and right of their headings; the cost centre is cut before 1800 twips from the
// page's edge.
printing::Rapportkop mutatieKop(const QString& omschrijving)
{
    using printing::Uitlijning;
    return {.titel = QStringLiteral("Mutaties van het dagboek: ") + omschrijving,
            .kolommen = {{.x = 0, .kop = "Grootboeknr."},
                         {.x = 1100, .kop = "Kstpl.", .tot = 1800 - 250},
                         {.x = 1800, .kop = "Omschrijving"},
                         {.x = 4300, .kop = "Boekstuknr.", .uitlijning = Uitlijning::Rechts},
                         {.x = 5400, .kop = "Boekdatum", .uitlijning = Uitlijning::Rechts, .waardeX = 5100,
                          .sjabloon = "Boekingsdatum"},
                         {.x = 6400, .kop = "Omschrijving"},
                         {.x = 9450, .kop = "Bedrag", .uitlijning = Uitlijning::Rechts},
                         {.x = 10200, .kop = "D/C", .waardeX = 10300}},
            .vastePosities = true,
            .totTweedeLijn = {1},
            .naTweedeLijn = {1}};
}

void paginaControle(PrintService& p, const printing::Rapportkop& kop)
{
    PageCanvas& o = p.PrintUitvoer();
    if (o.CurrentY + 3 * o.TextHeight(QStringLiteral("X")) > p.PaginaHoogte) {
        o.NewPage();
        kop.bovenaan(p);
    }
}

} // namespace

void DrukDagboekSpecificatie(PrintService& p, const DagboekSpecificatieAfdruk& a)
{
    PageCanvas& o = p.PrintUitvoer();
    const int in = p.PrintMarge;
    const printing::Rapportkop kop = mutatieKop(a.dagboekOmschrijving);
    kop.bovenaan(p);
    const int n = int(a.rijen.size());
    for (int r = 1; r <= n; ++r) {
        const auto& cel = a.rijen[std::size_t(r - 1)];
        p.UpdatePercentage(int(std::lround(double(r) / n * 100)));
        paginaControle(p, kop);
        // The row's texts stay at the pen's y, also where the band (which starts at a whole
        // twip) moved it.
        const double y = o.CurrentY;
        p.DrawArcering(in, int(y), o.ScaleWidth() - in, r, int(o.TextHeight(QStringLiteral("X"))));
        o.CurrentY = y;
        // The table's columns are the list's columns, in the same order.
        for (std::size_t i = 0; i < cel.size(); ++i)
            kop.kolommen.cel(p, i, cel[i]);
        p.NewLine(1);
    }
    paginaControle(p, kop);
    p.NewLine(1);
    p.NewLine(1);
    auto totaal = [&](const QString& opschrift, Currency bedrag) {
        o.CurrentX = in;
        o.Print(opschrift, false);
        const QString t = FormatBedrag(p.s, bedrag);
        o.CurrentX = 3500 + p.GetRightAlignOffset(t, QStringLiteral("XXXXXXXXXX"), false);
        o.Print(t, true);
    };
    totaal(QStringLiteral("Totaalbedrag debetmutaties :"), a.totaalDebet);
    totaal(QStringLiteral("Totaalbedrag creditmutaties :"), a.totaalCredit);
}

} // namespace tv::ledger
