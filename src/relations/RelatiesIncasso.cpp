/*
 * Checks and runs the direct-debit selection. Dates from the fields and dates from the items are
 * both turned into one integer key, so the range test is a plain comparison. ControleerIncassoRun
 * belongs before SelecteerIncasso, because the latter ignores a range with just one date filled
 * instead of reporting it.
 */
#include "relations/RelatiesIncasso.h"

#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/ui/Ui.h"

namespace tv::relations {

using namespace tv::common;

// The factors keep the years apart: 31 December adds 12 x 31 + 31 = 403 to its year, 1 January of
// the next adds 375 + 31 + 1 = 407. The keys have gaps, so their difference is not a number of
// days.
std::int64_t DatumSleutel(int jaar, int maand, int dag) { return std::int64_t(jaar) * 375 + maand * 31 + dag; }

namespace {

// The leading number of a part of a date text, as the key reads it (0 when it has none).
int deel(const QString& t, qsizetype van, qsizetype lengte) { return int(leadingNumber(t.mid(van, lengte))); }

} // namespace

std::int64_t FaktuurdatumSleutel(const QString& yyyymmdd)
{
    // Eight digits, as nearly every stored date, read by hand: this runs for every item.
    if (yyyymmdd.size() == 8) {
        int c[8];
        bool cijfers = true;
        // Stops at the first character that is not a digit; the rest of c then stays unset and is
        // not read.
        for (int i = 0; i < 8 && cijfers; ++i) {
            c[i] = yyyymmdd[i].unicode() - u'0';
            cijfers = c[i] >= 0 && c[i] <= 9;
        }
        if (cijfers)
            return DatumSleutel(c[0] * 1000 + c[1] * 100 + c[2] * 10 + c[3], c[4] * 10 + c[5], c[6] * 10 + c[7]);
    }
    return DatumSleutel(deel(yyyymmdd, 0, 4), deel(yyyymmdd, 4, 2), deel(yyyymmdd.right(2), 0, 2));
}

std::int64_t GetypteDatumSleutel(const QString& ddmmyyyy)
{
    if (ddmmyyyy.trimmed().isEmpty())
        return 0;
    return DatumSleutel(deel(ddmmyyyy, 4, 4), deel(ddmmyyyy, 2, 2), deel(ddmmyyyy, 0, 2));
}

std::optional<Weigering> ControleerIncassoRun(const IncassoCriteria& c, bool volgordeGekozen)
{
    if (c.betaalwijzen.empty())
        return Weigering{QStringLiteral("U heeft nog geen betaalwijze aangegeven! Opnieuw s.v.p."), ui::vbExclamation,
                             Foutboodschap};
    if (!volgordeGekozen)
        return Weigering{GeenSorteervolgordeMelding, ui::vbExclamation, Foutboodschap};
    const bool van = !c.vanaf.trimmed().isEmpty();
    const bool tot = !c.tm.trimmed().isEmpty();
    if (van != tot)
        return Weigering{QStringLiteral("U heeft de faktuurdatum selectie niet compleet ingevuld..."),
                             ui::vbExclamation, tot ? Foutboodschap : ProductNaam};
    return std::nullopt;
}

void SelecteerIncasso(db::Database& db, const IncassoCriteria& c, const QDate& vandaag, Selectie& uit,
                      const SelectieVoortgang& voortgang)
{
    const bool bereik = !c.vanaf.trimmed().isEmpty() && !c.tm.trimmed().isEmpty();
    // ParseDatum turns the shown text into the typed digits: "5 mrt 2012" becomes 05032012, with
    // key 2012 x 375 + 3 x 31 + 5 = 754598.
    const std::int64_t van = GetypteDatumSleutel(ParseDatum(c.vanaf));
    const std::int64_t tot = GetypteDatumSleutel(ParseDatum(c.tm));
    LeesSelectieposten(db, 0, c.betaalwijzen, c.volgorde, vandaag, [&](const SelectieRelatie&, Selectiepost&& p) {
        if (bereik) {
            const std::int64_t k = FaktuurdatumSleutel(p.faktuurdatum);
            // Both ends belong to the range. An item without an invoice date has key 0 and falls
            // before a real from-date.
            if (k < van || k > tot)
                return;
        }
        NeemOp(uit, std::move(p), voortgang);
    });
}

std::optional<Weigering> ControleerDatumbereik(const QString& vanafGetoond, const QString& tmCijfers)
{
    // Equal dates pass, and so do two empty fields (0 against 0); an empty to-date after a filled
    // from-date is refused.
    if (GetypteDatumSleutel(tmCijfers) < GetypteDatumSleutel(ParseDatum(vanafGetoond)))
        return Weigering{QStringLiteral("Er is een onjuiste datumselectie ingevoerd...opnieuw invoeren svp"),
                             ui::vbCritical, QStringLiteral("Foutboodschap: onjuiste datumrange!")};
    return std::nullopt;
}

std::optional<KnoppenNaTelling> IncassoKnoppen(Currency selectieTotaal, bool vergrendeld)
{
    if (vergrendeld)
        return std::nullopt;
    const bool aan = !selectieTotaal.isZero();
    return KnoppenNaTelling{aan, aan};
}

} // namespace tv::relations
