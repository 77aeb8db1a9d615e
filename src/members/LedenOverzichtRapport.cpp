/*
 * Prints the finished result of a run, either as address labels (method 2) or as the landscape
 * list. For the list the heading is completed first and drawn, then each row is followed by a
 * check that may start a new page, and the totals close it. The rows and counts are taken from the
 * result; only the name and the amounts get another form for paper.
 */
#include "members/LedenOverzichtRapport.h"

#include "common/Bedrag.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "members/LedenOverzicht.h"
#include "printing/Etiketten.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <cmath>

namespace tv::members {

using namespace tv::common;
using namespace tv::printing;

// The name is built from the separate parts and not from column 3, which already joins them with "
// / ", the same sign that marks a prefix inside a surname.
QString DrukNaam(const LedenOverzichtRegel& r)
{
    return r.naamdeel.trimmed() + Spatie + JoinVoorvoegsel(r.achternaam);
}

namespace {

// The shared measure for right alignment: the right-aligned columns and the values of the totals
// lines are all placed against this text.
const QString Sjabloon = QStringLiteral("XXXX");

// The columns of the member list, every x from the left print position.
Kolommen LedenKolommen(bool bijdragen)
{
    Kolom laatste = bijdragen ? Kolom{.x = 14000, .kop = QStringLiteral("Bijdragen"), .uitlijning = Uitlijning::Rechts,
                                      .sjabloon = Sjabloon}
                              : Kolom{.x = 14000, .kop = QStringLiteral("Mailcode")};
    // The order must follow the column texts of LedenOverzichtRegel, because ledenlijst prints
    // text c in column c. Only the last column depends on the kind of run.
    return Kolommen(std::vector<Kolom>{
        {.x = 0, .kop = QStringLiteral("Lidnr.")},
        {.x = 1250, .kop = QStringLiteral("Gezinsnr."), .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon,
         .kopAlsWaarde = true},
        {.x = 2350, .kop = QStringLiteral("Geslacht")},
        {.x = 3250, .kop = QStringLiteral("Naam")},
        {.x = 6000, .kop = QStringLiteral("Adres")},
        {.x = 8250, .kop = QStringLiteral("Woonplaats")},
        {.x = 11000, .kop = QStringLiteral("Bank/gironr.")},
        {.x = 12500, .kop = QStringLiteral("Lidsoort")},
        laatste,
    });
}

// The places of the totals lines: caption, ":" and the right-aligned value.
struct Totaalplaatsen {
    int dubbelpunt;
    int waarde;
};
// The captions of a contributions run are longer, so their colon and value stand further to the
// right.
constexpr Totaalplaatsen BijdragenTotalen{3000, 4000};
constexpr Totaalplaatsen LedenTotaal{2000, 2250};

} // namespace

bool LedenOverzichtRapport::prepare(PrintService&, int iMethod, bool, QWidget* parent)
{
    // The label settings are looked at only for method 2; the list prints without them.
    return iMethod != 2 || EtiketInstellingenBruikbaar(s_, parent);
}

void LedenOverzichtRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    // The labels report only the start and the end of their progress, whereas ledenlijst reports
    // after each row.
    if (iMethod == 2) {
        p.UpdatePercentage(0);
        etiketten(p);
        p.UpdatePercentage(100);
        return;
    }
    ledenlijst(p);
}

