/*
 * Works out the figures of the annual report form: chart accounts become import lines, the lines
 * are added up by rubric into numbered fields, and screen totals and breakdown lists are derived
 * from the result. Last year's lines and the budgets have to be in place before the import lines
 * are made, because they help decide which accounts stay in. The two kinds of report each have
 * their own accumulator, and both expect the lines of a rubric to follow one another, since their
 * running totals can restart when the rubric changes. Screen totals read the fields back, so they
 * come after the lines. The breakdown lines stored along the way serve the chapter totals and the
 * lists.
 */
#include "annual/JaarrapportWerkruimte.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/tabellen/Budgetten.h"
#include "common/tabellen/Rekeningen.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QtCore/QSet>

#include <algorithm>
#include <stdexcept>

namespace tv::annual {

using namespace tv::common;

namespace {

bool IsGroep(const QString& rubriek, std::initializer_list<const char*> groepen)
{
    const QString g = rubriek.left(2);
    for (const char* x : groepen)
        if (g == QLatin1String(x))
            return true;
    return false;
}

// An empty text gives the null character, which equals no digit, so an empty rubric takes the last
// branch wherever the first digit decides.
QChar Eerste(const QString& t) { return t.isEmpty() ? QChar() : t.at(0); }

// Whether a balance field holds an amount at two decimals: the cents rounded up from the third
// decimal, as the amount formatter shows it.
bool IsBedrag(Currency c) { return c.abs().raw() >= 50; }

} // namespace

// Room for the numbers 0 to 999; whether the form really has a number is asked of bestaat before
// the table is indexed.
Velden::Velden(const Session& s, const Soortregels& regels) : s_(s), regels_(regels), velden_(1000) {}

// A figure is formatted at its first reading and the text is kept until the field is written
// again. The reference points into the field, so a later write to that field changes the text it
// refers to.
const QString& Velden::tekst(int n) const
{
    // Static, so that the reference returned for a field that does not exist stays valid after the
    // call.
    static const QString leeg;
    if (!bestaat(n))
        return leeg;
    Veld& v = velden_[std::size_t(n)];
    if (v.figuur && !v.getoond) {
        v.tekst = FormatBedrag(s_, v.bedrag, v.haken, true);
        v.getoond = true;
    }
    return v.tekst;
}

// Gives the stored amount rather than its display form, so calculations do not depend on how the
// text is formatted; a field filled with text has none.
std::optional<Currency> Velden::figuur(int n) const
{
    if (!bestaat(n) || !velden_[std::size_t(n)].figuur)
        return std::nullopt;
    return velden_[std::size_t(n)].bedrag;
}

Velden::Veld& Velden::schrijf(int n)
{
    if (!bestaat(n))
        throw std::out_of_range("the annual report form has no field " + std::to_string(n));
    // The hook runs after the check and before the new value is stored, so during the call the
    // field still holds its old contents.
    if (hook_)
        hook_(n);
    return velden_[std::size_t(n)];
}

void Velden::zetTekst(int n, const QString& tekst)
{
    Veld& v = schrijf(n);
    // Replacing the whole record also drops an earlier figure, so the field counts as text from
    // here on.
    v = Veld{tekst, {}, false, false, false};
}

void Velden::zetFiguur(int n, Currency bedrag, bool haken)
{
    Veld& v = schrijf(n);
    // The text starts empty and not yet shown, which makes tekst format the new amount at the next
    // reading instead of returning the old one.
    v = Veld{{}, bedrag, true, haken, false};
}

bool HeeftBedragen(const tabellen::PknRekening& r)
{
    // The columns are tested one by one, not as a balance: an opening debit of 100 against an
    // opening credit of 100 still counts as having amounts.
    for (Currency c : {r.BeginsaldoDebet, r.BeginsaldoCredit, r.MutatieCumDebet, r.MutatieLopendDebet, r.MutatieCumCredit,
                       r.MutatieLopendCredit})
        if (IsBedrag(c))
            return true;
    return false;
}

RubriekRegel ImportRegelVan(const tabellen::PknRekening& r)
{
    RubriekRegel l;
    l.rubriek = r.pknnr;
    // The two opening columns are rounded apart, halves to the even unit: 2.50 debit and 1.50
    // credit both become 2, so the opening balance is 0.
    l.beginsaldo = r.BeginsaldoDebet.roundedHalfEven(0) - r.BeginsaldoCredit.roundedHalfEven(0);
    // Here the two movements are added first and rounded once: 0.40 and 0.40 give 0.80 and so 1,
    // where rounding them apart would give 0.
    l.debet = (r.MutatieCumDebet + r.MutatieLopendDebet).roundedHalfEven(0);
    l.credit = (r.MutatieCumCredit + r.MutatieLopendCredit).roundedHalfEven(0);
    l.grootboekReknr = r.GrootboekReknr;
    return l;
}

JaarrapportWerkruimte::JaarrapportWerkruimte(const Session& s, Soort soort)
    : s_(s), regels_(Soortregels::Voor(soort)), w_(s.PositiesGrbnr), velden_(s, regels_), open_(1000)
{
    // The hidden sample amount: its printed width is that of an amount column.
    velden_.zetTekst(999, QStringLiteral("123456789012345"));
}

// Cuts an amount to whole units, going up only when the fraction is at least 0.995: 12.99 gives 12
// and 12.995 gives 13. The size is rounded and the sign put back afterwards, so -12.995 gives -13.
Currency JaarrapportWerkruimte::Heel(Currency bedrag)
{
    const std::int64_t raw = bedrag.raw();
    // The negation is done unsigned, because the most negative 64-bit value has no positive
    // counterpart in the signed type.
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    auto eenheden = std::int64_t(a / std::uint64_t(Currency::Scale));
    if (a % std::uint64_t(Currency::Scale) >= 9950)
        ++eenheden;
    return Currency::fromUnits(raw < 0 ? -eenheden : eenheden);
}

namespace {

// A figure as an amount: beyond the largest amount the program shows, none.
std::optional<Currency> AlsBedrag(Currency figuur)
{
    if (figuur.abs() > MaxBedrag)
        return std::nullopt;
    return figuur;
}

} // namespace

// For adding up: an amount too large to show and a text that is no amount both count as zero here.
Currency JaarrapportWerkruimte::VeldBedrag(int n) const
{
    if (const std::optional<Currency> f = velden_.figuur(n))
        return AlsBedrag(*f).value_or(Currency());
    // A box the program filled: its amount's display form, "<1.234,56>" a negative one; any
    // other text counts as zero.
    return LeesBedrag(s_, veld(n)).value_or(Currency());
}

// Reads the field as VeldBedrag does but keeps "no amount" apart from zero, for a caller that has
// to tell the two.
std::optional<Currency> JaarrapportWerkruimte::VeldAlsBedrag(int n) const
{
    if (const std::optional<Currency> f = velden_.figuur(n))
        return AlsBedrag(*f);
    return LeesBedrag(s_, veld(n));
}

QString JaarrapportWerkruimte::bedragTekst(Currency bedrag, bool haken) const
{
    // The same rounding as schrijf applies, so an amount shown in a list agrees with that amount
    // in a field.
    return FormatBedrag(s_, Heel(bedrag), haken, true);
}

void JaarrapportWerkruimte::schrijf(int n, Currency bedrag, bool haken)
{
    // Number 0 means the rubric has no box for this figure; callers can pass it on without
    // testing.
    if (n != 0)
        velden_.zetFiguur(n, Heel(bedrag), haken);
}

void JaarrapportWerkruimte::VullenKolomkoppen()
{
    // The captions are taken as they stand now, so the year in field 1 must be filled first, and a
    // later change of it needs another call.
    KopJaar = veld(1);
    KopBegroting = kolomkop(Kolomkop::Begroting);
    KopRekening = kolomkop(Kolomkop::Rekening);
    KopRekeningVorigJaar = kolomkop(Kolomkop::RekeningVorigJaar);
}

// Whether last year is present is told apart from its lines, as a year that is there may have
// none. Pointers handed out by vorigJaarRegel point into the old list and end with this call.
void JaarrapportWerkruimte::ZetVorigJaar(std::vector<RubriekRegel> regels, bool aanwezig)
{
    vorigJaar_ = std::move(regels);
    vorigJaarAanwezig_ = aanwezig;
    vorigJaarIndex_.clear();
    for (std::size_t i = 0; i < vorigJaar_.size(); ++i) {
        const QString sleutel = vorigJaar_[i].sleutel(w_);
        // Of several lines with one key the first is the one found.
        if (!vorigJaarIndex_.contains(sleutel))
            vorigJaarIndex_.insert(sleutel, i);
    }
}

const RubriekRegel* JaarrapportWerkruimte::vorigJaarRegel(const RubriekRegel& regel) const
{
    auto it = vorigJaarIndex_.constFind(regel.sleutel(w_));
    return it == vorigJaarIndex_.constEnd() ? nullptr : &vorigJaar_[it.value()];
}

bool JaarrapportWerkruimte::heeftVorigJaarcijfer(const RubriekRegel& regel, const QString& rubriek) const
{
    const Routering* r = regels_.routering(rubriek);
    // Last year's figure counts only if the rubric has a column box to show it in.
    if (!r || r->PrevYearField == 0 || !vorigJaarAanwezig_)
        return false;
    const RubriekRegel* v = vorigJaarRegel(regel);
    // The parts are tested separately, so an account with 50 debit and 50 credit has a figure even
    // though its balance is zero.
    return v && (!v->beginsaldo.isZero() || !v->debet.isZero() || !v->credit.isZero());
}

int JaarrapportWerkruimte::MaakImportRegels(const std::vector<tabellen::PknRekening>& rekeningen)
{
    ImportRegels.clear();
    ImportRegels.reserve(rekeningen.size());
    QSet<QString> ditJaar;
    for (const tabellen::PknRekening& r : rekeningen) {
        // An account without a rubric is not noted in ditJaar either, which lets the loop over
        // last year's lines pick it up under its former rubric.
        if (r.pknnr.trimmed().isEmpty())
            continue;
        RubriekRegel regel = ImportRegelVan(r);
        // Noted before the zero test, so an account left out by that test is not brought back by
        // the loop over last year's lines.
        ditJaar.insert(regel.sleutel(w_));
        // The church leaves out an account without amounts, but not one that has a figure in
        // another column of its rubric, last year's or the budget: only what is zero in every
        // column the report shows stays out.
        if (regels_.nultoets && !HeeftBedragen(r) && !heeftVorigJaarcijfer(regel, regel.rubriek)
            && !heeftBudgetcijfer(regel, regel.rubriek))
            continue;
        ImportRegels.push_back(std::move(regel));
    }
    // Last year's figure of an account that has no rubric this year (or is gone from the
    // chart) stays in last year's column under last year's rubric, with nothing this year.
    bool erbij = false;
    if (vorigJaarAanwezig_)
        for (const RubriekRegel& v : vorigJaar_) {
            const QString sleutel = v.sleutel(w_);
            // The second test passes only the line the index finds for its key. A duplicate would
            // otherwise add a second import line, and the first line's figure would be counted
            // twice.
            if (ditJaar.contains(sleutel) || vorigJaarRegel(v) != &v)
                continue;
            RubriekRegel regel{v.rubriek, {}, {}, {}, v.grootboekReknr};
            if (!heeftVorigJaarcijfer(regel, v.rubriek))
                continue;
            ImportRegels.push_back(std::move(regel));
            // The added lines stand at the end. Left there, a rubric met for the second time could
            // start its totals anew and overwrite its fields with the later part alone.
            erbij = true;
        }
    // The routing takes the accounts of one rubric together, in the order of the chart's
    // rubric index.
    if (erbij)
        std::stable_sort(ImportRegels.begin(), ImportRegels.end(), [](const RubriekRegel& a, const RubriekRegel& b) {
            if (const int c = a.rubriek.compare(b.rubriek, Qt::CaseInsensitive); c != 0)
                return c < 0;
            // Ledger numbers are compared as text, so "100" comes before "20".
            return a.grootboekReknr.compare(b.grootboekReknr, Qt::CaseInsensitive) < 0;
        });
    return int(ImportRegels.size());
}

int JaarrapportWerkruimte::LeesImportRegels(db::Database& d)
{
    std::vector<tabellen::PknRekening> rekeningen;
    std::vector<tabellen::BudgetTotaal> totalen;
    {
        // One snapshot: a posting elsewhere cannot come between the balances and the budgets.
        db::ReadTransaction t(d);
        rekeningen = tabellen::LeesPknRekeningen(d);
        // The budget year is the text of field 1, which must be filled before this call.
        totalen = tabellen::LeesBudgetTotalen(d, veld(1).trimmed());
    }
    QHash<QString, Jaarbudget> budget;
    budget.reserve(qsizetype(totalen.size()));
    for (const tabellen::BudgetTotaal& b : totalen)
        budget.insert(b.GrootboekReknr, {b.kosten, b.opbrengst, b.kostenHeel, b.opbrengstHeel});
    // The budgets go in first, because MaakImportRegels asks heeftBudgetcijfer whether an account
    // without amounts must stay.
    ZetBudgetten(std::move(budget));
    return MaakImportRegels(rekeningen);
}

// Starts from empty running totals and an empty breakdown, then sends each import line to the
// boxes its rubric's routing names.
void JaarrapportWerkruimte::VerwerkenImportRegels()
{
    specificatie_.clear();
    perRubriek_.clear();
    groep_ = {};
    apart_ = {};
    stand_ = {};
    // Only the slots listed in openVelden_ can be filled, so there is no need to go through all of
    // open_.
    for (int veld : openVelden_)
        open_[std::size_t(veld)].reset();
    openVelden_.clear();
    const bool diaconie = soort() == Soort::Diaconie;
    for (std::size_t i = 0; i < ImportRegels.size(); ++i) {
        const QString rubriek = ImportRegels[i].rubriek;
        const Routering* r = regels_.routering(rubriek);
        // A rubric without routing reaches neither a field nor the breakdown.
        if (!r)
            continue;
        // A copy of the row's flag: the accumulator may set it, for this line only.
        bool nieuweGroep = r->NewGroup;
        // verwerk collects its boxes in open_ and they are written once, after the last line.
        // AddRubriekRegel writes its fields at every line, so there a later line replaces the
        // running value of an earlier one.
        if (diaconie)
            verwerk(i, r->OpeningField, r->ClosingField, rubriek, nieuweGroep, r->WithBudget, r->BudgetField,
                    r->PrevYearField, r->MutationField1, r->MutationField2);
        else
            AddRubriekRegel(i, r->OpeningField, r->ClosingField, rubriek, nieuweGroep, r->WithBudget, r->BudgetField,
                            r->PrevYearField, r->MutationField1, r->MutationField2);
        // The extra columns are no box of the accumulator: reading one here sees its own sum.
        if (r->ExtraField != 0)
            AddRegelSaldo(i, r->ExtraField);
    }
    // The collected boxes must be in the fields before the totals, which read the fields. Nulpas
    // comes last so that it also covers the totals.
    schrijfOpen();
    Schermtotalen();
    Nulpas();
}

// Adds last year's parts to the caller's running sums and returns the line for its balance and
// rubric; without a line the sums stay as they are.
const RubriekRegel* JaarrapportWerkruimte::telVorigJaar(const RubriekRegel& regel, Currency& begin, Currency& debet,
                                                         Currency& credit) const
{
    const RubriekRegel* v = vorigJaarAanwezig_ ? vorigJaarRegel(regel) : nullptr;
    if (v) {
        begin += v->beginsaldo;
        debet += v->debet;
        credit += v->credit;
    }
    return v;
}

namespace {

// The budget of an account in a rubric: a revenue row counts against a cost rubric. `heel`
// takes each row rounded to whole units, as the budget box adds them.
Currency Rubriekbudget(const Jaarbudget& b, const QString& rubriek, bool heel)
{
    // With costs of 1000 and revenue of 200, a rubric starting with 4 or 5 gets 800 and any other
    // rubric gets 1200.
    const QChar eerste = Eerste(rubriek);
    const bool kosten = eerste == u'4' || eerste == u'5';
    const Currency k = heel ? b.kostenHeel : b.kosten;
    const Currency o = heel ? b.opbrengstHeel : b.opbrengst;
    return kosten ? k - o : k + o;
}

} // namespace

bool JaarrapportWerkruimte::heeftBudgetcijfer(const RubriekRegel& regel, const QString& rubriek) const
{
    const Routering* r = regels_.routering(rubriek);
    if (!r || !r->WithBudget || r->BudgetField == 0)
        return false;
    auto it = budget_.constFind(regel.grootboekReknr);
    // Uses the amounts rounded per row, as the budget box does: a budget that comes to zero there
    // does not keep an account in.
    return it != budget_.constEnd() && !Rubriekbudget(it.value(), rubriek, true).isZero();
}

// The group's sum takes the rounded rows, while the returned amount for the breakdown is the
// unrounded one. Without budget rows nothing is returned and the caller leaves the budget box
// alone.
std::optional<Currency> JaarrapportWerkruimte::telBudget(const RubriekRegel& regel, const QString& rubriek,
                                                         Currency& groepBudget) const
{
    auto it = budget_.constFind(regel.grootboekReknr);
    if (it == budget_.constEnd())
        return std::nullopt;
    groepBudget += Rubriekbudget(it.value(), rubriek, true);
    return Rubriekbudget(it.value(), rubriek, false);
}

void JaarrapportWerkruimte::bewaarRegel(const RubriekRegel& regel, const QString& rubriek, Currency budget,
                                        Currency saldoVorigJaar)
{
    const QChar eerste = Eerste(rubriek);
    // Rubrics starting with 6, 7 or 9 get no breakdown line; neither does an empty rubric.
    if (eerste.isNull() || !QStringLiteral("0123458").contains(eerste))
        return;
    // The size before the push is the index the new line is about to get, so these two statements
    // must stay in this order.
    perRubriek_[rubriek].push_back(specificatie_.size());
    specificatie_.push_back({regel.grootboekReknr, rubriek, budget, regel.beginsaldo, regel.saldo(), saldoVorigJaar});
}

void JaarrapportWerkruimte::zetOpen(int veld, Currency bedrag, bool haken)
{
    if (veld == 0)
        return;
    // Checked here so that a wrong number fails at the line that uses it, and before open_ is
    // indexed with it.
    if (!velden_.bestaat(veld))
        throw std::out_of_range("the annual report form has no field " + std::to_string(veld));
    std::optional<OpenVak>& v = open_[std::size_t(veld)];
    // A number is listed once, at its first use; later amounts for that box replace the earlier
    // one.
    if (!v)
        openVelden_.push_back(veld);
    v = OpenVak{bedrag, haken};
}

void JaarrapportWerkruimte::schrijfOpen()
{
    // The boxes are written in the order of their first use, and each slot is emptied for the next
    // round.
    for (int veld : openVelden_) {
        std::optional<OpenVak>& v = open_[std::size_t(veld)];
        schrijf(veld, v->bedrag, v->haken);
        v.reset();
    }
    openVelden_.clear();
}

// Handles a single line and writes its boxes at once, where VerwerkenImportRegels waits until the
// last line.
void JaarrapportWerkruimte::VerwerkRegel(std::size_t RegelIndex, int VeldBegin, int VeldEind, const QString& Rubriek,
                                         bool& NieuweTelling, bool MetBudget, int VeldBudget, int VeldVorigJaar,
                                         int VeldCredit, int VeldDebet)
{
    verwerk(RegelIndex, VeldBegin, VeldEind, Rubriek, NieuweTelling, MetBudget, VeldBudget, VeldVorigJaar, VeldCredit,
            VeldDebet);
    schrijfOpen();
}

void JaarrapportWerkruimte::verwerk(std::size_t RegelIndex, int VeldBegin, int VeldEind, const QString& Rubriek,
                                    bool& NieuweTelling, bool MetBudget, int VeldBudget, int VeldVorigJaar,
                                    int VeldCredit, int VeldDebet)
{
    const RubriekRegel& regel = ImportRegels.at(RegelIndex);
    Verwerkstand& t = stand_;
    // A new two-digit group restarts the totals and the group's budget, whatever the caller said.
    if (t.HuidigeRubriek.left(2) != Rubriek.left(2)) {
        // The flag belongs to the caller, who sees it changed after the call. The very first line
        // comes here too, as no rubric has been set yet.
        NieuweTelling = true;
        t.GroepBudget = {};
    }
    if (!t.Gestart) {
        // The first line takes its own rubric as the current one, so the test below sees no
        // change.
        t.HuidigeRubriek = Rubriek;
        t.Gestart = true;
    }
    if (t.HuidigeRubriek != Rubriek) {
        // Without the flag the totals run on into the next rubric: 100 in the first and 50 in the
        // second leave 150 in the second rubric's box. The group's budget is not restarted here,
        // only at a new two-digit group.
        if (NieuweTelling) {
            t.TotaalBegin = t.TotaalDebet = t.TotaalCredit = {};
            t.VorigJaarBegin = t.VorigJaarDebet = t.VorigJaarCredit = {};
        }
        t.HuidigeRubriek = Rubriek;
    }
    t.TotaalBegin += regel.beginsaldo;
    t.TotaalDebet += regel.debet;
    t.TotaalCredit += regel.credit;

    // This year's boxes by the kind of rubric: a liability shows its opening without sign and
    // its closing from there, an income with its sign turned, everything else as booked.
    const QChar eerste = Eerste(Rubriek);
    if (eerste == u'2') {
        // An opening of -500 shows as 500; with 100 debit and 300 credit the closing becomes 500 -
        // 100 + 300 = 700.
        const Currency begin = t.TotaalBegin.abs();
        const bool passief = IsGroep(Rubriek, {"20", "23", "24", "25"});
        const bool fonds = IsGroep(Rubriek, {"21", "22"});
        // A rubric starting with 2 outside the groups 20 to 25 fills none of these boxes, though
        // its budget, last year's figure and breakdown line are still handled below.
        if (passief || fonds) {
            zetOpen(VeldBegin, begin);
            if (fonds) {
                // Always from the final totals, also when they come back to zero.
                zetOpen(VeldDebet, t.TotaalDebet);
                zetOpen(VeldCredit, t.TotaalCredit);
            }
            zetOpen(VeldEind, begin - t.TotaalDebet + t.TotaalCredit);
        }
    } else if (eerste == u'8') {
        zetOpen(VeldBegin, -t.TotaalBegin);
        // Without an opening, 50 debit and 1050 credit give -(50 - 1050) = 1000, so income shows
        // as a positive amount.
        zetOpen(VeldEind, -(t.TotaalBegin + t.TotaalDebet - t.TotaalCredit));
    } else {
        zetOpen(VeldBegin, t.TotaalBegin);
        zetOpen(VeldEind, t.TotaalBegin + t.TotaalDebet - t.TotaalCredit);
    }

    // Stays zero for the breakdown when the rubric has no budget or the account has no budget
    // rows.
    Currency budget;
    if (MetBudget)
        if (std::optional<Currency> u = telBudget(regel, Rubriek, t.GroepBudget)) {
            budget = *u;
            zetOpen(VeldBudget, t.GroepBudget);
        }

    Currency saldoVorigJaar;
    if (VeldVorigJaar != 0)
        if (const RubriekRegel* v = telVorigJaar(regel, t.VorigJaarBegin, t.VorigJaarDebet, t.VorigJaarCredit)) {
            saldoVorigJaar = v->saldo();
            const Currency y = Heel(t.VorigJaarBegin.abs() + t.VorigJaarDebet - t.VorigJaarCredit);
            const QChar vorig = Eerste(v->rubriek);
            // The rubric of last year's own line decides the sign, as the account may have had
            // another rubric then. A cost of 100 debit and 150 credit gives -50, shown in
            // brackets; other rubrics show the amount without sign.
            if (vorig == u'4' || vorig == u'5')
                zetOpen(VeldVorigJaar, y, y < Currency());
            else
                zetOpen(VeldVorigJaar, y.abs());
        }

    bewaarRegel(regel, Rubriek, budget, saldoVorigJaar);
}

void JaarrapportWerkruimte::AddRubriekRegel(std::size_t regelIndex, int OpeningField, int ClosingField,
                                            const QString& Rubric, bool& NewGroup, bool WithBudget, int BudgetField,
                                            int PrevYearField, int MutationField1, int MutationField2)
{
    const RubriekRegel& regel = ImportRegels.at(regelIndex);
    // Cleared first, so that after the call it holds this line's opening balance or, when the line
    // gets no breakdown, zero.
    WerkBedrag = {};
    // A rubric inside another group's code range with fields of its own keeps totals of its
    // own: the group around it goes on as if its lines were not there.
    Groepstand& g = regels_.apartGeteld(Rubric) ? apart_ : groep_;
    // The comparison is with the last rubric of the same set of totals, so a rubric counted apart
    // does not make the surrounding group restart.
    if (g.vorigeRubriek.left(2) != Rubric.left(2)) {
        NewGroup = true;
        g.begroting = {};
    }
    if (!g.rubriekGezet) {
        g.vorigeRubriek = Rubric;
        g.rubriekGezet = true;
    }
    // Both conditions are needed: more lines of the same rubric keep adding up, and a new rubric
    // without the flag continues the totals of the one before.
    if (Rubric != g.vorigeRubriek && NewGroup) {
        g.begin = g.debet = g.credit = {};
        g.beginVorigJaar = g.debetVorigJaar = g.creditVorigJaar = {};
    }
    g.begin += regel.beginsaldo;
    g.debet += regel.debet;
    g.credit += regel.credit;
    g.vorigeRubriek = Rubric;

    // The group's figures, signed by the kind of rubric.
    const Currency B = Heel(g.begin);
    const Currency D = g.debet;
    const Currency C = g.credit;
    const Currency E = Heel(g.begin + D - C);
    const QChar eerste = Eerste(Rubric);
    // A movement field always shows the rubric's running total, so the last line leaves the
    // final total there (also when it comes back to zero).
    auto mutatie = [&](int veld, Currency totaal) {
        if (veld != 0)
            schrijf(veld, Heel(totaal));
    };
    // Every cost rubric, 56 to 58 as well as 53, shows its debit balance as it stands, this
    // year and last year alike.
    if (eerste == u'4' || eerste == u'5') {
        schrijf(OpeningField, B);
        schrijf(ClosingField, E);
    } else if (eerste == u'8') {
        schrijf(OpeningField, -B);
        schrijf(ClosingField, -E);
    } else if (IsGroep(Rubric, {"20", "23", "24", "25"})) {
        // The sign is turned here, while groups 21 and 22 take the opening without sign: an
        // opening of 200 debit shows as -200 here and as 200 there.
        schrijf(OpeningField, -B);
        // The first movement field takes the debit side here; for groups 21 and 22 it takes the
        // credit side. The routing's field numbers have to follow that.
        mutatie(MutationField1, D);
        mutatie(MutationField2, C);
        schrijf(ClosingField, Heel(-B - D + C));
    } else if (IsGroep(Rubric, {"21", "22"})) {
        schrijf(OpeningField, B.abs());
        mutatie(MutationField2, D);
        mutatie(MutationField1, C);
        schrijf(ClosingField, Heel(B.abs() - D + C));
    } else {
        schrijf(OpeningField, B);
        schrijf(ClosingField, E);
    }

    // The account's budget rows of the year; a revenue row on a cost rubric counts against it.
    Currency regelBudget;
    // The field shows the budget of the whole group so far, while regelBudget keeps this account's
    // share for the breakdown.
    if (WithBudget)
        if (std::optional<Currency> u = telBudget(regel, Rubric, g.begroting)) {
            regelBudget = *u;
            schrijf(BudgetField, g.begroting);
        }

    Currency saldoVorigJaar;
    if (PrevYearField != 0) {
        if (const RubriekRegel* v = telVorigJaar(regel, g.beginVorigJaar, g.debetVorigJaar, g.creditVorigJaar)) {
            saldoVorigJaar = v->saldo();
            const QChar vorig = Eerste(v->rubriek);
            if (vorig == u'4' || vorig == u'5') {
                const Currency x = Heel(g.beginVorigJaar + g.debetVorigJaar - g.creditVorigJaar);
                schrijf(PrevYearField, x, x < Currency());
            } else {
                // For an income rubric without an opening, 50 debit and 1050 credit give -1000,
                // shown as 1000.
                schrijf(PrevYearField, Heel(g.beginVorigJaar.abs() + g.debetVorigJaar - g.creditVorigJaar).abs());
            }
        }
    }

    // The growth of the list tells whether bewaarRegel kept the line, as it returns nothing
    // itself.
    const std::size_t voor = specificatie_.size();
    bewaarRegel(regel, Rubric, regelBudget, saldoVorigJaar);
    if (specificatie_.size() != voor)
        WerkBedrag = regel.beginsaldo;
}

// The field itself is the running sum: its present amount is read back and this line's balance is
// added.
void JaarrapportWerkruimte::AddRegelSaldo(std::size_t regelIndex, int TargetField)
{
    const RubriekRegel& regel = ImportRegels.at(regelIndex);
    Currency RegelSaldo = regel.beginsaldo;
    // Movements on income count credit minus debit, so 50 debit and 1050 credit add 1000;
    // elsewhere 300 debit and 20 credit add 280. The opening goes in as booked in both cases.
    if (Eerste(regel.rubriek) == u'8')
        RegelSaldo = RegelSaldo - regel.debet + regel.credit;
    else
        RegelSaldo = RegelSaldo + regel.debet - regel.credit;
    schrijf(TargetField, VeldBedrag(TargetField) + Heel(RegelSaldo));
}

// Starts a new sum, where AddVelden continues the one in WerkBedrag. Summing 10 to 12 without
// writing and then adding 20 to 21 with target 30 puts the sum of both ranges in field 30.
void JaarrapportWerkruimte::SumVelden(int FirstField, int LastField, int TargetField, bool NoWrite)
{
    WerkBedrag = {};
    AddVelden(FirstField, LastField, TargetField, NoWrite);
}

void JaarrapportWerkruimte::AddVelden(int FirstField, int LastField, int TargetField, bool NoWrite)
{
    // The range is cut to 0 to 999 and numbers the form lacks are passed over, so a range may
    // contain gaps.
    for (int n = std::max(FirstField, 0); n <= LastField && n < 1000; ++n)
        if (velden_.bestaat(n))
            WerkBedrag += VeldBedrag(n);
    if (!NoWrite && velden_.bestaat(TargetField))
        schrijf(TargetField, WerkBedrag);
}

void JaarrapportWerkruimte::VerschilVelden(int FieldA, int FieldB, int TargetField, bool NoWrite)
{
    // Unlike a range, a difference needs both its fields; a missing one throws before WerkBedrag
    // changes.
    for (int n : {FieldA, FieldB})
        if (!velden_.bestaat(n))
            throw std::out_of_range("the annual report form has no field " + std::to_string(n));
    WerkBedrag = VeldBedrag(FieldA) - VeldBedrag(FieldB);
    if (!NoWrite)
        schrijf(TargetField, WerkBedrag);
}

void JaarrapportWerkruimte::Schermtotalen()
{
    using B = Totaalstap::Bewerking;
    // The steps run in the order of the rules, so a step can use a field filled by an earlier one.
    // WerkBedrag is carried from step to step as well.
    for (const Totaalstap& t : regels_.totaalstappen) {
        switch (t.bewerking) {
        case B::Verschil:
            ZetVerschil(t.a, t.b, t.doel);
            break;
        case B::Som:
            SumVelden(t.a, t.b, t.doel, false);
            break;
        case B::HakenSom:
            WerkBedrag = {};
            // The fields are listed one by one, for a sum that is no unbroken range; a negative
            // result is shown in brackets.
            for (int n : t.velden)
                WerkBedrag += VeldBedrag(n);
            schrijf(t.doel, WerkBedrag, WerkBedrag < Currency());
            break;
        case B::Optellen:
            AddVelden(t.a, t.b, t.doel, false);
            break;
        case B::Nul:
            // Writes no field; it lets a following Optellen begin at zero.
            WerkBedrag = {};
            break;
        }
    }
}

// Turns what reads as zero in the range, empty boxes included, into a real zero figure. A text
// that is no amount reads as zero too and would be replaced, so the range should hold amount boxes
// only.
void JaarrapportWerkruimte::Nulpas()
{
    for (int n = regels_.nulpasVan; n <= regels_.nulpasTot; ++n)
        if (velden_.bestaat(n) && VeldBedrag(n).isZero())
            velden_.zetFiguur(n, Currency());
}

// Matches the full rubric code and gives the lines in import order, none for an unknown code. The
// pointers lead into specificatie_ and hold only until its lines are changed.
std::vector<const SpecificatieRegel*> JaarrapportWerkruimte::RegelsVanRubriek(const QString& code) const
{
    std::vector<const SpecificatieRegel*> uit;
    auto it = perRubriek_.constFind(code);
    if (it != perRubriek_.constEnd())
        for (std::size_t i : it.value())
            uit.push_back(&specificatie_[i]);
    return uit;
}

void JaarrapportWerkruimte::SumRubriek(const QString& code)
{
    // The totals are emptied before the lookup, so a rubric without lines leaves zeros and not the
    // figures of the previous call.
    TotaalBegroting = TotaalRekening = TotaalVorigJaar = {};
    auto it = perRubriek_.constFind(code);
    if (it == perRubriek_.constEnd())
        return;
    const QChar eerste = Eerste(code);
    const bool gemeente = regels_.soort == Soort::Gemeente;
    for (std::size_t i : it.value()) {
        const SpecificatieRegel& r = specificatie_[i];
        Currency budget = r.budget, saldo = r.saldo, vorigJaar = r.saldoVorigJaar;
        if (gemeente) {
            // For this kind costs keep their sign and other rubrics have balance and last year
            // turned, so an income of -1000 counts as 1000. The budget is left as it is.
            if (eerste != u'4' && eerste != u'5') {
                saldo = -saldo;
                vorigJaar = -vorigJaar;
            }
        } else {
            // The sign is dropped line by line, before adding: balances of 100 and -30 count as
            // 130.
            budget = budget.abs();
            saldo = saldo.abs();
            vorigJaar = vorigJaar.abs();
        }
        // Each line is rounded before it is added, as the lists show it: two budgets of 10.60
        // count as 10 + 10 = 20, not as 21.
        TotaalBegroting += Heel(budget);
        TotaalRekening += Heel(saldo);
        TotaalVorigJaar += Heel(vorigJaar);
    }
}

std::vector<SpecificatieWeergave>
JaarrapportWerkruimte::VulSpecificatie(const QString& code,
                                       const std::function<std::optional<QString>(const QString&)>& omschrijving) const
{
    std::vector<SpecificatieWeergave> uit;
    // A code of five characters selects one rubric, a code of two a whole group: "43" takes each
    // line whose rubric starts with 43. A code of three or four characters matches nothing.
    const int lengte = code.size() == 5 ? 5 : 2;
    const bool gemeente = regels_.soort == Soort::Gemeente;
    const QChar eerste = Eerste(code);
    const bool baten = eerste == u'8';
    // Last year's column: an income or expense account's own figure of last year (its
    // opening balance of this year is nothing); a balance account's opening balance of this
    // year, which is where last year closed.
    const bool resultaat = baten || eerste == u'4' || eerste == u'5';
    for (const SpecificatieRegel& r : specificatie_) {
        if (r.rubriek.left(lengte) != code)
            continue;
        Currency budget = r.budget, saldo = r.saldo, vorigJaar = resultaat ? r.saldoVorigJaar : r.beginsaldo;
        if (gemeente) {
            // For this kind only income loses its sign; other lines are shown as booked.
            if (baten) {
                saldo = saldo.abs();
                vorigJaar = vorigJaar.abs();
            }
        } else {
            budget = budget.abs();
            saldo = saldo.abs();
            vorigJaar = vorigJaar.abs();
        }
        // One key serves as the number shown, as the argument for the description and as the tag,
        // so the three stay in step.
        const QString nr = r.sleutel(w_);
        SpecificatieWeergave v;
        v.grbnr = nr;
        v.pknnr = r.rubriek.left(5);
        // A missing lookup function and an account it does not know both give the text for an
        // unknown account number.
        v.omschrijving = omschrijving ? omschrijving(nr).value_or(OnbekendRekeningnummerTekst) : OnbekendRekeningnummerTekst;
        v.budget = bedragTekst(budget);
        v.saldo = bedragTekst(saldo);
        v.vorigJaar = bedragTekst(vorigJaar);
        v.tag = nr;
        uit.push_back(std::move(v));
    }
    return uit;
}

} // namespace tv::annual
