/*
 * Reads the ledger mutations for the overview, its recap and the ledger cards. MutatieSelectie
 * runs one ordered statement and applies the upper bound and the filters while it reads.
 * KaartStappen reads a single account in parts and asks KaartFeiten about rows of other accounts,
 * so both must be given the same period filter. The selection for the recap travels as text
 * through the session's DialoogVelden: VulDialoogVelden writes it and RecapSelectie reads it back.
 */
#include "reports/OverzichtGrootboek.h"

#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Budgetten.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <cmath>
#include <limits>
#include <tuple>

namespace tv::reports {

using namespace tv::common;

namespace {

// The number at the start of a text, rounded to a whole number (halves to the even one).
qint64 heelGetal(const QString& tekst)
{
    // Halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    const double v = std::nearbyint(leadingNumber(tekst));
    // Clamped to 32 bits, because the callers cast the result to qint32 or int; 99999999999
    // becomes 2147483647.
    if (v > double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (v < double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint64(v);
}

std::optional<QString> tekstOfNull(const db::Value& v)
{
    // Keeps a NULL apart from an empty text, which toString() alone would not.
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

// The date part that sorts at or before any eight-digit date. Put behind an account number or
// journal code, it makes a seek start at the first mutation of that account or journal.
const QString DatumNul = QStringLiteral("00000000");

} // namespace

QStringList SorteerKeuzes()
{
    return {QStringLiteral("Grootboeknummer"), QStringLiteral("Boekstuknummer"), QStringLiteral("Dagboekkode"),
            QStringLiteral("Periode")};
}

QStringList UitvoerKeuzes() { return {QStringLiteral("Printer"), QStringLiteral("Beeldscherm")}; }

QStringList OverzichtLayouts()
{
    return {QStringLiteral("Grootboekkaart(en) - 1 kaart per pagina (allen)"),
            QStringLiteral("Grootboekkaart(en) - 1 kaart per pagina (alleen gemuteerd)"),
            QStringLiteral("Grootboekkaart(en) - doorlopend (allen)"),
            QStringLiteral("Grootboekkaart(en) - doorlopend (alleen gemuteerd)"),
            QStringLiteral("Gecomprimeerd overzicht")};
}

std::optional<int> BereikLengte(const Session& s, int sorteer)
{
    switch (sorteer) {
    case SorteerGrootboeknummer: return s.PositiesGrbnr;
    case SorteerBoekstuknummer: return s.PositiesBoeknr;
    case SorteerDagboekkode: return 5;
    case SorteerPeriode: return 2;
    default: return std::nullopt;
    }
}

QString VulBereikVeld(const Session& s, int sorteer, const QString& tekst)
{
    int breedte = 0;
    switch (sorteer) {
    case SorteerGrootboeknummer: breedte = s.PositiesGrbnr; break;
    case SorteerBoekstuknummer: breedte = s.PositiesBoeknr; break;
    case SorteerDagboekkode:
    case SorteerPeriode: breedte = 2; break;
    default: return tekst;
    }
    // With the period order "7" becomes "07". Only the number at the start of the text survives.
    return PadLeftZeros(qint32(heelGetal(tekst)), breedte);
}

// Compared as numbers, so 9 up to 10 is accepted although "10" sorts before "9" as text.
bool OnlogischeKeuze(const QString& van, const QString& tm) { return leadingNumber(tm) < leadingNumber(van); }

QString SubtotaalTekst(int positie)
{
    return QStringLiteral("Subtotalen op ") + QString::number(positie) + QStringLiteral(" positie(s).");
}

void VulDialoogVelden(Session& s, const OverzichtSelectie& sel, bool subtotalen, int uitvoer)
{
    // Entries 7 to 9 keep what they hold; entry 10 is overwritten below.
    for (int i = 0; i <= 6; ++i)
        s.overdracht.DialoogVelden[std::size_t(i)].clear();
    const QStringList keuzes = SorteerKeuzes();
    // An index outside the list, such as GeenSortering, leaves the name empty, while entry 1 still
    // gets the number itself.
    s.overdracht.DialoogVelden[0] = sel.sorteer >= 0 && sel.sorteer < keuzes.size() ? keuzes[sel.sorteer].toLower() : QString();
    s.overdracht.DialoogVelden[1] = QString::number(sel.sorteer);
    auto vlag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    s.overdracht.DialoogVelden[2] = vlag(sel.bereik);
    s.overdracht.DialoogVelden[3] = vlag(sel.kostenplaats);
    s.overdracht.DialoogVelden[4] = vlag(sel.periode);
    s.overdracht.DialoogVelden[5] = vlag(subtotalen);
    // Stored one higher than the index: 1 becomes "2".
    s.overdracht.DialoogVelden[6] = QString::number(uitvoer + 1);
    s.overdracht.DialoogVelden[10] = QString::number(sel.kostenplaatsCode.value_or(0));
}

OverzichtSelectie RecapSelectie(const Session& s, const OverzichtSelectie& scherm)
{
    OverzichtSelectie sel = scherm;
    bool ok = false;
    const int sorteer = s.overdracht.DialoogVelden[1].trimmed().toInt(&ok);
    // A text that is no whole number gives GeenSortering, which MutatieSelectie walks in rowid
    // order without a start.
    sel.sorteer = ok ? sorteer : GeenSortering;
    sel.bereik = s.overdracht.DialoogVelden[2].trimmed() == u"1";
    sel.kostenplaats = s.overdracht.DialoogVelden[3].trimmed() == u"1";
    sel.periode = s.overdracht.DialoogVelden[4].trimmed() == u"1";
    // A selection without a chosen cost centre was stored as 0, so it comes back as code 0 and no
    // longer as nothing.
    sel.kostenplaatsCode = int(heelGetal(s.overdracht.DialoogVelden[10]));
    return sel;
}

QString RekeningMetKostenplaats(const OverzichtMutatie& m)
{
    // -1 is what LeesOverzichtMutatie puts for a NULL cost centre; code 0 prints the same 00.
    const QString kp = m.Kostenplaats == -1 ? QStringLiteral("00") : PadLeftZeros(m.Kostenplaats, 2);
    return m.GrootboekReknr.trimmed() + u'-' + kp;
}

// LeesOverzichtMutatie reads these columns by position, 0 to 12, so a change of order must be made
// in both. The space at the end lets a WHERE or ORDER BY follow directly.
const char* const OverzichtMutatieVelden =
    "SELECT rowid, GrootboekReknr, Kostenplaats, Periode, DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving, "
    "DCKode, Bedrag, RelatieNr, Faktuurnr, GrbrekBoekdatum FROM GrootboekMutaties ";

OverzichtMutatie LeesOverzichtMutatie(const db::Query& q)
{
    OverzichtMutatie m;
    m.rowid = q.integer(0);
    m.GrootboekReknr = q.value(1).toString();
    // -1 keeps a missing cost centre apart from code 0, so the filter on code 0 does not let it
    // through.
    m.Kostenplaats = q.value(2).isNull() ? -1 : q.value(2).toInt32();
    m.Periode = q.value(3).toInt32();
    m.DagboekKode = q.value(4).toInt32();
    m.BoekstukNr = q.value(5).toString();
    m.BoekingsDatum = q.value(6).toString();
    m.Omschrijving = tekstOfNull(q.value(7));
    m.DCKode = q.value(8).toString();
    m.Bedrag = q.value(9).toCurrency();
    m.RelatieNr = tekstOfNull(q.value(10));
    m.Faktuurnr = tekstOfNull(q.value(11));
    m.GrbrekBoekdatum = q.value(12).toString();
    return m;
}

// ---- the mutation walk

MutatieSelectie::MutatieSelectie(db::Database& d, const OverzichtSelectie& sel) : sel_(sel)
{
    van_ = sel.van.trimmed();
    tm_ = sel.tm.trimmed();
    perVan_ = leadingNumber(sel.periodeVan);
    perTm_ = leadingNumber(sel.periodeTm);
    tmGetal_ = leadingNumber(tm_);
    totaal_ = tabellen::AantalMutaties(d);
    // A filled from-value sets the start whether or not sel.bereik is on; that flag only decides
    // whether volgende() stops at the upper end.
    const bool metStart = !van_.isEmpty();
    QString waar, volgorde;
    std::vector<db::Value> params;
    switch (sel.sorteer) {
    case SorteerGrootboeknummer:
        // The rowid breaks ties, so mutations with equal keys come out in a fixed order. The other
        // sort orders do the same.
        volgorde = QStringLiteral("ORDER BY GrbrekBoekdatum, rowid");
        if (metStart) {
            waar = QStringLiteral("WHERE GrbrekBoekdatum >= ? ");
            // From-value 4100 seeks from 410000000000, the lowest key that account can have.
            params.emplace_back(van_ + DatumNul);
        }
        break;
    case SorteerBoekstuknummer:
        volgorde = QStringLiteral("ORDER BY BoekstukNr, rowid");
        if (metStart) {
            waar = QStringLiteral("WHERE BoekstukNr >= ? ");
            params.emplace_back(van_);
        }
        break;
    case SorteerDagboekkode:
        volgorde = QStringLiteral("ORDER BY DagboekBoekdatum, rowid");
        if (metStart) {
            // The key holds the journal code right-aligned in two characters.
            waar = QStringLiteral("WHERE DagboekBoekdatum >= ? ");
            // Journal 5 becomes a space and a 5, followed by the eight zeros. Without the padding
            // the text would not line up with the stored keys.
            params.emplace_back(QStringLiteral("%1").arg(heelGetal(van_), 2, 10, QChar(u' ')).right(2) + DatumNul);
        }
        break;
    case SorteerPeriode:
        volgorde = QStringLiteral("ORDER BY Periode, rowid");
        if (metStart) {
            waar = QStringLiteral("WHERE Periode >= ? ");
            params.emplace_back(leadingNumber(van_));
        }
        break;
    default:
        // No sort order: the order the mutations were written in, without a range.
        volgorde = QStringLiteral("ORDER BY rowid");
        break;
    }
    q_ = std::make_unique<db::Query>(d, QString::fromLatin1(OverzichtMutatieVelden) + waar + volgorde, params);
    // The first row is read here already, so that gevonden() can answer before the walk begins;
    // volgende() hands this row out first. Without a from-value gevonden() stays true, even for an
    // empty table.
    if (metStart && sel.sorteer >= 0 && sel.sorteer <= SorteerPeriode) {
        if (q_->next())
            eerste_ = LeesOverzichtMutatie(*q_);
        // A document number is sought exactly: it must exist.
        gevonden_ = eerste_.has_value() &&
                    (sel.sorteer != SorteerBoekstuknummer || eerste_->BoekstukNr.compare(van_, Qt::CaseInsensitive) == 0);
        // Ends the walk at once, so a nearby document number that the seek did hit is not handed
        // out.
        if (!gevonden_)
            klaar_ = true;
    }
}

MutatieSelectie::~MutatieSelectie() = default;

bool MutatieSelectie::binnenBereik(const OverzichtMutatie& m) const
{
    if (van_.isEmpty())
        return true;
    // Keys are cut to the length of the from-value before they are compared. With 41 to 42,
    // account 4250 counts as 42 and is inside, while 4300 counts as 43 and ends the walk.
    const int l = int(van_.size());
    switch (sel_.sorteer) {
    case SorteerGrootboeknummer: {
        const QString sleutel = m.GrootboekReknr.left(l).toLower();
        return !(sleutel < van_.toLower() || sleutel > tm_.toLower());
    }
    case SorteerBoekstuknummer: {
        const QString sleutel = m.BoekstukNr.left(l);
        return !(sleutel < van_ || sleutel > tm_);
    }
    // Only the upper end is tested here; the WHERE of the statement has already set the lower one.
    case SorteerDagboekkode: return m.DagboekKode <= tmGetal_;
    case SorteerPeriode: return m.Periode <= tmGetal_;
    default: return true;
    }
}

std::optional<OverzichtMutatie> MutatieSelectie::volgende()
{
    while (!klaar_) {
        std::optional<OverzichtMutatie> m;
        if (eerste_) {
            m = std::move(eerste_);
            // Needed because an optional that was moved from still holds a value: without the
            // reset the same row would come back on every call.
            eerste_.reset();
        } else if (q_->next()) {
            m = LeesOverzichtMutatie(*q_);
        }
        if (!m) {
            klaar_ = true;
            break;
        }
        // Counts before the filters, so skipped rows move the progress too.
        ++gelezen_;
        // Leaving the range ends the walk, since the rows come in sort order. The period and
        // cost-centre tests below only skip a row, because later rows may still match.
        if (sel_.bereik && !binnenBereik(*m)) {
            klaar_ = true;
            break;
        }
        if (sel_.periode && !(perVan_ <= m->Periode && m->Periode <= perTm_))
            continue;
        if (sel_.kostenplaats && (!sel_.kostenplaatsCode || m->Kostenplaats != *sel_.kostenplaatsCode))
            continue;
        return m;
    }
    return std::nullopt;
}

// ---- the ledger cards

KaartFeiten::KaartFeiten(db::Database& d, const PeriodeFilter& f)
{
    // Of the accounts' last keys only the two highest of two accounts count: the highest key of
    // all and the highest of another account, each one seek from the end of the key's index
    // (the period not through its own index: that would sort every row of the range).
    auto hoogste = [&](const QString* buiten) {
        QString sql = QStringLiteral("SELECT GrootboekReknr, GrbrekBoekdatum FROM GrootboekMutaties "
                                     "WHERE GrbrekBoekdatum IS NOT NULL ");
        std::vector<db::Value> params;
        // The highest row may have no account number. In SQL a comparison with NULL is never true,
        // so excluding that account needs a condition of its own.
        if (buiten && buiten->isNull()) {
            sql += QStringLiteral("AND GrootboekReknr IS NOT NULL ");
        } else if (buiten) {
            sql += QStringLiteral("AND GrootboekReknr <> ? ");
            params.emplace_back(*buiten);
        }
        if (f.aan) {
            // The unary plus is what stops SQLite from using an index on Periode.
            sql += QStringLiteral("AND +Periode >= ? AND +Periode <= ? ");
            params.emplace_back(f.van);
            params.emplace_back(f.tm);
        }
        auto q = d.query(sql + QStringLiteral("ORDER BY GrbrekBoekdatum DESC LIMIT 1"), params);
        Max m;
        QString rekening;
        if (q.next()) {
            rekening = q.value(0).toString();
            // The trimmed number serves the comparison in vreemdeNa, while the untrimmed one is
            // returned beside it to exclude the account in the second seek.
            m = {rekening.trimmed(), q.value(1).toString()};
        }
        return std::pair{m, rekening};
    };
    QString eersteRekening;
    std::tie(eerste_, eersteRekening) = hoogste(nullptr);
    // When no row passes, tweede_ keeps its null key as well and vreemdeNa answers false for every
    // account.
    if (!eerste_.sleutel.isNull())
        tweede_ = hoogste(&eersteRekening).first;
}

bool KaartFeiten::vreemdeNa(const QString& reknr, const QString& sleutel) const
{
    // Two maxima are enough: if the highest keys belong to accounts 8000 and 4600, the second
    // decides for 8000 itself and the first for every other account.
    const Max& m = eerste_.reknr != reknr.trimmed() ? eerste_ : tweede_;
    return !m.sleutel.isNull() && m.sleutel.compare(sleutel, Qt::CaseInsensitive) >= 0;
}

void KaartStappen(db::Database& d, const KaartFeiten& feiten, const QString& reknr, bool verdicht,
                  const PeriodeFilter& f, const KaartStapper& stap, const std::function<void()>& tussendoor, int deelGrootte)
{
    const QString nr = reknr.trimmed();
    const QString seek = reknr + DatumNul;
    // Whether rows of other accounts lie before the first own step: one page check before it.
    std::optional<bool> vreemdVooraf;
    // Runs at most once per card and before any own step. Setting vreemdVooraf is what keeps the
    // later calls from repeating it.
    auto vooraf = [&](bool vreemd) {
        vreemdVooraf = vreemd;
        if (vreemd)
            stap({false, {}});
    };
    // Nothing of the account's own draws or checks: any later row of another account makes the
    // one check at the pen.
    if (verdicht)
        vooraf(feiten.vreemdeNa(nr, seek));
    const QString velden = QString::fromLatin1(OverzichtMutatieVelden);
    QString naSleutel;
    std::int64_t naRij = 0;
    for (bool eerste = true;; eerste = false) {
        // The next part in the key's order, after the last row of the part before.
        std::vector<OverzichtMutatie> deel;
        deel.reserve(std::size_t(deelGrootte));
        {
            // Later parts continue after the pair of key and rowid. If a part ends at rowid 7 and
            // rowid 9 has the same key, the next part begins at 9; the key alone would lose or
            // repeat such rows. The inner block ends the query before any step or tussendoor runs.
            auto q = eerste ? d.query(velden + QStringLiteral("WHERE GrootboekReknr = ? AND GrbrekBoekdatum >= ? "
                                                               "ORDER BY GrbrekBoekdatum, rowid LIMIT ?"),
                                      {db::Value(nr), db::Value(seek), db::Value(deelGrootte)})
                            : d.query(velden + QStringLiteral("WHERE GrootboekReknr = ? AND (GrbrekBoekdatum, rowid) > (?, ?) "
                                                               "ORDER BY GrbrekBoekdatum, rowid LIMIT ?"),
                                      {db::Value(nr), db::Value(naSleutel), db::Value(naRij), db::Value(deelGrootte)});
            while (q.next())
                deel.push_back(LeesOverzichtMutatie(q));
        }
        // A part that is not full is the last one. An account with exactly deelGrootte rows
        // therefore costs one more query, which returns nothing.
        const bool laatste = int(deel.size()) < deelGrootte;
        if (!deel.empty()) {
            // Taken before the loop below moves the rows away, and from the last row read even if
            // the period filter skips it, so the next part starts in the right place.
            naSleutel = deel.back().GrbrekBoekdatum;
            naRij = deel.back().rowid;
        }
        for (OverzichtMutatie& m : deel) {
            if (!f.laat(m.Periode))
                continue;
            if (!vreemdVooraf) {
                // Rows of other accounts between the seek position and the first own row (none
                // for charts whose numbers have one length).
                QString sql = QStringLiteral(
                    "SELECT 1 FROM GrootboekMutaties WHERE GrbrekBoekdatum >= ? AND (GrbrekBoekdatum < ? OR "
                    "(GrbrekBoekdatum = ? AND rowid < ?)) AND GrootboekReknr <> ? ");
                // Such rows exist when one number begins another. For account 41 the seek key is
                // 4100000000; a key of account 4100 starting with 41002 lies after it, yet before
                // the keys of account 41 that start with 412.
                std::vector<db::Value> params{db::Value(seek), db::Value(m.GrbrekBoekdatum), db::Value(m.GrbrekBoekdatum),
                                              db::Value(m.rowid), db::Value(nr)};
                // The period is no way in (its index would walk every row of the range): the key is.
                if (f.aan) {
                    sql += QStringLiteral("AND +Periode >= ? AND +Periode <= ? ");
                    params.emplace_back(f.van);
                    params.emplace_back(f.tm);
                }
                auto v = d.query(sql + QStringLiteral("LIMIT 1"), params);
                vooraf(v.next());
            }
            stap({true, std::move(m)});
        }
        if (laatste)
            break;
        if (tussendoor)
            tussendoor();
    }
    // Reached without an answer when no own row passed the period filter; then any later row of
    // another account decides.
    if (!vreemdVooraf)
        vooraf(feiten.vreemdeNa(nr, seek));
}

bool HeeftKostenplaatsMutatie(db::Database& d, const QString& reknr, int code)
{
    auto q = d.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM GrootboekMutaties WHERE GrootboekReknr = ? AND "
                                    "Kostenplaats = ?)"),
                     {db::Value(reknr.trimmed()), db::Value(code)});
    // EXISTS returns one row holding 0 or 1 and can stop at the first match.
    return q.next() && q.integer(0) != 0;
}

bool HeeftPeriodeMutatie(db::Database& d, const QString& reknr, const PeriodeFilter& f)
{
    // The bounds are used whatever f.aan says, so the answer only has meaning for a filter whose
    // range is filled in.
    auto q = d.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM GrootboekMutaties WHERE GrootboekReknr = ? AND "
                                    "Periode >= ? AND Periode <= ?)"),
                     {db::Value(reknr.trimmed()), db::Value(f.van), db::Value(f.tm)});
    return q.next() && q.integer(0) != 0;
}

