/*
 * Prints the chart of accounts in six layouts while reading the accounts from an open query.
 * Afdrukken first loads the main and sub groupings into hashes and counts the accounts for the
 * progress figure, then fetches them one by one in the layout's order and prints those that pass
 * the subtotal filter. Fields are read by their place in the SELECT, and cells are placed by
 * offsets from the margin that have to agree with the headings in kolomKoppen. Each row shades
 * first, then prints its cells, then ends its line.
 */
#include "ledger/RekeningschemaReport.h"

#include "common/Session.h"
#include "common/Subtotaalregel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "printing/PrintService.h"

#include <QtCore/QHash>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

struct Hoofd {
    QString omschrijving;
};
struct Sub {
    QString omschrijving;
    // Number of the main grouping this sub grouping belongs to, looked up in hoofden for each row
    // that shows it.
    int hoofdLink = 0;
};

// Three is a minimum width: 45 becomes "045" and a four-digit number keeps all its digits.
QString nummer3(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

QString soortTekst(const db::Value& v)
{
    // Null is caught before the conversion, so a missing kind prints as blank and cannot be taken
    // for code 0, "Balans".
    if (v.isNull())
        return {};
    switch (v.toInt()) {
    case 0: return QStringLiteral("Balans");
    case 1: return QStringLiteral("V&W-rek.");
    default: return {};
    }
}

// Only a capital "D" or "C" is recognised. The fallback differs per column: "n/a" for the booking
// sign, "Standaard" for the presentation.
QString debetCredit(const QString& teken, const QString& anders)
{
    if (teken == QLatin1String("D"))
        return QStringLiteral("Debet");
    if (teken == QLatin1String("C"))
        return QStringLiteral("Credit");
    return anders;
}

QString jaNee(bool b) { return b ? QStringLiteral("Ja") : QStringLiteral("Nee"); }

struct Kop {
    int x;
    const char* tekst;
};

// Gives headings only; Afdrukken repeats the offsets as plain numbers, so a moved column has to be
// changed in both places. In layout 1 the main grouping text starts at 4850 and the sub grouping
// text at 7900, left of their headings at 4950 and 8100.
std::vector<Kop> kolomKoppen(int layout)
{
    switch (layout) {
    case 1:
        return {{0, "Reknr."},      {1000, "Omschrijving"}, {4000, "Bal./V&W"}, {4950, "Hoofdverdichting"},
                {8100, "Subverdichting"}, {10500, "SubAdm"}, {11450, "BTW"},   {12200, "D/C"},
                {12950, "Kpl."},    {13500, "Liq."},        {14050, "Verd."},   {14600, "Presentatie"}};
    case 2:
        return {{0, "Reknr."}, {1000, "Omschrijving"}, {4000, "Bal./V&W"}, {4850, "Hoofdverdichting"},
                {7900, "Subverdichting"}};
    case 3: return {{0, "Reknr."}, {1000, "Omschrijving"}};
    case 4:
        return {{250, "Hoofd-"}, {750, "Subverdichting"}, {2000, "Reknr."}, {3000, "Omschrijving"},
                {7000, "Balans/V&W-rek."}};
    case 5:
        return {{0, "Grbnr"}, {1000, "PKNnr."}, {2250, "Omschrijving"}, {6000, "Balans/V&W-rek."},
                {7500, "Hoofdverdichting"}};
    default:
        return {{0, "PKNnr"}, {1000, "Grbnr."}, {2250, "Omschrijving"}, {6000, "Balans/V&W-rek."},
                {7500, "Hoofdverdichting"}};
    }
}

// Prints from the current line downwards, so the page header has to come first. The colon and the
// title stand at absolute positions, while the column headings shift with the margin.
void titelBlok(PrintService& p, int layout)
{
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    // Bold is switched off first so that a font setting left on the canvas does not carry into the
    // title.
    o.setFontBold(false);
    o.CurrentX = x;
    o.Print(QStringLiteral("Overzicht"), false);
    o.CurrentX = 1700;
    o.Print(QStringLiteral(":"), false);
    o.CurrentX = 1950;
    o.Print(QStringLiteral("Rekeningschema"), false);
    p.NewLine(0.5);
    p.NewLine();
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    const auto koppen = kolomKoppen(layout);
    // Only the last heading passes true and so ends the line; the others stay on it for the next
    // heading.
    for (size_t i = 0; i < koppen.size(); ++i) {
        o.CurrentX = x + koppen[i].x;
        o.Print(QString::fromUtf8(koppen[i].tekst), i + 1 == koppen.size());
    }
    p.NewLine(0.1);
    p.DrawHorizontalLine();
    p.NewLine(0.6);
}

bool heeftRekeningen(Session& s)
{
    return s.RekeningSchema().recordCount() > 0;
}

// Runs the screen's reset when the run ends, also when it ends by a failure.
struct NaRun {
    // A reference to the report's own member, so the report has to stay alive until Afdrukken has
    // returned. The function may not throw, because an exception out of a destructor terminates
    // the program.
    const std::function<void()>& f;
    ~NaRun()
    {
        if (f)
            f();
    }
};

} // namespace

