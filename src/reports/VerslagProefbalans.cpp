/*
 * Computes the trial balance: per account the opening balance, the mutations and the sum of both,
 * each as debit and credit, with grand totals and, on request, subtotal rows per account group.
 * BerekenProefbalans lets a Run fill the result, then derives from the finished totals whether
 * printing is offered and whether the pairs balance. The mutations come from the figures stored on
 * the accounts or, for chosen cost centres, from one query summed beforehand. The list and export
 * functions only reshape finished rows and add up nothing themselves.
 */
#include "reports/VerslagProefbalans.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/tabellen/Rekeningen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/Subtotaalblokken.h"

#include <QtCore/QHash>

namespace tv::reports {

using namespace tv::common;

using common::LijstRij;
using common::LijstWaarde;

namespace {


// The mutation sums of one account in the chosen cost centres.
struct MutatieSom {
    Currency debet, credit;
};

// One grouped sum over the mutations of the chosen cost centres, by account. "D" and "C"
// are compared exactly (the column itself compares without case). An account without a
// counted mutation is absent; one whose counted mutations carry another side has zeros.
// "+GrootboekReknr" keeps the account index out of the grouping: one pass over the table and
// one sort of the rows that count beats fetching every row through the index.
QHash<QString, MutatieSom> MutatieSommen(db::Database& d, const ProefbalansSelectie& sel)
{
    QHash<QString, MutatieSom> uit;
    std::vector<db::Value> codes;
    QStringList plaatsen;
    for (const KostenplaatsKeuze& k : sel.kostenplaatsen) {
        // Codes of zero or less are dropped; the placeholders grow in step with the codes, so the
        // IN list and the bound values keep the same length.
        if (k.code <= 0)
            continue;
        codes.emplace_back(std::int64_t(k.code));
        plaatsen << QStringLiteral("?");
    }
    // With no usable code the map stays empty, and draai then lists no account at all.
    if (codes.empty())
        return uit;
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, "
                                    "SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag ELSE 0 END), "
                                    "SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0 END) "
                                    "FROM GrootboekMutaties WHERE Kostenplaats IN (%1) GROUP BY +GrootboekReknr")
                         .arg(plaatsen.join(u',')),
                     codes);
    while (q.next()) {
        // Upper case makes the key independent of how a mutation spells its account number; draai
        // looks it up the same way. Adding instead of assigning merges groups that differ only in
        // case.
        MutatieSom& m = uit[q.value(0).toString().toUpper()];
        m.debet += q.currency(1);
        m.credit += q.currency(2);
    }
    return uit;
}

// "Sub: 11 Vaste activa", cut or padded to 30 characters.
QString SubtotaalLabel(const QString& groep, const QString& kopOmschrijving)
{
    return (QStringLiteral("Sub: ") + groep + u' ' + kopOmschrijving).leftJustified(30, u' ', true);
}

// One calculation: it writes into the caller's result and keeps references to the session and the
// selection, so all three must outlive it.
class Run {
public:
    Run(Session& s, const ProefbalansSelectie& sel, ProefbalansResultaat& res)
        : s_(s), sel_(sel), res_(res),
          groepen_(sel.subtotalen ? sel.SubtotaalNiveau : 0,
                   [this](const QString& g, const SubtotaalBedragen& som, bool leegErna) { blok(g, som, leegErna); }, true)
    {
    }

