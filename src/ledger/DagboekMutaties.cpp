#include "ledger/DagboekMutaties.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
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
    // The account is joined in (its number is the chart's key, so one row at most). What
    // repeats from row to row comes as a number beside its text: the account's row, the cost
    // centre, a stored date, the D/C side; a row reads the text only the first time or when
    // the number does not say it all.
    enum Kolom {
        RekRij,         // the account's rowid; NULL: no account has the number
        RekZelfde,      // 1: the mutation writes the number as the chart does
        RekNummer,      // the chart's number
        RekNaam,
        MutRekening,    // the mutation's own number
        MutKostenplaats,
        MutBoekstuk,
        MutDatumGetal,  // the stored date as a number; NULL when it is no date of eight digits
        MutDatum,
        MutOmschrijving,
        MutBedrag,
        MutZijde,       // 1 "D", 2 "C", 0 another text
        MutDC,
    };
    auto q = s.database().query(
        QStringLiteral("SELECT r.rowid, m.GrootboekReknr = r.GrootboekReknr COLLATE BINARY, r.GrootboekReknr, "
                       "COALESCE(r.Omschrijving, ''), m.GrootboekReknr, m.Kostenplaats, m.BoekstukNr, "
                       "CASE WHEN m.BoekingsDatum GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' "
                       "  THEN CAST(m.BoekingsDatum AS INTEGER) END, m.BoekingsDatum, m.Omschrijving, m.Bedrag, "
                       "CASE WHEN m.DCKode = 'D' COLLATE BINARY THEN 1 WHEN m.DCKode = 'C' COLLATE BINARY THEN 2 "
                       "  ELSE 0 END, m.DCKode "
                       "FROM GrootboekMutaties m LEFT JOIN RekeningSchema r ON r.GrootboekReknr = m.GrootboekReknr "
                       "WHERE m.DagboekBoekdatum >= ? AND m.DagboekBoekdatum < ? AND m.DagboekKode = ? "
                       "ORDER BY m.DagboekBoekdatum, m.rowid"),
        {db::Value(van), db::Value(tot), db::Value(std::int64_t(kode))});
    // The texts that repeat are kept once and shared by their rows.
    struct Rekening {
        QString nummer, naam;
    };
    QHash<qint64, Rekening> rekeningen;
    QHash<qint64, QString> kostenplaatsen;
    const QString onbekend = QStringLiteral("onbekend!!!");
    const QString debet = QStringLiteral("D"), credit = QStringLiteral("C");
    std::int64_t gelezen = 0;
    while (q.next()) {
        LijstRij r;
        r.cellen.reserve(AantalDagboekMutatieKolommen);
        QString nummer, naam;
        if (const db::Value rij = q.value(RekRij); rij.isNull()) {
            nummer = q.value(MutRekening).toString();
            naam = onbekend;
        } else {
            auto it = rekeningen.constFind(rij.toInt());
            if (it == rekeningen.constEnd())
                it = rekeningen.insert(rij.toInt(), {q.value(RekNummer).toString(), q.value(RekNaam).toString()});
            nummer = q.integer(RekZelfde) == 1 ? it->nummer : q.value(MutRekening).toString();
            naam = it->naam;
        }
        QString kostenplaats;
        if (const db::Value kp = q.value(MutKostenplaats); kp.type() == db::Value::Type::Integer) {
            auto it = kostenplaatsen.constFind(kp.toInt());
            if (it == kostenplaatsen.constEnd())
                it = kostenplaatsen.insert(kp.toInt(), KostenplaatsTekst(false, kp.toInt32()));
            kostenplaats = *it;
        } else {
            kostenplaats = KostenplaatsTekst(kp.isNull() || kp.toString().trimmed().isEmpty(), kp.isNull() ? 0 : kp.toInt32());
        }
        const int zijde = int(q.integer(MutZijde));
        const Currency bedrag = q.currency(MutBedrag);
        r.tag = q.value(MutBoekstuk).toString();
        r.cellen.push_back(LijstWaarde::tekst(std::move(nummer)));
        r.cellen.push_back(LijstWaarde::tekst(std::move(kostenplaats)));
        r.cellen.push_back(LijstWaarde::tekst(std::move(naam)));
        r.cellen.push_back(LijstWaarde::tekst(r.tag));
        const db::Value datum = q.value(MutDatumGetal);
        r.cellen.push_back(datum.isNull() ? LijstWaarde::datum(q.value(MutDatum).toString())
                                          : LijstWaarde::opgeslagenDatum(datum.toInt()));
        r.cellen.push_back(LijstWaarde::tekst(q.value(MutOmschrijving).toString()));
        r.cellen.push_back(LijstWaarde::bedrag(bedrag));
        r.cellen.push_back(LijstWaarde::tekst(zijde == 1 ? debet : zijde == 2 ? credit : q.value(MutDC).toString()));
        if (zijde == 1) {
            o.totaalDebet += bedrag;
            o.heeftDebet = true;
        } else if (zijde == 2) {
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