QStringList RekeningschemaReport::layouts() const
{
    QStringList l{QStringLiteral("Overzicht rekeningschema (Landscape)"), QStringLiteral("Overzicht rekeningschema (Compact)"),
                  QStringLiteral("Overzicht omschrijvingen subtotalen"), QStringLiteral("Overzicht hoofd- subverdichtingen")};
    // The cross-references come last, so leaving them out does not change the numbers of layouts 1
    // to 4.
    if (s_.Denominatie == 0) {
        l << QStringLiteral("Overzicht cross-reference grbreknr. <-> PKNnr")
          << QStringLiteral("Overzicht cross-reference PKNnr. <-> grbreknr.");
    }
    return l;
}

bool RekeningschemaReport::voorafControle(Session& s, QWidget*)
{
    if (heeftRekeningen(s))
        return true;
    s.PrintOrientatie = 1;
    return false;
}

void RekeningschemaReport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    // Leaves before the reset object is made, so an empty chart sets the orientation but does not
    // call naRun.
    if (!heeftRekeningen(s_)) {
        s_.PrintOrientatie = 1;
        return;
    }
    // Placed before the first query, so a failure in any of the reads below also runs the reset
    // while the stack unwinds.
    const NaRun reset{naRun};
    const int layout = qBound(1, iMethod, 6);
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    db::Database& d = s_.database();

    QHash<int, Hoofd> hoofden;
    {
        // The braces end this query before the next one starts and free the name q for it. A
        // grouping number that occurs twice keeps the row read last.
        auto q = d.query(QStringLiteral("SELECT Hoofdverdichting, HoofdOmschrijving FROM Hoofdverdichting"));
        while (q.next())
            hoofden.insert(int(q.integer(0)), {q.value(1).toString()});
    }
    QHash<int, Sub> subs;
    {
        auto q = d.query(QStringLiteral("SELECT Subverdichting, SubOmschrijving, HoofdLink FROM Subverdichting"));
        while (q.next())
            subs.insert(int(q.integer(0)), {q.value(1).toString(), int(q.integer(2))});
    }
    std::int64_t totaal = 0;
    {
        // The query below is read row by row and its length is not known beforehand, so the total
        // for the percentage is counted separately.
        auto q = d.query(QStringLiteral("SELECT COUNT(*) FROM RekeningSchema"));
        if (q.next())
            totaal = q.integer(0);
    }
    // A sort column cannot be a bound parameter, so the text is picked from fixed strings. Layout
    // 4 needs its groups to be adjacent for the headers, with rowid settling equal keys; layout 5
    // puts accounts with the same pknnr in number order.
    const QString volgorde = layout == 5   ? QStringLiteral("pknnr, GrootboekReknr")
                           : layout == 4 ? QStringLiteral("HoofdSubReknr, rowid")
                                         : QStringLiteral("GrootboekReknr");
    // The loop reads these fields by position, from 0 for GrootboekReknr to 14 for DCpresentatie.
    // A field added in the middle shifts every index after it; one added at the end shifts none.
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, Omschrijving, SoortRek, Subverdichting, HoofdSubReknr, pknnr,"
                                    " SubAdmin, SubadminPlus, SubAdminLeden, BTWRekening, BoekingsTeken, Kostenplaats,"
                                    " LiquiditeitsRekening, MutatieVerdichting, DCpresentatie FROM RekeningSchema ORDER BY ")
                     + volgorde);

    p.PrintPageHeader();
    titelBlok(p, layout);

    int regels = 0;
    bool getekend = false;
    bool hoofdKop = false, subKop = false;
    int laatsteHoofd = 0, laatsteSub = 0;
    QString laatsteSubtotaal;
    QString vorigePkn;
    bool eersteGezien = false;
    std::int64_t rij = 0;

    auto arcering = [&](int x1) {
        p.DrawArcering(x1, int(o.CurrentY), o.ScaleWidth() - x, regels, 0);
    };
    // Takes an offset from the margin and stays on the line unless einde is true, so a row needs
    // either a last cell with true or a NewLine.
    auto tekst = [&](int dx, const QString& t, bool einde = false) {
        o.CurrentX = x + dx;
        o.Print(t, einde);
    };
    // The offset 7500 is that of the "Hoofdverdichting" heading in layouts 5 and 6. The message
    // appears only when the sub grouping is unknown; a missing main grouping behind a known sub
    // leaves the cell empty.
    auto hoofdKolom = [&](int sub) {
        o.CurrentX = x + 7500;
        const auto s = subs.constFind(sub);
        if (s == subs.cend()) {
            o.Print(QStringLiteral("Geen hoofdverdichting aanwezig!"), false);
            return;
        }
        const auto h = hoofden.constFind(s->hoofdLink);
        if (h != hoofden.cend())
            o.Print(h->omschrijving, false);
    };

    while (q.next()) {
        ++rij;
        // The test on totaal prevents a division by zero when the count yields nothing. Row 50 of
        // 200 gives 5000 / 200 = 25.
        p.UpdatePercentage(totaal > 0 ? int(rij * 100 / totaal) : 0);
        const QString nr = q.value(0).toString();
        const bool subtotaal = common::EindigtOpSubtotaalTeken(nr);
        // Layout 3 lists just the subtotal lines and the other layouts list just the ordinary
        // accounts, so no account appears in both.
        const bool tekent = layout == 3 ? subtotaal : !subtotaal;
        if (!tekent)
            continue;
        // The page check runs between records that print: a report never ends with a page
        // of headings alone.
        if (getekend && p.IsPageFull(4)) {
            // Same order as at the start of the report: page header, then title block. The group
            // and row variables are not reset, so a running group gets no second header.
            o.NewPage();
            p.PrintPageHeader();
            titelBlok(p, layout);
        }
        getekend = true;
        const QString omschrijving = q.value(1).toString();
        const QString soort = soortTekst(q.value(2));
        const int subNr = int(q.integer(3));

        switch (layout) {
        case 1:
        case 2: {
            ++regels;
            arcering(x);
            tekst(0, nr);
            tekst(1000, omschrijving);
            tekst(4000, soort);
            const auto s = subs.constFind(subNr);
            if (s == subs.cend()) {
                // One message covers both grouping columns, since without a sub grouping there is
                // no link to a main one either.
                tekst(4950, QStringLiteral("Geen hoofd- en subverdichting aanwezig!"));
            } else {
                const auto h = hoofden.constFind(s->hoofdLink);
                if (h != hoofden.cend())
                    tekst(4850, layout == 1 ? p.TruncateText(h->omschrijving, x + 4850, x + 7850)
                                            : nummer3(h.key()) + QStringLiteral(" - ") + h->omschrijving);
                // The limits include the margin, as TruncateText gets page positions and not
                // offsets. The text may run to 10450, 50 before the "SubAdm" column at 10500.
                tekst(7900, layout == 1 ? p.TruncateText(s->omschrijving, x + 7900, x + 10450)
                                        : nummer3(s.key()) + QStringLiteral(" - ") + s->omschrijving);
            }
            if (layout == 2) {
                p.NewLine();
                break;
            }
            QString subAdm;
            // Fields 6, 7 and 8 are tried in that order and the first one set wins. For field 8
            // the text depends on the session's links, with Tiskel going before Zorbel when both
            // are on.
            if (q.value(6).toBool())
                subAdm = QStringLiteral("D/Cred.");
            else if (q.value(7).toBool())
                subAdm = QStringLiteral("B/Gift");
            else if (q.value(8).toBool())
                subAdm = s_.TiskelKoppeling   ? QStringLiteral("Tiskel")
                       : s_.ZorbelKoppeling ? QStringLiteral("Zorbel")
                                            : QString();
            tekst(10500, subAdm);
            // Without the BTW option the account's own flag is ignored and the cell reads
            // "n.v.t.".
            tekst(11450, !s_.BTWOptie ? QStringLiteral("n.v.t.") : jaNee(q.value(9).toBool()));
            tekst(12200, debetCredit(q.value(10).toString(), QStringLiteral("n/a")));
            tekst(12950, jaNee(q.value(11).toBool()));
            tekst(13500, jaNee(q.value(12).toBool()));
            tekst(14050, jaNee(q.value(13).toBool()));
            tekst(14600, debetCredit(q.value(14).toString(), QStringLiteral("Standaard")), true);
            break;
        }
        case 3:
            // Compares first characters only, so subtotals starting with "4" stay together and the
            // first one starting with "5" gets a blank line above it.
            if (nr.left(1) != laatsteSubtotaal.left(1) || laatsteSubtotaal.isEmpty())
                p.NewLine();
            tekst(0, nr);
            tekst(1000, omschrijving, true);
            laatsteSubtotaal = nr;
            break;
        case 4: {
            ++regels;
            const QString sleutel = q.value(4).toString();
            bool ok = false;
            // Characters 1 to 3 are the main number and 4 to 6 the sub number, so "105210" gives
            // 105 and 210. A part that is no number, or is not among the groupings, prints no
            // header and leaves the remembered number as it was.
            const int hoofdNr = sleutel.left(3).toInt(&ok);
            if (ok && hoofden.contains(hoofdNr)) {
                const QString kop = nummer3(hoofdNr) + QStringLiteral(" - ") + hoofden.value(hoofdNr).omschrijving;
                if (!hoofdKop) {
                    o.setFontBold(true);
                    tekst(250, kop, true);
                    laatsteHoofd = hoofdNr;
                    hoofdKop = true;
                    o.setFontBold(false);
                    p.NewLine();
                } else if (hoofdNr != laatsteHoofd) {
                    laatsteHoofd = hoofdNr;
                    p.NewLine();
                    o.setFontBold(true);
                    tekst(250, kop, true);
                    o.setFontBold(false);
                }
            }
            const int subSleutel = sleutel.mid(3, 3).toInt(&ok);
            if (ok && subs.contains(subSleutel)) {
                const QString kop = nummer3(subSleutel) + QStringLiteral(" - ") + subs.value(subSleutel).omschrijving;
                // The flag, not laatsteSub, tells whether a header was printed before, as 0 is
                // also a possible number. The first header does without the blank line above it
                // that later ones get.
                if (!subKop) {
                    o.setFontBold(true);
                    tekst(750, kop, true);
                    laatsteSub = subSleutel;
                    subKop = true;
                    o.setFontBold(false);
                    p.NewLine();
                } else if (subSleutel != laatsteSub) {
                    laatsteSub = subSleutel;
                    p.NewLine();
                    o.setFontBold(true);
                    tekst(750, kop, true);
                    o.setFontBold(false);
                    p.NewLine();
                }
            }
            // Starts at the account number column, at offset 2000, so the header indent stays
            // unshaded.
            arcering(x + 2000);
            tekst(2000, nr);
            tekst(3000, omschrijving);
            tekst(7000, soort, true);
            break;
        }
        case 5:
            ++regels;
            arcering(x);
            tekst(0, nr);
            tekst(1000, q.value(5).toString());
            tekst(2250, omschrijving);
            tekst(6000, soort);
            hoofdKolom(subNr);
            p.NewLine();
            break;
        default: {
            ++regels;
            const QString pkn = q.value(5).toString();
            // The first record sets the comparison value, so no blank line comes directly under
            // the headings, even when its pknnr is filled in.
            if (!eersteGezien) {
                vorigePkn = pkn;
                eersteGezien = true;
            }
            if (pkn != vorigePkn) {
                vorigePkn = pkn;
                p.NewLine();
            }
            arcering(x);
            tekst(0, pkn);
            tekst(1000, nr);
            tekst(2250, omschrijving);
            tekst(6000, soort);
            hoofdKolom(subNr);
            p.NewLine();
            break;
        }
        }
    }
    // Leaves the canvas in normal weight for whatever prints after this report.
    o.setFontBold(false);
}

} // namespace tv::ledger
