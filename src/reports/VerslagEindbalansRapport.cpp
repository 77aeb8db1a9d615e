#include "reports/VerslagEindbalansRapport.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"
#include "reports/Transportkolommen.h"

#include <cmath>
#include <stdexcept>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// Every amount ends where this word, printed in normal weight at its column's x, would end.
const QString sKolomSjabloon = QStringLiteral("Proefbalans");

// The columns of the print, x on the page: the row text and the description from the left
// margin, the six amount columns absolute. The rules under the amounts start at the same x.
// The budget credit stands at 10040 instead of the layout's 10100: in the report font its
// amounts, rules and heading would end past the right margin of an A4 sheet with a quarter
// inch it cannot print.
const printing::Kolommen& Kolommen()
{
    static const printing::Kolommen k = [] {
        std::vector<printing::Kolom> v{{.x = 0, .kop = QStringLiteral("Grbreknr.")},
                                       {.x = 750, .kop = QStringLiteral("Omschrijving")}};
        const std::array<int, 6> x{3700, 4900, 6200, 7400, 8700, 10040};
        for (std::size_t i = 0; i < x.size(); ++i)
            v.push_back({.x = x[i], .kop = i % 2 == 0 ? QStringLiteral("Debet") : QStringLiteral("Credit"),
                         .uitlijning = Uitlijning::Rechts, .sjabloon = sKolomSjabloon});
        return printing::Kolommen(std::move(v));
    }();
    return k;
}
constexpr std::size_t EersteBedrag = 2;
int BedragX(std::size_t b) { return Kolommen()[EersteBedrag + b].x; }
std::array<int, 6> BedragXen()
{
    std::array<int, 6> x{};
    for (std::size_t b = 0; b < x.size(); ++b)
        x[b] = BedragX(b);
    return x;
}

constexpr int StreepLengte = 855;
constexpr int DubbelVoor = 200;
constexpr std::array<int, 2> Scheiding{5850, 8390};

int rondHalfEven(double v) { return int(std::nearbyint(v)); }

class Run {
public:
    Run(Session& s, PrintService& p, const EindbalansLijst& l)
        : s_(s), p_(p), o_(p.PrintUitvoer()), l_(l), plat_(l.presentatie() == EindbalansPresentatie::Plat),
          uitgebreid_(l.presentatie() == EindbalansPresentatie::Uitgebreid),
          transport_(s, p, {Scheiding.begin(), Scheiding.end()}, BedragXen())
    {
    }

    void Afdrukken()
    {
        const int m = p_.PrintMarge;
        tot_ = {};
        p_.PrintPageHeader();
        PrintOverzichtKop();
        p_.UpdatePercentage(0);
        const int n = int(l_.rijen.size());
        bool blnEersteTekenBekend = false;
        QString sVorigEersteTeken;
        for (int Teller = 1; Teller <= n; ++Teller) {
            const QStringList& rij = l_.rijen[std::size_t(Teller - 1)].cellen;
            const QString tekst = rij.value(0);
            p_.UpdatePercentage(rondHalfEven(double(Teller) * 100 / n));
            if (plat_ && !l_.chkSubtotalen) {
                if (!blnEersteTekenBekend) {
                    sVorigEersteTeken = tekst.left(1);
                    blnEersteTekenBekend = true;
                } else if (tekst.left(1) != sVorigEersteTeken) {
                    o_.Print(QString(), true);
                    sVorigEersteTeken = tekst.left(1);
                }
            }
            if (!uitgebreid_)
                p_.DrawArcering(m, afronden(o_.CurrentY), o_.ScaleWidth() - m, Teller, afronden(o_.TextHeight()));
            o_.CurrentX = m;
            vet_ = tekst.startsWith(QStringLiteral("---"));
            o_.setFontBold(vet_ || uitgebreid_);
            if (!tekst.isEmpty())
                o_.Print(tekst, false);
            o_.setFontBold(vet_);
            o_.CurrentX = m + l_.eersteKolomBreedte;
            if (uitgebreid_)
                uitgebreidePas(rij);
            else
                bedragPas(rij);
            vet_ = false;
            o_.setFontBold(false);
            VolgendeRegel();
        }
        slot();
        p_.UpdatePercentage(100);
    }

    EindbalansBedragen tot_{};
    bool blnNietInEvenwicht = false;

private:
    // ---- placing

