/*
 * Prints a grid model row by row on the print service's canvas, under a page header that is drawn
 * again after each page break. Afdrukken builds a Run for one print and calls teken. The header
 * has to come first: kop also fills positie_, the column starts that the row loop then reads. Both
 * move the same canvas cursor, so the place where kop leaves it is where the first row begins.
 */
#include "reports/GridOverzichtRapport.h"

#include "common/Datum.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"
#include "reports/GridOverzicht.h"

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

class Run {
public:
    Run(Session& s, PrintService& p, const GridModel& g) : s_(s), p_(p), o_(p.PrintUitvoer()), g_(g) {}

    void teken()
    {
        o_.setFontName(PrintLettertype);
        const double h = o_.ScaleHeight();
        kop();
        const int n = g_.rijen();
        int teller = 0;
        for (int r = 0; r < n; ++r) {
            // Progress goes out once per 200 rows; the product is taken in 64 bits so a large row
            // number cannot overflow. Row 400 of 1000 reports 40.
            if (r % 200 == 0)
                p_.UpdatePercentage(int(std::int64_t(r) * 100 / n));
            ++teller;
            p_.DrawArcering(0, int(o_.CurrentY), o_.ScaleWidth(), teller, int(o_.TextHeight()));
            o_.CurrentX = 0;
            const double y = o_.CurrentY;
            for (int c = 0; c < g_.kolommen(); ++c) {
                // A column with a blank heading is passed over here and in kop alike, so its unset
                // position of 0 is not used.
                if (g_.kop(c).trimmed().isEmpty())
                    continue;
                const QString t = g_.tekst(r, c);
                if (!t.trimmed().isEmpty()) {
                    o_.Print(t, false);
                    o_.CurrentY = y;
                }
                o_.CurrentX = positie_[std::size_t(c)];
            }
            o_.Print(QString(), true);
            // Tested after the row is complete, so a row stays on one page. With height 100 and
            // lines of 10, a cursor at 80 stays and one at 81 starts a new page.
            if (o_.CurrentY + 2 * o_.TextHeight() > h) {
                o_.NewPage();
                o_.CurrentX = 0;
                o_.CurrentY = 0;
                kop();
            }
        }
    }

private:
    void regel()
    {
        o_.CurrentX = 0;
        o_.Line(0, o_.CurrentY, o_.ScaleWidth(), o_.CurrentY);
        o_.CurrentX = 0;
    }
    void vet(const QString& t, bool aan)
    {
        o_.setFontBold(aan);
        o_.Print(t, false);
    }
    void kop()
    {
        const double w = o_.ScaleWidth();
        o_.CurrentX = 0;
        o_.CurrentY += 1.5 * o_.TextHeight();
        const double y = o_.CurrentY;
        vet(ProductNaam, true);
        o_.CurrentX = 0.5 * w;
        vet(QStringLiteral("Datum: "), true);
        // The clock is read once, so the date and the time belong to the same moment.
        const QDateTime nu = s_.klok.nu();
        vet(FormatDatum(nu.date().toString(QStringLiteral("yyyyMMdd"))), false);
        vet(QStringLiteral("  Tijd: "), true);
        vet(nu.time().toString(QStringLiteral("HH:mm:ss")), false);
        // Seven character positions after seven eighths of the width.
        o_.CurrentX = 0.875 * w + 7 * o_.TextWidth(QStringLiteral(" "));
        o_.CurrentY = y;
        vet(QStringLiteral("Blad: "), true);
        o_.setFontBold(false);
        o_.Print(QStringLiteral("%1").arg(o_.Page(), 3, 10, QLatin1Char('0')), true);
        vet(QStringLiteral("Administratie: "), true);
        o_.setFontBold(false);
        o_.Print(s_.AdministratieTekst.trimmed(), true);
        regel();
        o_.CurrentY += 0.5 * o_.TextHeight();
        const Rapportkop titel{.titel = g_.tabel(),
                               .vastePosities = true,
                               .totLijn = {LegeRegel},
                               .naLijn = {LegeRegel},
                               .paginabreed = true};
        titel.titelblok(p_);
        positie_.assign(std::size_t(g_.kolommen()), 0);
        const double y3 = o_.CurrentY;
        for (int c = 0; c < g_.kolommen(); ++c) {
            if (g_.kop(c).trimmed().isEmpty())
                continue;
            // Each start builds on the previous one: from 0, widths 1000 and 500 give 1025 and
            // 1550. The gap of 25 keeps neighbouring columns apart.
            positie_[std::size_t(c)] = o_.CurrentX + g_.breedte(c) + 25;
            o_.Print(g_.kop(c), false);
            o_.CurrentY = y3;
            o_.CurrentX = positie_[std::size_t(c)];
        }
        o_.Print(QString(), true);
        regel();
        o_.Print(QString(), true);
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const GridModel& g_;
    std::vector<double> positie_; // where the column after column c begins
};

} // namespace

void GridOverzichtRapport::Afdrukken(PrintService& p, int, int, bool)
{
    Run r(s_, p, grid_);
    r.teken();
}

} // namespace tv::reports
