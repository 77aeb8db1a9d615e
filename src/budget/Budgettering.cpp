/*
 * Holds the decisions behind budget entry: finding an account from typed text, fetching the rows
 * to show, rounding and splitting a total, and turning the entered fields into a row to store.
 * Outcomes are returned as values, so a refusal is a filled `weigering` or an `Uitkomst` and the
 * caller shows it. Nothing is written to the database here. At saving the account is looked up
 * afresh and December is recalculated, whatever the earlier steps showed.
 */
#include "budget/Budgettering.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/Tekst.h"
#include "platform/db/CurrencyUnits.h"
#include "platform/ui/Ui.h"

#include <limits>

namespace tv::budget {

namespace {

// Only ASCII digits count; a digit of another script falls under the characters from 128 up and
// starts a description.
bool IsCijfer(QChar c) { return c >= u'0' && c <= u'9'; }

bool BegintOmschrijving(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'\'' || c == u'-' || c.unicode() >= 128;
}

// The account number of a text that begins with a digit: its leading number zero-filled.
QString Rekeningnummer(const QString& tekst, int positiesGrbnr)
{
    // Text after the number is ignored, so "4000 abc" gives 4000. The range is checked while the
    // value is still a double, because converting one that does not fit is undefined; too large a
    // number gives an empty text, which Rekening takes as no account.
    const double v = common::leadingNumber(tekst);
    if (v > double(std::numeric_limits<qint32>::max()))
        return {};
    return common::PadLeftZeros(qint32(v), positiesGrbnr);
}

// Both lookups by number pass through here, so a subtotal line is as unknown to them as a missing
// account.
std::optional<tabellen::RekeningRij> Rekening(db::Database& d, const QString& nr)
{
    if (nr.isEmpty())
        return std::nullopt;
    auto r = tabellen::LeesRekening(d, nr);
    if (r && common::IsSubtotaalRegel(r->GrootboekReknr))
        return std::nullopt;
    return r;
}

// The whole units of a value, rounded toward minus infinity.
Currency Floor(Currency c) { return Currency::fromUnits(floorUnits(c)); }

} // namespace

RekeningKeuze ZoekRekening(db::Database& d, const QString& tekst, int positiesGrbnr)
{
    RekeningKeuze k;
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return k;
    const QChar eerste = t.at(0);
    if (IsCijfer(eerste)) {
        k.rekening = Rekening(d, Rekeningnummer(t, positiesGrbnr));
        k.uitkomst = k.rekening ? RekeningKeuze::Uitkomst::Gevonden : RekeningKeuze::Uitkomst::Onbekend;
        return k;
    }
    if (!BegintOmschrijving(eerste)) {
        k.uitkomst = RekeningKeuze::Uitkomst::Onbekend;
        return k;
    }
    // Both sides are lowered before comparing, so "kan" finds "Kantoorkosten".
    const QString begin = t.toLower();
    tabellen::LeesRekeningNamen(d, tabellen::RekeningVolgorde::Omschrijving, tabellen::Subtotaalregels::Zonder,
                                [&](tabellen::RekeningNaam&& r) {
                                    if (r.Omschrijving.left(begin.size()).toLower() == begin)
                                        k.lijst.push_back(std::move(r));
                                });
    // The list holds names only, so the full row of a single match is read separately. Should that
    // give nothing, the outcome is Keuzelijst with the one name in it.
    if (k.lijst.size() == 1)
        k.rekening = tabellen::LeesRekening(d, k.lijst.front().GrootboekReknr);
    k.uitkomst = k.rekening ? RekeningKeuze::Uitkomst::Gevonden : RekeningKeuze::Uitkomst::Keuzelijst;
    return k;
}

// Unlike ZoekRekening, this does not search descriptions: a text that does not begin with a digit
// is itself taken as the account number.
std::optional<tabellen::RekeningRij> RekeningVanVeld(db::Database& d, const QString& tekst, int positiesGrbnr)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return Rekening(d, IsCijfer(t.at(0)) ? Rekeningnummer(t, positiesGrbnr) : t);
}

BudgetWeergave LeesWeergave(db::Database& d, const QString& reknr, int kostenplaats, const QString& jaar,
                            bool metVorigJaar)
{
    BudgetWeergave w;
    // The key is returned even when no row exists under it.
    w.sleutel = tabellen::MaakBudgetIndex(reknr, kostenplaats, jaar);
    w.huidig = tabellen::LeesBudget(d, w.sleutel);
    if (metVorigJaar) {
        bool ok = false;
        const qint64 j = jaar.trimmed().toLongLong(&ok);
        // A year that is empty or no number has no year before it: the block stays empty.
        if (ok)
            w.vorig = tabellen::LeesBudget(d, tabellen::MaakBudgetIndex(reknr, kostenplaats, QString::number(j - 1)));
    }
    return w;
}

WerkelijkSaldo SaldoVan(const tabellen::RekeningRij& r)
{
    // Debits of 150 against credits of 200 give -50, returned as 50 with `credit` set. A balance
    // of zero counts as debit.
    const Currency saldo = (r.BeginsaldoDebet + r.MutatieCumDebet + r.MutatieLopendDebet)
                           - (r.MutatieCumCredit + r.MutatieLopendCredit + r.BeginsaldoCredit);
    return {saldo.abs(), saldo < Currency()};
}

