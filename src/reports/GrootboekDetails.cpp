/*
 * Reads the mutations of one ledger account and turns them into list rows, totals per side and
 * ready-to-show statistics. LaadRekening and DraaiSelectie both build rows through leesMutatie and
 * regel, but differ in order, filters, cost-centre text and condensing. Each returns a
 * GrootboekDetailResultaat, which Statistiek formats according to the flags set while it was
 * filled. HuidigeRekening and SeekRekening share the session's RekeningSchema recordset, so the
 * seek has to come before the read.
 */
#include "reports/GrootboekDetails.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "reports/Procentteller.h"

#include <cmath>

namespace tv::reports {

using namespace tv::common;

using common::LijstRij;
using common::LijstWaarde;

namespace {

const QString GetmutPrefix = QStringLiteral("action:getmut:");
const QString NietVanToepassing = QStringLiteral("n/a");

// One mutation as the list reads it.
struct Mutatie {
    int Periode = 0;
    int DagboekKode = 0;
    // -1 stands for NULL in the table, which keeps "no cost centre" apart from cost centre 0.
    int Kostenplaats = -1;
    QString BoekstukNr;
    QString BoekingsDatum;
    QString Omschrijving;
    QString DCKode;
    Currency Bedrag;
};

// leesMutatie reads these columns by position, so a change of order here must be made there too.
// The closing space lets a WHERE clause be appended directly.
const QString MutatieKolommen = QStringLiteral(
    "SELECT Periode, DagboekKode, Kostenplaats, BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag "
    "FROM GrootboekMutaties ");

// The query must already stand on a row. The NULL test on the cost centre comes before the
// conversion, so that a missing value becomes -1 and not a number that could be a real code.
Mutatie leesMutatie(const db::Query& q)
{
    Mutatie m;
    m.Periode = q.value(0).toInt32();
    m.DagboekKode = q.value(1).toInt32();
    m.Kostenplaats = q.value(2).isNull() ? -1 : q.value(2).toInt32();
    m.BoekstukNr = q.value(3).toString();
    m.BoekingsDatum = q.value(4).toString();
    m.Omschrijving = q.value(5).toString();
    m.DCKode = q.value(6).toString();
    m.Bedrag = q.value(7).toCurrency();
    return m;
}

// A line of the list: columns 0 to 7; a side other than "D" or "C" leaves both amounts empty.
LijstRij regel(const Mutatie& m, QString kostenplaats, QString tag)
{
    LijstRij r;
    r.cellen.reserve(AantalGrootboekDetailKolommen);
    // Cells are pushed in the order of GrootboekDetailKolom, because readers of the list address
    // them by that enum.
    r.cellen.push_back(LijstWaarde::getal(m.Periode));
    r.cellen.push_back(LijstWaarde::getal(m.DagboekKode));
    r.cellen.push_back(LijstWaarde::tekst(std::move(kostenplaats)));
    r.cellen.push_back(LijstWaarde::tekst(m.BoekstukNr));
    r.cellen.push_back(LijstWaarde::datum(m.BoekingsDatum));
    r.cellen.push_back(LijstWaarde::tekst(m.Omschrijving));
    // The side decides the column: a "D" mutation of 125 fills the debit cell and leaves the
    // credit cell empty, and a "C" mutation does the reverse.
    r.cellen.push_back(m.DCKode == u"D" ? LijstWaarde::bedrag(m.Bedrag) : LijstWaarde());
    r.cellen.push_back(m.DCKode == u"C" ? LijstWaarde::bedrag(m.Bedrag) : LijstWaarde());
    r.tag = std::move(tag);
    return r;
}

// Adds the mutation to the totals, count and flag of its side. A side other than "D" or "C"
// changes nothing, in step with the two empty amount cells that regel gives such a line.
void telMee(GrootboekDetailResultaat& res, const Mutatie& m)
{
    if (m.DCKode == u"D") {
        res.totaalDebet += m.Bedrag;
        ++res.aantalDebet;
        res.heeftDebet = true;
    } else if (m.DCKode == u"C") {
        res.totaalCredit += m.Bedrag;
        ++res.aantalCredit;
        res.heeftCredit = true;
    }
}

// The number at the start of a text as the selections read it; 0 when there is none.
double getalVooraan(const QString& tekst) { return leadingNumber(tekst); }

} // namespace

// The entries stand in the order of GrootboekDetailKolom; moving one without the enum and regel
// would put values under the wrong heading.
std::vector<common::LijstKolom> GrootboekDetailKolommen()
{
    return {
        {QStringLiteral("Per."), 500, false},
        {QStringLiteral("Dagbk."), 700, true},
        {QStringLiteral("Kstpl."), 850, true},
        {QStringLiteral("Boeknr."), 1000, true},
        {QStringLiteral("Boekdatum"), 1250, true},
        {QStringLiteral("Omschrijving"), 2500, false},
        {QStringLiteral("Debetbedrag"), 1380, true},
        {QStringLiteral("Creditbedrag"), 1380, true},
    };
}

// "action:getmut:4100" gives "4100". The bare prefix gives an empty text, not nullopt, so a caller
// that needs a number must test for that as well.
std::optional<QString> GetmutRekening(const QString& formOpdracht)
{
    if (formOpdracht.isEmpty() || !formOpdracht.startsWith(GetmutPrefix, Qt::CaseSensitive))
        return std::nullopt;
    return formOpdracht.mid(GetmutPrefix.size());
}

std::optional<DetailRekening> HuidigeRekening(Session& s)
{
    db::Recordset& rs = s.RekeningSchema();
    if (!rs.hasCurrent())
        return std::nullopt;
    DetailRekening r;
    r.GrootboekReknr = rs.field(QStringLiteral("GrootboekReknr")).toString();
    r.Omschrijving = rs.field(QStringLiteral("Omschrijving")).toString();
    r.MutatieVerdichting = rs.field(QStringLiteral("MutatieVerdichting")).toBool();
    r.BeginsaldoDebet = rs.field(QStringLiteral("BeginsaldoDebet")).toCurrency();
    r.BeginsaldoCredit = rs.field(QStringLiteral("BeginsaldoCredit")).toCurrency();
    return r;
}

// Selects the PrimaryKey index before seeking, and leaves it selected on the shared recordset. An
// empty table returns before the index is touched.
bool SeekRekening(Session& s, const QString& reknr)
{
    db::Recordset& rs = s.RekeningSchema();
    if (rs.recordCount() == 0)
        return false;
    rs.setIndex(QStringLiteral("PrimaryKey"));
    return rs.seek(QStringLiteral("="), db::Value(reknr));
}

QString RekeningKopregel(const DetailRekening& r)
{
    return QStringLiteral("Grootboekrekening: ") + r.GrootboekReknr + Spatie + Spatie + QStringLiteral(" - ") +
           r.Omschrijving.toUpper();
}

std::vector<QString> DagboekKeuzes(Session& s)
{
    std::vector<QString> out;
    // The code comes first in the text because DraaiSelectie reads it back from the start of the
    // chosen entry.
    for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s.database()))
        out.push_back((QString::number(d.DagboekKode) + QStringLiteral(" - ") + d.Omschrijving).trimmed());
    return out;
}

