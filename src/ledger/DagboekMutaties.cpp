#include "ledger/DagboekMutaties.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>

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

std::vector<LijstKolom> DagboekMutatieKolommen()
{
    return {
        {QStringLiteral("Grootboeknr."), 1185, false},
        {QStringLiteral("Kstpl."), 750, false},
        {QStringLiteral("Omschrijving."), 2500, false},
        {QStringLiteral("Boekstuknr."), 1080, true},
        {QStringLiteral("Boekingsdatum"), 1275, true, true, 15},
        {QStringLiteral("Omschrijving"), 2720, false},
        {QStringLiteral("Bedrag"), 1400, true, true, 15},
        {QStringLiteral("D/C"), 495, false},
    };
}

bool HeeftGrootboekMutaties(Session& s)
{
    auto q = s.database().query(QStringLiteral("SELECT EXISTS (SELECT 1 FROM GrootboekMutaties)"));
    return q.next() && q.integer(0) != 0;
}

DagboekMutatieOverzicht LeesDagboekMutaties(Session& s, const QString& dagboekKode,
                                            const std::function<void(int procent)>& voortgang)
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
    // The rows of the key range, counted on the index alone, size the list and measure the
    // progress.
    std::int64_t totaal = 0;
    {
        auto n = s.database().query(
            QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE DagboekBoekdatum >= ? AND DagboekBoekdatum < ?"),
            {db::Value(van), db::Value(tot)});
        totaal = n.next() ? n.integer(0) : 0;
        o.regels.reserve(std::size_t(totaal));
    }
    auto q = s.database().query(
        QStringLiteral("SELECT m.GrootboekReknr, m.Kostenplaats, "
                       "(SELECT COALESCE(r.Omschrijving, '') FROM RekeningSchema r "
                       "  WHERE r.GrootboekReknr = m.GrootboekReknr LIMIT 1), "
                       "m.BoekstukNr, m.BoekingsDatum, m.Omschrijving, m.Bedrag, m.DCKode "
                       "FROM GrootboekMutaties m "
                       "WHERE m.DagboekBoekdatum >= ? AND m.DagboekBoekdatum < ? AND m.DagboekKode = ? "
                       "ORDER BY m.DagboekBoekdatum, m.rowid"),
        {db::Value(van), db::Value(tot), db::Value(std::int64_t(kode))});
    // The texts that repeat from row to row (an account's number and name, a cost centre, the
    // D/C code) are kept once and shared by their rows.
    QHash<QString, QString> gedeeld;
    auto eenmaal = [&](QString t) {
        auto it = gedeeld.constFind(t);
        if (it == gedeeld.constEnd())
            it = gedeeld.insert(t, t);
        return *it;
    };
    const QString onbekend = QStringLiteral("onbekend!!!");
    std::int64_t gelezen = 0;
    while (q.next()) {
        LijstRij r;
        r.cellen.reserve(AantalDagboekMutatieKolommen);
        const db::Value kp = q.value(1);
        const db::Value rekening = q.value(2);
        const Currency bedrag = q.currency(6);
        const QString dc = eenmaal(q.value(7).toString());
        r.tag = q.value(3).toString();
        r.cellen.push_back(LijstWaarde::tekst(eenmaal(q.value(0).toString())));
        r.cellen.push_back(LijstWaarde::tekst(eenmaal(KostenplaatsTekst(
            kp.isNull() || kp.toString().trimmed().isEmpty(), kp.isNull() ? 0 : kp.toInt32()))));
        r.cellen.push_back(LijstWaarde::tekst(rekening.isNull() ? onbekend : eenmaal(rekening.toString())));
        r.cellen.push_back(LijstWaarde::tekst(r.tag));
        r.cellen.push_back(LijstWaarde::datum(q.value(4).toString()));
        r.cellen.push_back(LijstWaarde::tekst(q.value(5).toString()));
        r.cellen.push_back(LijstWaarde::bedrag(bedrag));
        r.cellen.push_back(LijstWaarde::tekst(dc));
        if (dc == u"D") {
            o.totaalDebet += bedrag;
            o.heeftDebet = true;
        } else if (dc == u"C") {
            o.totaalCredit += bedrag;
            o.heeftCredit = true;
        }
        o.regels.push_back(std::move(r));
        if (voortgang && ++gelezen % 512 == 0 && totaal > 0)
            voortgang(int(qMin<std::int64_t>(100, gelezen * 100 / totaal)));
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
    const int n = a.lijst ? a.lijst->aantal() : 0;
    for (int r = 1; r <= n; ++r) {
        p.UpdatePercentage(int(std::lround(double(r) / n * 100)));
        paginaControle(p, kop);
        // The row's texts stay at the pen's y, also where the band (which starts at a whole
        // twip) moved it.
        const double y = o.CurrentY;
        p.DrawArcering(in, int(y), o.ScaleWidth() - in, r, int(o.TextHeight(QStringLiteral("X"))));
        o.CurrentY = y;
        // The table's columns are the list's columns, in the same order.
        for (int k = 0; k < AantalDagboekMutatieKolommen; ++k)
            kop.kolommen.cel(p, std::size_t(k), a.lijst->tekst(r - 1, k));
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