    void op(double x, const QString& t, bool eindeRegel = false)
    {
        o_.CurrentX = x;
        o_.Print(t, eindeRegel);
    }
    // An amount ending at the column's edge: measured on `maat`, `tekst` printed; a bold one
    // ends on the same edge as a normal one.
    void bedrag(int x, const QString& maat, const QString& tekst, bool vet, bool eindeRegel = false)
    {
        o_.CurrentX = x + (vet ? p_.GetRightAlignOffsetPlain(maat, sKolomSjabloon, true)
                               : p_.GetRightAlignOffset(maat, sKolomSjabloon, false));
        o_.Print(tekst, eindeRegel);
    }
    void bedrag(int x, Currency c, bool vet, bool eindeRegel = false)
    {
        const QString t = FormatBedrag(s_, c);
        bedrag(x, t, t, vet, eindeRegel);
    }
    // "<1.234,56>": the digits end at the column's edge, the ">" beyond it.
    void tussenHaken(int x, Currency c, bool eindeRegel = false)
    {
        const QString t = QStringLiteral("<") + FormatBedrag(s_, c);
        o_.CurrentX = x + p_.GetRightAlignOffset(t, sKolomSjabloon, false);
        o_.Print(t + QStringLiteral(">"), eindeRegel);
    }
    // The amount of a cell as shown: its text (an amount's display form) read back; a blank
    // cell, dashes or any other text count as zero.
    Currency waarde(const QString& cel) const { return LeesBedrag(s_, cel).value_or(Currency()); }
    // Adds to a running total; a total beyond the largest amount ends the run.
    void tel(std::size_t b, Currency c)
    {
        const Currency t = tot_[b] + c;
        if (t.abs() > MaxBedrag)
            throw std::overflow_error("Een totaal van de eindbalans is groter dan het grootste bedrag.");
        tot_[b] = t;
    }
    void strepen(int voor)
    {
        for (std::size_t b = 0; b < 6; ++b) {
            int tot = p_.PrintLinks + BedragX(b) + StreepLengte;
            p_.DrawHorizontalLine(p_.PrintLinks + BedragX(b) - voor, tot);
        }
    }
    void scheidingen(double tot)
    {
        for (int x : Scheiding)
            o_.Line(x, lKopOnderY_, x, tot, Qt::black);
    }
    void zesTotalen()
    {
        for (std::size_t b = 0; b < 6; ++b)
            bedrag(BedragX(b), tot_[b], true, b == 5);
    }

    // ---- the heading block, the line advance and the carried-forward lines

    void PrintOverzichtKop()
    {
        // The extended presentation names its columns on the line of the group captions
        // (over the budget columns as in the other presentations; at the layout's 9650 the
        // caption would run past the right margin); the others put the column heads under
        // the captions, an amount's head where its lower-case word would stand as a value.
        const int m = p_.PrintMarge;
        std::vector<printing::Kolom> koppen;
        std::vector<Groepskop> groepen;
        if (uitgebreid_) {
            for (const auto& [x, tekst] : std::initializer_list<std::pair<int, QString>>{
                     {500, QStringLiteral("Grbreknr.")},
                     {1250, QStringLiteral("Omschrijving")},
                     {4350, QStringLiteral("- Eindbalans -")},
                     {6900, QStringLiteral("- Verlies&Winst -")},
                     {9200, QStringLiteral("- Budgetgegevens - ")}})
                koppen.push_back({.x = x - m, .kop = tekst});
        } else {
            groepen = {{4350, QStringLiteral("- Eindbalans -")},
                       {6600, QStringLiteral("- Verlies & Winst -")},
                       {9200, QStringLiteral("- Budgetgegevens - ")}};
            koppen = {Kolommen()[0], Kolommen()[1]};
            for (std::size_t b = 0; b < 6; ++b) {
                const printing::Kolom& k = Kolommen()[EersteBedrag + b];
                koppen.push_back({.x = k.x - m, .kop = k.kop, .uitlijning = Uitlijning::Rechts, .sjabloon = k.sjabloon,
                                  .kopAlsWaarde = true, .kopMaat = k.kop.toLower()});
            }
        }
        const Rapportkop kop{.titel = QStringLiteral("Eindbalans"),
                             .kolommen = printing::Kolommen(std::move(koppen)),
                             .verder = {{QStringLiteral("Kostenplaats"), l_.KostenplaatsOmschrijving()}},
                             .titelX = 2000,
                             .totLijn = {LegeRegel, 0.5},
                             .totTweedeLijn = {0.5},
                             .koppenEindigenRegel = true,
                             .groepen = std::move(groepen)};
        kop.titelblok(p_);
        lKopOnderY_ = o_.CurrentY;
        kop.koppenblok(p_);
    }

    void VolgendeRegel()
    {
        const double x = o_.TextHeight(QStringLiteral("X"));
        o_.CurrentY = o_.CurrentY + x;
        const double lRegelY = o_.CurrentY;
        if (lRegelY + 5 * x > p_.PaginaHoogte) {
            NieuwePagina_ = true;
            PrintTransport();
            o_.NewPage();
            o_.CurrentX = p_.PrintLinks;
            o_.CurrentY = p_.PrintBoven;
            p_.PrintPageHeader();
            PrintOverzichtKop();
            NieuwePagina_ = false;
            PrintTransport();
        }
    }