void LedenOverzichtRapport::ledenlijst(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    Rapportkop kop{
        .titel = QStringLiteral("Overzicht ledengegevens - (") + r_.soortTekst.toLower() + QStringLiteral(" -  ")
                 + r_.lidsoortTekst.toLower() + u')',
        .kolommen = LedenKolommen(r_.BijdragenOverzicht),
        .totLijn = {LegeRegel, 1},
        .naLijn = {0.5},
        .totTweedeLijn = {1},
        .naTweedeLijn = {0.5},
        .koppenEindigenRegel = true,
    };
    // The selection lines have to be in the heading before bovenaan draws it. The object also
    // stays alive through the whole print, since nieuwBlad uses it again on later pages.
    for (const SelectieRegel& sel : r_.selectie)
        kop.verder.push_back({.opschrift = sel.label, .tekst = sel.tekst});
    const Kolommen& k = kop.kolommen;
    o.setFontBold(false);
    kop.bovenaan(p);
    p.UpdatePercentage(0);

    // After every row, and once before the totals: a fifth of a line, and a new page when
    // fewer than four text heights are left.
    const auto verder = [&] {
        o.CurrentY += 0.2 * o.TextHeight();
        if (o.CurrentY + 4 * o.TextHeight() > p.PaginaHoogte)
            kop.nieuwBlad(p);
    };
    const std::size_t n = r_.regels.size();
    for (std::size_t i = 0; i < n; ++i) {
        const LedenOverzichtRegel& r = r_.regels[i];
        // The shading is drawn before the texts so that they land on top of it. It receives the
        // row number counted from 1.
        p.DrawArcering(p.PrintMarge, int(o.CurrentY), o.ScaleWidth() - p.PrintMarge, int(i + 1), 0);
        for (std::size_t c = 0; c < 9; ++c) {
            // Column 3 has the surname first, as the screen shows it, and is replaced by the
            // printed name. Column 8 is an amount only in a contributions run; in a member list it
            // is a mail code text and stays as it is.
            QString tekst = r.kolommen[c];
            if (c == 3)
                tekst = DrukNaam(r);
            else if (c == 8 && r_.BijdragenOverzicht)
                tekst = FormatBedrag(s_, tekst, false, false);
            k.cel(p, c, tekst);
        }
        p.NewLine();
        // Three rows report 33, 67 and 100. The division cannot meet a zero, since the loop does
        // not run without rows.
        p.UpdatePercentage(int(std::lround(double(i + 1) / double(n) * 100)));
        verder();
    }

    p.NewLine(2);
    verder();
    // Each of the three pieces sets its own x, so a caption's length does not shift the colon or
    // the value.
    const auto totaal = [&](const QString& label, const QString& waarde, Totaalplaatsen plaats) {
        o.CurrentX = p.PrintMarge;
        o.Print(label, false);
        o.CurrentX = p.PrintMarge + plaats.dubbelpunt;
        o.Print(QStringLiteral(":"), false);
        o.CurrentX = p.PrintMarge + plaats.waarde + p.GetRightAlignOffset(waarde, Sjabloon, false);
        o.Print(waarde, true);
    };
    if (r_.BijdragenOverzicht) {
        totaal(QStringLiteral("Totaal bedragen bijdragen"), FormatBedrag(s_, r_.totaalTekst, false, false), BijdragenTotalen);
        totaal(QStringLiteral("Aantal leden met bijdrage"), r_.metTekst, BijdragenTotalen);
        totaal(QStringLiteral("Aantal leden zonder bijdrage"), r_.zonderTekst, BijdragenTotalen);
        p.NewLine(0.5);
        // Each row was counted in exactly one of the two counters, so their sum is the number of
        // rows.
        totaal(QStringLiteral("Totaal aantal leden"), QString::number(r_.AantalMetBijdrage + r_.AantalZonderBijdrage),
               BijdragenTotalen);
    } else {
        totaal(QStringLiteral("Totaal aantal leden"), QString::number(n), LedenTotaal);
    }
}

void LedenOverzichtRapport::etiketten(PrintService& p)
{
    // The number of rows is the run's expected total: a sheet starts only for a label on it.
    const int totaal = int(r_.regels.size());
    // The labels are numbered from 1, and the routine gets only the member number, not the texts
    // of the row.
    int nummer = 0;
    for (const LedenOverzichtRegel& r : r_.regels)
        PrintLedenEtiketten(p, r.regnr(), ++nummer, totaal);
}

} // namespace tv::members