// A selection that is off keeps the default "n/a". The bounds are taken over as typed, so 1 and 3
// give "van : 1 t/m : 3".
SelectieSamenvatting Samenvatting(const GrootboekDetailSelectie& sel)
{
    SelectieSamenvatting r;
    if (sel.kostenplaats)
        r.kostenplaats = sel.kostenplaatsTekst;
    if (sel.periode)
        r.periode = QStringLiteral("van : ") + sel.periodeVan + QStringLiteral(" t/m : ") + sel.periodeTm;
    if (sel.dagboek)
        r.dagboek = sel.dagboekTekst;
    if (sel.boekstuk)
        r.boekstuk = QStringLiteral("van : ") + sel.boekstukVan + QStringLiteral(" t/m : ") + sel.boekstukTm;
    return r;
}

GrootboekDetailResultaat LaadRekening(Session& s, const DetailRekening& r, const std::function<void(int)>& voortgang)
{
    GrootboekDetailResultaat res;
    // Positive means a debit opening balance, negative a credit one; Statistiek derives its label
    // from this sign.
    res.beginsaldo = r.BeginsaldoDebet - r.BeginsaldoCredit;
    const std::vector<db::Value> params{db::Value(r.GrootboekReknr.trimmed())};
    std::int64_t totaal = 0;
    // The count serves the progress figure alone, so the extra query is skipped when nobody
    // listens.
    if (voortgang) {
        auto n = s.database().query(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE GrootboekReknr = ?"), params);
        if (n.next())
            totaal = n.integer(0);
    }
    // The account index keeps the mutations of one account in the order they were written.
    auto q = s.database().query(MutatieKolommen + QStringLiteral("WHERE GrootboekReknr = ? ORDER BY rowid"), params);
    Procentteller teller(voortgang, totaal);
    while (q.next()) {
        teller.tel();
        const Mutatie m = leesMutatie(q);
        // Cost centre 2 is listed as "02". DraaiSelectie puts the description in the same column
        // instead, so a reader of the list has to cope with both.
        const QString kp = m.Kostenplaats == -1 ? NietVanToepassing : PadLeftZeros(m.Kostenplaats, 2);
        res.regels.push_back(regel(m, kp, {}));
        telMee(res, m);
        res.heeftRegels = true;
    }
    // Sent after the loop, so the listener also hears 100 for an account without mutations.
    if (voortgang)
        voortgang(100);
    return res;
}

GrootboekDetailResultaat DraaiSelectie(Session& s, const DetailRekening& r, const GrootboekDetailSelectie& sel,
                                       const std::function<void(int)>& voortgang)
{
    GrootboekDetailResultaat res;
    res.selectieRun = true;
    res.selectie = Samenvatting(sel);
    res.beginsaldo = r.BeginsaldoDebet - r.BeginsaldoCredit;

    // A ticked selection without a chosen entry lets nothing through.
    const bool geenKeuze = (sel.kostenplaats && sel.kostenplaatsCode < 0) ||
                           (sel.dagboek && sel.dagboekTekst.isEmpty());
    // The first two characters carry the code: "5 - Kas" gives 5 and "12 - Bank" gives 12.
    const int dagboek = int(getalVooraan(sel.dagboekTekst.left(2)));
    // A bound without a number counts as 0. With "1" as the lower bound and an empty upper one,
    // the range runs from 1 to 0 and no period passes.
    const double perVan = getalVooraan(sel.periodeVan), perTm = getalVooraan(sel.periodeTm);
    const double stukVan = getalVooraan(sel.boekstukVan), stukTm = getalVooraan(sel.boekstukTm);

    // Condensed sums are kept apart from the result during the loop and copied into it afterwards.
    Currency verdichtDebet, verdichtCredit;
    std::int64_t aantalVerdichtDebet = 0, aantalVerdichtCredit = 0;

    if (!geenKeuze) {
        const QString reknr = r.GrootboekReknr.trimmed();
        // The equality uses the trimmed number, while the date key is built on the number as it
        // stands. Their order follows the placeholders in waar, and the count and the list share
        // both, so the progress total matches the rows read.
        const std::vector<db::Value> params{db::Value(reknr), db::Value(r.GrootboekReknr + QStringLiteral("00000000"))};
        // The account's mutations in booking-date order, from its key with date "00000000".
        const QString waar = QStringLiteral("WHERE GrootboekReknr = ? AND GrbrekBoekdatum >= ? ");
        std::int64_t totaal = 0;
        if (voortgang) {
            auto n = s.database().query(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties ") + waar, params);
            if (n.next())
                totaal = n.integer(0);
        }
        // The cost-centre descriptions, read once for the run.
        const CodeOmschrijvingen kostenplaatsen(CodeLijstPad(s, QStringLiteral("kstpl.dat")));
        auto q = s.database().query(MutatieKolommen + waar + QStringLiteral("ORDER BY GrbrekBoekdatum, rowid"), params);
        Procentteller teller(voortgang, totaal);
        while (q.next()) {
            // Counted before the filters, because the total also includes the mutations that they
            // drop.
            teller.tel();
            const Mutatie m = leesMutatie(q);
            // A mutation without a cost centre fails whenever this selection is on. All ticked
            // selections must match, since each one can skip the row by itself.
            if (sel.kostenplaats && (m.Kostenplaats == -1 || m.Kostenplaats != sel.kostenplaatsCode))
                continue;
            if (sel.dagboek && dagboek != m.DagboekKode)
                continue;
            // Both ends belong to the range: 1 to 3 lets periods 1, 2 and 3 through.
            if (sel.periode && !(perVan <= m.Periode && m.Periode <= perTm))
                continue;
            // Document numbers are compared as numbers, not as text, so 9 comes before 10. One
            // that does not start with a number counts as 0.
            if (sel.boekstuk) {
                const double nr = getalVooraan(m.BoekstukNr);
                if (!(stukVan <= nr && nr <= stukTm))
                    continue;
            }
            // A condensed account adds up what passed the filters and lists no separate mutation.
            // The continue also bypasses telMee, so heeftRegels and the side flags stay false.
            if (r.MutatieVerdichting) {
                if (m.DCKode == u"D") {
                    ++aantalVerdichtDebet;
                    verdichtDebet += m.Bedrag;
                } else if (m.DCKode == u"C") {
                    ++aantalVerdichtCredit;
                    verdichtCredit += m.Bedrag;
                }
                continue;
            }
            const QString kp =
                m.Kostenplaats == -1 ? NietVanToepassing : kostenplaatsen.omschrijving(m.Kostenplaats);
            res.regels.push_back(regel(m, kp, m.BoekstukNr));
            telMee(res, m);
            res.heeftRegels = true;
        }
    }

    // The summary line is added even when no mutation passed or the query was skipped; it then
    // shows zero on both sides. The cells not set here stay empty.
    if (r.MutatieVerdichting) {
        LijstRij v;
        v.cellen.resize(AantalGrootboekDetailKolommen);
        v.cellen[KolOmschrijving] = LijstWaarde::tekst(QStringLiteral("Overzicht mutaties verdicht"));
        v.cellen[KolDebet] = LijstWaarde::bedrag(verdichtDebet);
        v.cellen[KolCredit] = LijstWaarde::bedrag(verdichtCredit);
        res.regels.push_back(std::move(v));
        res.totaalDebet = verdichtDebet;
        res.totaalCredit = verdichtCredit;
        res.aantalDebet = aantalVerdichtDebet;
        res.aantalCredit = aantalVerdichtCredit;
    }
    if (voortgang)
        voortgang(100);
    return res;
}

GrootboekDetailStatistiek Statistiek(const Session& s, const GrootboekDetailResultaat& r)
{
    GrootboekDetailStatistiek st;
    const Currency saldo = r.totaalDebet - r.totaalCredit;
    // Zero counts as debit, so a balance of nothing is labelled "dt.".
    auto zijde = [](Currency c) { return c < Currency() ? QStringLiteral("cr.") : QStringLiteral("dt."); };
    // A run fills every field regardless of the heeft flags, which a condensed account leaves
    // false. Debit 100 against credit 150 gives a balance of -50 here, labelled "cr.".
    if (r.selectieRun) {
        st.debet = FormatBedrag(s, r.totaalDebet);
        st.credit = FormatBedrag(s, r.totaalCredit);
        st.saldo = FormatBedrag(s, saldo);
        st.aantalDebet = QString::number(r.aantalDebet);
        st.aantalCredit = QString::number(r.aantalCredit);
        st.openingsbalans = FormatBedrag(s, r.beginsaldo);
        st.dcSaldo = zijde(saldo);
        st.dcOpening = zijde(r.beginsaldo);
        return st;
    }
    if (r.heeftDebet) {
        st.debet = FormatBedrag(s, r.totaalDebet);
        st.aantalDebet = QString::number(r.aantalDebet);
    }
    if (r.heeftCredit) {
        st.credit = FormatBedrag(s, r.totaalCredit);
        st.aantalCredit = QString::number(r.aantalCredit);
    }
    // In the opening fill the same 100 against 150 shows 50 with "cr.": the sign is dropped from
    // the amount, but zijde still gets the signed value.
    if (r.heeftRegels) {
        st.saldo = FormatBedrag(s, saldo.abs());
        st.dcSaldo = zijde(saldo);
        st.openingsbalans = FormatBedrag(s, r.beginsaldo.abs());
        st.dcOpening = zijde(r.beginsaldo);
    }
    return st;
}

} // namespace tv::reports