    // The carry-over line at the foot of a page and the carried-forward one at the head of
    // the next; the extended presentation carries no totals, only its rules.
    void PrintTransport()
    {
        if (!uitgebreid_) {
            transport_.top = lKopOnderY_;
            transport_.zetSom(tot_);
            transport_.transport(NieuwePagina_);
            return;
        }
        o_.CurrentX = p_.PrintMarge;
        scheidingen(o_.CurrentY);
        if (!NieuwePagina_)
            o_.Print(QString(), true);
    }

    // ---- the column passes

    // The plain and the grouped pass: the amounts of a row whose text is not blank. The plain
    // list has the description first.
    void bedragPas(const QStringList& rij)
    {
        if (rij.value(0).trimmed().isEmpty())
            return;
        std::size_t k = 1;
        if (plat_) {
            if (!rij.value(1).isEmpty())
                op(p_.PrintMarge + Kolommen()[1].x, rij.value(1));
            k = 2;
        }
        bool blnBudgetDebetGeprint = false;
        for (std::size_t b = 0; b < 6; ++b, ++k) {
            const QString cel = rij.value(int(k));
            const QString getoond = FormatBedrag(s_, cel);
            const Currency c = waarde(cel);
            bool afdrukken;
            if (b < 4) {
                afdrukken = !cel.trimmed().isEmpty();
            } else if (b == 4) {
                afdrukken = !c.isZero();
                blnBudgetDebetGeprint = afdrukken;
            } else {
                afdrukken = blnBudgetDebetGeprint || !c.isZero();
            }
            if (!afdrukken)
                continue;
            if (!vet_)
                tel(b, c);
            // The first three columns print the amount's own form, the others the cell's text.
            bedrag(BedragX(b), getoond, b < 3 ? getoond : cel, vet_);
        }
    }

    // The extended pass: the sub grouping above its first account (or the group's caption in
    // italics), the account, one column each for the balance sheet and the profit and loss
    // (a credit between "<" and ">"), the budget in two.
    void uitgebreidePas(const QStringList& rij)
    {
        const int m = p_.PrintMarge;
        bool blnTotaalRegel = false;
        const QString sub = rij.value(1);
        if (!sub.trimmed().isEmpty()) {
            p_.NewLine();
            o_.CurrentX = m;
            if (sub.contains(QStringLiteral("Totaaltelling"))) {
                o_.setFontItalic(true);
                o_.Print(p_.TruncateText(sub, m, m + 4150), false);
                blnTotaalRegel = true;
                o_.setFontItalic(false);
            } else {
                p_.PrintBullet();
                o_.Print(sub, true);
                p_.NewLine();
            }
        }
        o_.CurrentX = m + 300;
        if (!rij.value(2).trimmed().isEmpty())
            o_.Print(QStringLiteral("* ") + rij.value(2), false);
        o_.CurrentX = m + 1250;
        if (!rij.value(3).isEmpty())
            o_.Print(rij.value(3), false);
        // The balance sheet (cells 4 and 5) at 4900, the profit and loss (6 and 7) at 7400.
        for (std::size_t paar = 0; paar < 2; ++paar) {
            const int x = BedragX(2 * paar + 1);
            const Currency d = waarde(rij.value(int(4 + 2 * paar)));
            const Currency c = waarde(rij.value(int(5 + 2 * paar)));
            if (blnTotaalRegel) {
                if (d.isZero() && c.isZero())
                    continue;
                o_.setFontItalic(true);
                const Currency netto = d - c;
                if (netto < Currency())
                    tussenHaken(x, -netto);
                else
                    bedrag(x, netto, false);
                p_.NewLine();
                o_.setFontItalic(false);
                continue;
            }
            if (!d.isZero()) {
                tel(2 * paar, d);
                bedrag(x, d, vet_);
            }
            if (!c.isZero()) {
                tel(2 * paar + 1, c);
                tussenHaken(x, c);
            }
        }
        // The budget: no total is printed of it in this presentation, so none is kept.
        const QString bd = rij.value(8), bc = rij.value(9);
        const bool debet = !waarde(bd).isZero();
        if (debet)
            bedrag(BedragX(4), FormatBedrag(s_, bd), bd, vet_);
        if (debet || !waarde(bc).isZero())
            bedrag(BedragX(5), FormatBedrag(s_, bc), bc, vet_);
    }

    // ---- after the last row

    bool verschilt(Currency a, Currency b) const
    {
        return OpCentenAfgerond(a) != OpCentenAfgerond(b);
    }