std::optional<Currency> KaartBudget(db::Database& d, const QString& reknr, std::optional<int> kostenplaatsCode,
                                    const QString& boekjaar)
{
    // With a cost centre only its own budget row counts; when that row is missing, the account's
    // total is not used instead.
    if (kostenplaatsCode) {
        if (const auto b = tabellen::LeesBudget(d, tabellen::MaakBudgetIndex(reknr, *kostenplaatsCode, boekjaar)))
            return b->TotaalBudget;
        return std::nullopt;
    }
    // The account's budget of the year over all its cost centres; "found" when the account
    // has any budget row.
    return tabellen::JaarbudgetVan(d, reknr, boekjaar);
}

QString RealisatieTekst(const Session& s, Currency saldo, std::optional<Currency> budget)
{
    double procent = 0;
    // The sign of the balance is dropped but that of the budget is kept: -500 against 1000 gives
    // 50.0, and 500 against -1000 gives -50.0. A missing or zero budget leaves 0, which also
    // avoids the division by zero.
    if (budget && !budget->isZero())
        procent = double(saldo.abs().raw()) / double(budget->raw()) * 100.0;
    // One decimal, halves away from zero.
    double afgerond = std::round(procent * 10.0) / 10.0;
    // A negative zero compares equal to 0, so -0.04 percent, which rounds to -0.0, is replaced by
    // a plain zero here.
    if (afgerond == 0)
        afgerond = 0; // no "-0,0"
    QString t = QString::number(afgerond, 'f', 1);
    t.replace(u'.', s.DecimaalTeken);
    return t + QStringLiteral(" %");
}

} // namespace tv::reports