QString VeldTekst(const Session& s, Currency bedrag)
{
    const QString d = s.MonDecimaalTeken;
    // A comma stands in when the session has no decimal sign.
    return common::PlatteBedragTekst(bedrag, d.isEmpty() ? QChar(u',') : d.at(0));
}

QString VeldTekst(std::int64_t eenheden) { return QString::number(eenheden); }


TotaalVerlaten VerlaatTotaal(bool leeg, std::optional<Currency> bedrag, bool procentueel)
{
    TotaalVerlaten v;
    if (leeg)
        return v;
    if (!bedrag) {
        v.uitkomst = TotaalVerlaten::Uitkomst::Ongeldig;
        return v;
    }
    // Tested before rounding, so 0.75 sends the focus back instead of becoming 1.
    if (bedrag->units() == 0) {
        v.uitkomst = TotaalVerlaten::Uitkomst::TerugInVeld;
        return v;
    }
    // Whole units, a half away from zero.
    const std::int64_t eenheden = bedrag->roundedHalfAwayFromZero(0).units();
    // 1000.5 becomes 1001. The months are split from this rounded total, not from the typed
    // amount, and stay unset when the split is not asked for.
    v.uitkomst = TotaalVerlaten::Uitkomst::Afgerond;
    v.totaal = VeldTekst(eenheden);
    if (procentueel)
        v.maanden = VerdeelBudget(eenheden);
    return v;
}

// The checks run in a fixed order and the first that fails decides the message and the field. A
// refusal may carry a partly filled result, so `weigering` must be looked at before anything else.
BudgetOpslag MaakOpslag(db::Database& d, const Session& s, const BudgetWaarden& w)
{
    BudgetOpslag o;
    auto weiger = [&](const QString& melding, int icoon, int veld) {
        o.weigering = common::Weigering{.melding = melding, .icoon = icoon, .veld = veld};
        return o;
    };
    // One filled month is enough, and December counts for this check although its value is not
    // used.
    bool maand = false;
    for (const common::Bedragwaarde& m : w.maanden)
        maand = maand || !m.leeg;
    // No single field is to blame here, hence the -1.
    if (w.jaar.isEmpty() || w.rekening.isEmpty() || w.omschrijving.isEmpty() || w.soort.isEmpty() || w.totaal.leeg
        || w.kostenOpbrengst < 0 || w.methode < 0 || !maand)
        return weiger(OnvolledigMelding, ui::vbExclamation, -1);
    // A year is stored as typed, but it must be a whole number.
    bool jaarOk = false;
    w.jaar.trimmed().toLongLong(&jaarOk);
    if (!jaarOk)
        return weiger(OnjuistJaarMelding, ui::vbExclamation, VeldJaar);
    // The account is sought again: a number just refused, or one gone meanwhile, stores nothing.
    const std::optional<tabellen::RekeningRij> rekening = RekeningVanVeld(d, w.rekening, s.PositiesGrbnr);
    if (!rekening)
        return weiger(OnbekendeRekeningMelding, ui::vbCritical, VeldRekening);
    if (!w.totaal.bedrag)
        return weiger(OnjuistBedragMelding, ui::vbExclamation, VeldTotaal);
    // December is computed below; what it held does not count.
    std::array<Currency, 12> maanden{};
    // An empty month counts as 0. The index also gives the field to return to: March is i = 2,
    // field 7.
    for (int i = 0; i < 11; ++i) {
        const common::Bedragwaarde& m = w.maanden[std::size_t(i)];
        if (m.leeg)
            continue;
        if (!m.bedrag)
            return weiger(OnjuistBedragMelding, ui::vbExclamation, VeldJanuari + i);
        // Each month is rounded down and December takes up what that leaves over.
        maanden[std::size_t(i)] = Floor(*m.bedrag);
        o.verdeeldTotaal += maanden[std::size_t(i)];
    }
    // The total holds whole units once it is left.
    const Currency totaal = Currency::fromUnits(w.totaal.bedrag->units());
    // With a total of 1000 and eleven months of 83, together 913, December gets 87. Months that
    // exceed the total make it negative: 1200 in January alone gives -200.
    maanden[11] = Floor(totaal - o.verdeeldTotaal);
    o.december = VeldTekst(s, maanden[11]);

    BudgetInvoer& r = o.rij;
    r.Budgetjaar = w.jaar;
    // The number comes from the account found, so "12" is stored in its zero-filled form. The
    // balance or result kind likewise comes from the chart and not from the screen's text.
    r.GrootboekReknr = rekening->GrootboekReknr;
    r.Kostenplaats = w.kostenplaats;
    r.BalansVerliesRekening = rekening->SoortRek;
    r.OpbrengstKostenrekening = w.kostenOpbrengst;
    r.TotaalBudget = totaal;
    r.Verdeling = w.methode;
    r.maanden = maanden;
    return o;
}

} // namespace tv::budget