    void slot()
    {
        const int m = p_.PrintMarge;
        o_.setFontBold(false);
        blnNietInEvenwicht = false;
        if (!uitgebreid_) {
            blnNietInEvenwicht = verschilt(tot_[0], tot_[1]) || verschilt(tot_[2], tot_[3]);
            scheidingen(o_.CurrentY);
            p_.NewLine(0.5);
            strepen(0);
            p_.NewLine(0.5);
            o_.CurrentX = m;
            o_.setFontBold(true);
            o_.Print(QStringLiteral("Subtotaal"), false);
            for (std::size_t b = 0; b < 6; ++b)
                bedrag(BedragX(b), tot_[b], true);
            o_.setFontBold(false);
        }
        NieuwePagina_ = false;
        VolgendeRegel();
        double lScheidingOnderY = 0;
        if (!uitgebreid_) {
            if (l_.integraal) {
                resultaatregel();
                p_.NewLine(0.5);
                strepen(0);
                p_.NewLine(0.5);
                o_.CurrentX = m;
                o_.setFontBold(true);
                o_.Print(QStringLiteral("Totaal-generaal"), false);
                zesTotalen();
                o_.setFontBold(false);
            }
            p_.NewLine(0.1);
            for (int i = 0; i < 2; ++i) {
                strepen(DubbelVoor);
                p_.NewLine(0.1);
            }
            lScheidingOnderY = o_.CurrentY;
            if (blnNietInEvenwicht) {
                if (p_.IsPageFull(5)) {
                    o_.NewPage();
                    p_.PrintPageHeader();
                    PrintOverzichtKop();
                    lScheidingOnderY = lKopOnderY_;
                }
                p_.NewLine();
                p_.NewLine();
                o_.CurrentX = m;
                o_.setFontBold(true);
                o_.Print(QStringLiteral("LET OP: "), false);
                o_.setFontBold(false);
                o_.Print(QStringLiteral(" De eindbalans is NIET in evenwicht, het winst c.q. verliessaldo moet nog worden "
                                        "doorgeboekt naar een balansrekening."),
                         false);
            }
        } else {
            lScheidingOnderY = o_.CurrentY;
            if (l_.integraal)
                onverdeeldResultaat();
        }
        scheidingen(lScheidingOnderY);
    }

    // "Verlies/Winst", "Winstsaldo" or "Verliessaldo": the profit and loss's balance, added to
    // both halves so that the grand total balances.
    void resultaatregel()
    {
        Currency curResultaat = tot_[2] - tot_[3];
        o_.CurrentX = p_.PrintMarge;
        o_.setFontBold(true);
        if (FormatBedrag(s_, curResultaat) == FormatBedrag(s_, Currency())) {
            o_.Print(QStringLiteral("Verlies/Winst"), false);
            const QString streep = QStringLiteral("-");
            bedrag(BedragX(0), streep, streep, true, true);
        } else if (curResultaat < Currency()) {
            curResultaat = -curResultaat;
            o_.Print(QStringLiteral("Winstsaldo"), false);
            bedrag(BedragX(1), curResultaat, true);
            tel(1, curResultaat);
            bedrag(BedragX(2), curResultaat, true, true);
            tel(2, curResultaat);
        } else {
            o_.Print(QStringLiteral("Verliessaldo"), false);
            bedrag(BedragX(0), curResultaat, true);
            tel(0, curResultaat);
            bedrag(BedragX(3), curResultaat, true, true);
            tel(3, curResultaat);
        }
    }

    // The undistributed result of the extended presentation: the balance sheet's net figure,
    // bracketed when the credits exceed the debits, and its counterpart in the profit and loss.
    void onverdeeldResultaat()
    {
        Currency curResultaat = tot_[0] - tot_[1];
        p_.NewLine();
        o_.CurrentX = p_.PrintMarge;
        o_.setFontBold(true);
        o_.Print(QStringLiteral("Onverdeeld resultaat"), false);
        if (curResultaat < Currency()) {
            curResultaat = -curResultaat;
            tussenHaken(BedragX(1), curResultaat);
            curResultaat = tot_[2] - tot_[3];
            bedrag(BedragX(3), curResultaat, true, true);
        } else {
            bedrag(BedragX(1), curResultaat, true);
            tussenHaken(BedragX(3), curResultaat);
        }
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const EindbalansLijst& l_;
    const bool plat_;
    const bool uitgebreid_;
    bool vet_ = false;
    bool NieuwePagina_ = false;
    double lKopOnderY_ = 0;
    Transportkolommen transport_;
};

} // namespace

bool VerslagEindbalansRapport::prepare(PrintService&, int, bool, QWidget*)
{
    return tabellen::HeeftRekeningen(s_.database());
}

void VerslagEindbalansRapport::Afdrukken(PrintService& p, int, int, bool)
{
    Run run(s_, p, lijst);
    run.Afdrukken();
    totalen = run.tot_;
    nietInEvenwicht = run.blnNietInEvenwicht;
}

} // namespace tv::reports
