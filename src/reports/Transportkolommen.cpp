/*
 * Prints six right-aligned amount columns and keeps a running total for each. A report passes the
 * amounts it shows to tel, and sommen prints those totals in the carry-over and totals lines. Both
 * lines end by drawing the vertical rules from top down to the pen, so top must be set for the
 * current page before either is printed.
 */
#include "reports/Transportkolommen.h"

#include "common/Bedrag.h"
#include "printing/PrintService.h"
#include "reports/VerslagProefbalans.h"

namespace tv::reports {

using namespace tv::common;

namespace {

constexpr int StreepLengte = 855;
constexpr int DubbelVoor = 200;

} // namespace

Transportkolommen::Transportkolommen(Session& s, printing::PrintService& p, std::vector<int> scheidingen,
                                     std::array<int, 6> x)
    : s_(s), p_(p), o_(p.PrintUitvoer()), scheidingen_(std::move(scheidingen)), x_(x)
{
}

void Transportkolommen::bedrag(std::size_t b, const QString& waarde, bool vet, bool eindeRegel)
{
    // The height is put back after printing so that the next column starts on the same line; an
    // amount that ends the line leaves the pen where Print put it.
    const double y = o_.CurrentY;
    o_.CurrentX = x_[b] + (vet ? p_.GetRightAlignOffsetPlain(waarde, Sjabloon(), true)
                              : p_.GetRightAlignOffset(waarde, Sjabloon(), false));
    o_.Print(waarde, eindeRegel);
    if (!eindeRegel)
        o_.CurrentY = y;
}

void Transportkolommen::tel(std::size_t b, const QString& waarde)
{
    // The shown text is read back, so the total matches the amounts on paper; text that cannot be
    // read as an amount counts as zero.
    som_[b] += LeesBedrag(s_, waarde).value_or(Currency());
}

bool Transportkolommen::nietInEvenwicht() const
{
    for (std::size_t i = 0; i < 3; ++i)
        if (!InEvenwicht(s_, FormatBedrag(s_, som_[2 * i]), FormatBedrag(s_, som_[2 * i + 1])))
            return true;
    return false;
}

void Transportkolommen::strepen(int voor)
{
    for (int x : x_) {
        // Just the left end moves with voor: for x 3700 the rule runs from 3700 to 4555 with 0 and
        // from 3500 to 4555 with 200, both shifted by PrintLinks.
        int tot = p_.PrintLinks + x + StreepLengte;
        p_.DrawHorizontalLine(p_.PrintLinks + x - voor, tot);
    }
}

void Transportkolommen::scheidingen()
{
    for (int x : scheidingen_)
        o_.Line(x, top, x, o_.CurrentY, Qt::black);
}

void Transportkolommen::sommen()
{
    for (std::size_t b = 0; b < som_.size(); ++b)
        bedrag(b, FormatBedrag(s_, som_[b]), true, b + 1 == som_.size());
}

void Transportkolommen::transport(bool voet)
{
    o_.CurrentX = p_.PrintMarge;
    o_.setFontBold(true);
    QString tekst = QStringLiteral("Transport");
    if (voet) {
        p_.NewLine(0.5);
        strepen(0);
        p_.NewLine(0.5);
        o_.CurrentX = p_.PrintMarge;
        tekst = QStringLiteral("Transporteren");
    }
    o_.Print(tekst, false);
    sommen();
    o_.setFontBold(false);
    scheidingen();
    if (!voet)
        o_.Print(QString(), true);
}

void Transportkolommen::totaalregel(const QString& label)
{
    o_.setFontBold(false);
    p_.NewLine(0.5);
    strepen(0);
    p_.NewLine(0.5);
    o_.CurrentX = p_.PrintMarge;
    o_.setFontBold(true);
    o_.Print(label, false);
    sommen();
    o_.setFontBold(false);
    p_.NewLine(0.1);
    for (int i = 0; i < 2; ++i) {
        strepen(DubbelVoor);
        p_.NewLine(0.1);
    }
    scheidingen();
}

void Transportkolommen::waarschuwing(const QString& tekst, const std::function<void()>& nieuwBlad)
{
    // Two line feeds at 1.1 text heights plus the warning itself make 3.2 text heights, so 640 for
    // a height of 200.
    const double nodig = 2 * 1.1 * o_.TextHeight() + o_.TextHeight();
    if (nieuwBlad && o_.CurrentY + nodig > p_.PaginaHoogte) {
        nieuwBlad();
    } else {
        p_.NewLine();
        p_.NewLine();
    }
    o_.setFontBold(true);
    o_.CurrentX = p_.PrintMarge;
    o_.Print(tekst, true);
    o_.setFontBold(false);
}

} // namespace tv::reports