    void draai()
    {
        std::vector<tabellen::RekeningSaldi> schema = tabellen::LeesRekeningSaldi(s_.database());
        if (schema.empty()) {
            res_.rekeningschemaLeeg = true;
            return;
        }
        // The headings get a pass of their own, so that blok finds each one wherever it stands in
        // the schema. The map holds its own strings and is not touched by the moves in the second
        // pass.
        for (const tabellen::RekeningSaldi& r : schema)
            if (IsSubtotaalRegel(r.GrootboekReknr))
                koppen_.insert(r.GrootboekReknr, r.Omschrijving);
        QHash<QString, MutatieSom> sommen;
        if (!sel_.integraal)
            sommen = MutatieSommen(s_.database(), sel_);
        // Only levels 1 and 2 give subtotals; with any other level the list has account rows
        // alone.
        subtotaal_ = sel_.subtotalen && (sel_.SubtotaalNiveau == 1 || sel_.SubtotaalNiveau == 2);
        res_.regels.reserve(schema.size());

        for (tabellen::RekeningSaldi& r : schema) {
            if (IsSubtotaalRegel(r.GrootboekReknr) || r.isNul())
                continue;
            ProefbalansBedragen b{};
            // The opening balance is the account's whole stored one in both modes; only the
            // mutations are narrowed to the cost centres.
            b[0] = r.BeginsaldoDebet;
            b[1] = r.BeginsaldoCredit;
            if (sel_.integraal) {
                b[2] = r.MutatieLopendDebet + r.MutatieCumDebet;
                b[3] = r.MutatieLopendCredit + r.MutatieCumCredit;
            } else {
                const auto m = sommen.constFind(r.GrootboekReknr.toUpper());
                // An account without counted mutations is left out entirely, so its opening
                // balance is missing from the totals too. One found with zero sums keeps its row.
                if (m == sommen.constEnd())
                    continue;
                b[2] = m->debet;
                b[3] = m->credit;
            }
            // Debit and credit are added separately and not netted: opening debit 100 with
            // mutations of 50 debit and 30 credit gives 150 debit and 30 credit.
            b[4] = b[0] + b[2];
            b[5] = b[1] + b[3];
            // This comes before the account's own row, so that the subtotal of a finished group
            // lands above the first account of the next. It also needs the account number, which
            // the next statement moves away.
            if (subtotaal_)
                groepen_.stap(r.GrootboekReknr, b);
            res_.regels.push_back(
                {ProefbalansRegel::Soort::Rekening, std::move(r.GrootboekReknr), std::move(r.Omschrijving), b});
            // Only account rows count here; subtotal rows repeat amounts already included.
            for (std::size_t i = 0; i < b.size(); ++i)
                res_.totalen[i] += b[i];
        }
        // No later account follows to close the last group, so it is closed here.
        if (subtotaal_)
            groepen_.slot();
    }

private:
    // A blank line, the red subtotal line of the group and, unless it closes the list,
    // another blank line.
    void blok(const QString& g, const ProefbalansBedragen& set, bool leegErna)
    {
        // Rebuilds the number under which the group's heading is stored: group "11" with
        // PositiesGrbnr 4 gives "11**". Without such a heading the label has no description.
        const QString kop = (g + QStringLiteral("**********")).left(s_.PositiesGrbnr);
        res_.regels.push_back({});
        res_.regels.push_back(
            {ProefbalansRegel::Soort::Subtotaal, SubtotaalMarkering, SubtotaalLabel(g, koppen_.value(kop)), set});
        if (leegErna)
            res_.regels.push_back({});
    }

    Session& s_;
    const ProefbalansSelectie& sel_;
    ProefbalansResultaat& res_;
    QHash<QString, QString> koppen_;
    SubtotaalGroepen groepen_;
    bool subtotaal_ = false;
};

} // namespace

std::vector<common::LijstKolom> ProefbalansKolommen(int scrollbalkBreedte)
{
    std::vector<common::LijstKolom> k{{QStringLiteral("Reknr."), 800, false},
                                      {QStringLiteral("Omschrijving"), 2070 - scrollbalkBreedte, false}};
    // The scroll bar's width comes off the description, so columns and bar together stay 9848
    // wide: with a bar of 255 the description gets 1815.
    for (int i = 0; i < 3; ++i) {
        k.push_back({QStringLiteral("Debet"), 1163, true});
        k.push_back({QStringLiteral("Credit"), 1163, true});
    }
    return k;
}

QString OnbetrouwbaarMelding()
{
    return QStringLiteral("De gepresenteerde gegevens zullen onbetrouwbaar zijn!") + CrLf
           + QStringLiteral("Er zijn nog factuurmutaties aanwezig die verwerkt dienen te worden!");
}

ProefbalansResultaat BerekenProefbalans(Session& s, const ProefbalansSelectie& sel)
{
    ProefbalansResultaat res;
    res.kostenplaatsOmschrijving = sel.Omschrijving();
    Run(s, sel, res).draai();
    // Without rows the print flag and the balance check keep their initial values.
    if (res.rekeningschemaLeeg || res.regels.empty())
        return res;
    res.afdrukbaar = std::any_of(res.totalen.begin(), res.totalen.end(), [](Currency c) { return !c.isZero(); });
    if (sel.integraal) {
        res.controle = ProefbalansResultaat::Controle::Tonen;
        // Pair i takes totals 2i and 2i+1: opening balance 0 and 1, mutations 2 and 3, trial
        // balance 4 and 5.
        for (std::size_t i = 0; i < 3; ++i)
            res.inEvenwicht[i] =
                InEvenwicht(s, FormatBedrag(s, res.totalen[2 * i]), FormatBedrag(s, res.totalen[2 * i + 1]));
    } else {
        res.controle = ProefbalansResultaat::Controle::Verbergen;
    }
    return res;
}

bool InEvenwicht(const Session& s, const QString& debet, const QString& credit)
{
    // Compares the amounts as their texts read back, so a difference the display form drops does
    // not count. Text that cannot be read counts as zero.
    return LeesBedrag(s, debet).value_or(Currency()) == LeesBedrag(s, credit).value_or(Currency());
}

std::vector<common::LijstRij> ProefbalansLijstRijen(const std::vector<ProefbalansRegel>& regels)
{
    std::vector<LijstRij> uit;
    uit.reserve(regels.size());
    for (const ProefbalansRegel& r : regels) {
        LijstRij rij;
        if (r.soort == ProefbalansRegel::Soort::Leeg) {
            // A blank row still gets a cell for every column.
            rij.cellen.resize(AantalProefbalansKolommen);
        } else {
            rij.cellen.push_back(LijstWaarde::tekst(r.reknr));
            rij.cellen.push_back(LijstWaarde::tekst(r.omschrijving));
            for (Currency c : r.bedragen)
                rij.cellen.push_back(LijstWaarde::bedrag(c));
            if (r.soort == ProefbalansRegel::Soort::Subtotaal)
                rij.kleur = Kleuren::Rood;
        }
        uit.push_back(std::move(rij));
    }
    return uit;
}

// The header sets the number of fields per line, so its captions must follow the list's column
// order. The totals line has a fixed eight fields, two leading and six amounts, and lines up only
// under a header of eight.
std::vector<QStringList> LijstExportRegels(const QStringList& kop, const common::RapportLijstModel& lijst,
                                           const std::array<QString, 6>& totalen)
{
    std::vector<QStringList> uit;
    uit.push_back(kop);
    for (int r = 0; r < lijst.aantal(); ++r) {
        QStringList l;
        for (int k = 0; k < kop.size(); ++k)
            l << lijst.tekst(r, k);
        uit.push_back(l);
    }
    uit.push_back(QStringList(kop.size(), QString()));
    QStringList tot{QStringLiteral("Totaal telling"), QString()};
    for (const QString& t : totalen)
        tot << t;
    uit.push_back(tot);
    return uit;
}

std::vector<QStringList> ProefbalansExportRegels(const common::RapportLijstModel& lijst,
                                                 const std::array<QString, 6>& totalen)
{
    return LijstExportRegels({QStringLiteral("Grootboekreknr."), QStringLiteral("Omschrijving"),
                              QStringLiteral("Beginbalans-debet"), QStringLiteral("Beginbalans-credit"),
                              QStringLiteral("Mutatiebalans-debet"), QStringLiteral("Mutatiebalans-credit"),
                              QStringLiteral("Proefbalans-debet"), QStringLiteral("Proefbalans-credit")},
                             lijst, totalen);
}

} // namespace tv::reports
