/*
 * Draws an invoice page by moving a pen over the canvas: text goes to fixed x positions, and the y
 * advances as lines are ended. A row is a series of prints at the same y, of which the last ends
 * the line. Font and pen are state shared by all steps, so a step sets the size and weight it
 * needs and may leave others behind. A caller prints the header, then the invoice lines, then the
 * closing block, and itself decides when a new page is due.
 */
#include "invoicing/FaktuurPagina.h"

#include "common/Bankrekening.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/tabellen/Relaties.h"
#include "invoicing/Logo.h"
#include "printing/PageCanvas.h"

namespace tv::invoicing {

using printing::PageCanvas;

namespace {

void regel(PageCanvas& c, int x, const QString& t, bool eindeRegel = false)
{
    c.CurrentX = x;
    c.Print(t, eindeRegel);
}

// An empty line is as high as the font set at that moment, so a size change has to come before the
// call, not after it.
void leeg(PageCanvas& c, int n = 1)
{
    for (int i = 0; i < n; ++i)
        c.Print(QString());
}

// Bold is off afterwards, whatever it was before the call.
void vet(PageCanvas& c, int x, const QString& t, bool eindeRegel = false)
{
    c.setFontBold(true);
    regel(c, x, t, eindeRegel);
    c.setFontBold(false);
}

void briefhoofd(PageCanvas& c, const FaktuurPaginaKop& k)
{
    const FaktuurKopRecord& h = *k.kop;
    const double regels = BriefhoofdRegelsHoogte(c, h, 3); // two empty lines and the name
    // A point size of 0, as a short file gives, falls back to 10. BriefhoofdRegelsHoogte applies
    // the same rule; the two must stay equal or the logo is sized for other text than is printed.
    c.setFontSize(h.KopPuntgrootte > 0 ? h.KopPuntgrootte : 10);
    c.CurrentX = c.ScaleLeft();
    c.CurrentY = c.ScaleTop();
    int links = 0;
    if (k.logo) {
        // The logo is sized against the height of the text lines, which is why they are measured
        // before anything is drawn. Any position other than 0 counts as beside the address.
        const QSizeF maat = LogoMaat(*k.logo, h.KopPositie != 0, regels, c.ScaleWidth());
        c.PaintPicture(*k.logo, LogoX, LogoY, maat.width(), maat.height());
        const double breedte = maat.width(), hoogte = maat.height();
        // Beside the logo the text starts again at the top, 750 twips past the logo's right edge:
        // with the pen at x 0 and a logo 2000 wide, at 2750.
        if (h.KopPositie != 0) {
            c.CurrentY = c.ScaleTop();
            links = printing::afronden(c.CurrentX + breedte + 750);
        } else {
            // Above the address, the logo pushes the pen down by its own height and the text keeps
            // x 0.
            c.CurrentY += hoogte;
        }
    }
    // Printed at the name's size, these two lines and the name are the 3 passed to the measurement
    // above.
    leeg(c, 2);
    c.setFontBold(h.KopVet);
    regel(c, links, h.KopNaam, true);
    c.setFontBold(false);
    c.setFontSize(10);
    // This empty line, the address and the postcode line are the fixed three 10-point lines in
    // BriefhoofdRegelsHoogte; a line added here has to be counted there.
    leeg(c);
    regel(c, links, h.KopAdres, true);
    regel(c, links, h.KopPostcode + QStringLiteral("  ") + h.KopPlaats, true);
    for (const QString& t : BriefhoofdContactRegels(h))
        regel(c, links, t, true);
}

void adressen(PageCanvas& c, const FaktuurPaginaKop& k)
{
    const FaktuurAdres& l = k.faktuuradres;
    const FaktuurAdres& r = k.verzendadres;
    if (k.legeRegelsBoven > 0) {
        c.CurrentX = c.ScaleLeft();
        c.CurrentY = c.ScaleTop();
        c.setFontSize(10);
        leeg(c, k.legeRegelsBoven);
    } else {
        // An absolute y, so the address blocks stand at the same height with or without a
        // letterhead.
        c.CurrentY = 3270;
    }
    // Labels are 8 points and values 10 on one row, so the size is switched between the prints.
    c.setFontSize(8);
    regel(c, 500, k.factuuradresLabel);
    c.setFontSize(10);
    regel(c, 2000, l.naam);
    c.setFontSize(8);
    regel(c, 7000, QStringLiteral("Verzendadres:"));
    c.setFontSize(10);
    regel(c, 8250, r.naam, true);
    // The left contact decides for both blocks. Without it an empty line takes the row, so the
    // street lines stay at their height.
    if (!l.kontakt.trimmed().isEmpty()) {
        regel(c, 2000, k.tav + l.kontakt);
        regel(c, 8250, k.tav + r.kontakt, true);
    } else {
        leeg(c);
    }
    regel(c, 2000, l.straat);
    regel(c, 8250, r.straat, true);
    leeg(c);
    regel(c, 2000, l.plaats);
    regel(c, 8250, r.plaats, true);
    leeg(c, 7);
}

FaktuurAdres adres(const QString& naam, const QString& kontakt, const QString& straat, const QString& huisnr,
                   const QString& postcode, const QString& plaats)
{
    return {common::JoinVoorvoegsel(naam), kontakt, straat + QStringLiteral(" ") + huisnr,
            common::FormatPostcode(postcode) + QStringLiteral(" ") + plaats};
}

} // namespace

QStringList BriefhoofdContactRegels(const FaktuurKopRecord& h)
{
    // An IBAN in its groups, an old number as its bare digits.
    const QString bank = common::IsIban(h.KopBanknr) ? common::FormatIban(h.KopBanknr) : common::KaleBankrekening(h.KopBanknr);
    const std::pair<QString, QString> contact[] = {{QStringLiteral("Telnr.: "), h.KopTelefoon},
                                                  {QStringLiteral("Faxnr.: "), h.KopFax},
                                                  {QStringLiteral("Banknr.: "), bank},
                                                  {QStringLiteral("Gironr.: "), h.KopGironr}};
    QStringList regels;
    // Fields arrive filled with blanks, hence the trimmed test. A line dropped here also lowers
    // the height that BriefhoofdRegelsHoogte returns.
    for (const auto& [label, veld] : contact)
        if (!veld.trimmed().isEmpty())
            regels << label + veld;
    return regels;
}

double BriefhoofdRegelsHoogte(PageCanvas& c, const FaktuurKopRecord& h, int kopRegels)
{
    // Measuring needs the canvas's own font to change, so it is saved here and put back before
    // returning. The font name is the one the caller has set.
    const printing::FontSpec was = c.Font;
    c.setFontSize(10);
    // With four contact lines this is 3 + 4 = 7 lines of 10 points.
    double hoogte = c.TextHeight() * (3 + BriefhoofdContactRegels(h).size());
    c.setFontSize(h.KopPuntgrootte > 0 ? h.KopPuntgrootte : 10);
    hoogte += c.TextHeight() * kopRegels;
    c.Font = was;
    return hoogte;
}

FaktuurAdres FaktuurAdresVan(const tabellen::RelatieRij& r)
{
    return adres(r.Faktuurnaam, r.Faktuurkontakt, r.Faktuuradres1, r.FaktuurHuisnr, r.FaktuurPostkode, r.FaktuurWoonplaats);
}

FaktuurAdres VerzendAdresVan(const tabellen::RelatieRij& r)
{
    return adres(r.bedrijfsnaam, r.BedrijfsKontakt, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode,
                 r.Bedrijfswoonplaats);
}

void PrintFaktuurLijn(PageCanvas& c)
{
    c.CurrentX = c.ScaleLeft();
    c.Line(c.ScaleLeft() + 250, c.CurrentY, c.ScaleWidth() - 500, c.CurrentY);
}

// Only moves to the new page; the caller draws its header with PrintFaktuurKop and `vervolg` set.
void FaktuurNieuwePagina(PageCanvas& c)
{
    c.NewPage();
    c.CurrentX = c.ScaleLeft();
    c.CurrentY = c.ScaleTop();
}

void PrintRechts(PageCanvas& c, int x, const QString& tekst, bool eindeRegel)
{
    // For x 7100 the right edge is 7955, and a text 400 wide starts at 7555. The width comes from
    // the fixed font below, not from the canvas, so a bold amount starts where a plain one would.
    const int rechts = printing::afronden(x + BedragKolomBreedte);
    const printing::FontSpec maat{QStringLiteral("Tahoma"), 8.25, false};
    c.CurrentX = rechts - printing::textWidthTwips(maat, tekst);
    c.Print(tekst, eindeRegel);
}

void PrintFaktuurKop(PageCanvas& c, const FaktuurPaginaKop& k, int pagina, bool vervolg)
{
    // The font name has to be set before the letterhead, which measures its lines with the
    // canvas's current font.
    c.setFontName(QStringLiteral("Tahoma"));
    c.setFontBold(false);
    if (!vervolg) {
        // The own layout needs both the flag and a record; the address blocks are printed either
        // way.
        if (k.eigenLayout && k.kop)
            briefhoofd(c, k);
        adressen(c, k);
    } else {
        c.CurrentX = c.ScaleLeft();
        c.CurrentY = c.ScaleTop();
        c.setFontSize(10);
        leeg(c, 2);
    }
    c.setFontSize(13);
    vet(c, 250, k.titel, true);
    c.setFontSize(8);
    leeg(c);
    PrintFaktuurLijn(c);
    leeg(c);

    regel(c, 250, k.factuurnummerLabel);
    regel(c, 1650, QStringLiteral(":"));
    vet(c, 2000, k.faktuurnummer);
    regel(c, 3000, QStringLiteral("Vertegenwoordiger"));
    regel(c, 4450, QStringLiteral(":"));
    vet(c, 4600, k.vertegenwoordiger);
    regel(c, 6750, QStringLiteral("Datum"));
    regel(c, 7350, QStringLiteral(":"));
    vet(c, 7500, k.datum);
    regel(c, 10000, QStringLiteral("Pag.:"));
    vet(c, 10600, QString::number(pagina), true);
    regel(c, 250, QStringLiteral("Relatienummer"));
    regel(c, 1650, QStringLiteral(":"));
    vet(c, 2000, k.relnr);
    regel(c, 3000, QStringLiteral("Uw referentie"));
    regel(c, 4450, QStringLiteral(":"));
    vet(c, 4600, k.referentie, true);
    leeg(c);
    PrintFaktuurLijn(c);
    leeg(c);

    // The heads are left-aligned at their own x, which differs from the x of the amounts under
    // them. The head at 10250 ends the line, so a column added after it has to take over that
    // test.
    const std::pair<int, const char*> koppen[] = {{250, "Artnr."},      {1250, "Aantal"},    {2250, "Eenheid"},
                                                  {3250, "Omschrijving"}, {7250, "Stuksprijs"}, {8250, "Subtotaal"},
                                                  {9350, "Korting"},     {10250, "Totaal"}};
    for (const auto& [x, kop] : koppen)
        regel(c, x, QString::fromUtf8(kop), x == 10250);
    leeg(c);
    PrintFaktuurLijn(c);
    leeg(c);
}

double FaktuurRegelHoogte(const FaktuurPaginaRegel& r)
{
    // Measured without a canvas, at the 8 points PrintFaktuurRegel uses, so a caller can ask for
    // the height before it draws. Keep the two sizes equal.
    const double h = printing::textHeightTwips({QStringLiteral("Tahoma"), 8, false});
    return (!r.vrij && !r.omschrijving2.trimmed().isEmpty()) ? 2 * h : h;
}

void PrintFaktuurRegel(PageCanvas& c, const FaktuurPaginaRegel& r)
{
    c.setFontSize(8);
    c.setFontBold(false);
    // A free-text line prints its first description alone, which is why its height is always a
    // single line.
    if (r.vrij) {
        regel(c, 3250, r.omschrijving1, true);
        return;
    }
    regel(c, 250, r.artnr);
    regel(c, 1250, r.aantal);
    regel(c, 2250, r.eenheid);
    regel(c, 3250, r.omschrijving1);
    // These are the x values PrintRechts adds 855 to: the net amount ends at 9850 + 855 = 10705.
    // Being last, it also ends the line.
    const std::pair<int, const QString*> bedragen[] = {{7100, &r.stuksprijs}, {8100, &r.bruto}, {9050, &r.korting},
                                                       {9850, &r.netto}};
    for (const auto& [x, bedrag] : bedragen) {
        if (r.bedragenLinks)
            regel(c, x, *bedrag, x == 9850);
        else
            PrintRechts(c, x, *bedrag, x == 9850);
    }
    if (!r.omschrijving2.isEmpty())
        regel(c, 3250, r.omschrijving2, true);
}

namespace {

void sluittekst(PageCanvas& c, const QString& tekst)
{
    if (tekst.isEmpty())
        return;
    c.setFontSize(8);
    leeg(c);
    regel(c, 250, tekst, true);
}

void betalingskenmerk(PageCanvas& c, const QString& kenmerk)
{
    c.setFontBold(true);
    // The empty line comes before the size change and so keeps the caller's size. Size 12 stays
    // set afterwards; `sluittekst` sets its own.
    leeg(c);
    c.setFontSize(12);
    regel(c, 250, kenmerk, true);
    c.setFontBold(false);
}

} // namespace

void PrintFaktuurTotalen(PageCanvas& c, const FaktuurPaginaTotalen& t)
{
    c.setFontName(QStringLiteral("Tahoma"));
    c.setFontSize(8);
    c.setFontBold(false);
    // An absolute y, wherever the invoice lines ended. The caller has to stop them above this
    // point, with FaktuurRegelHoogte, or the block prints over them.
    c.CurrentY = c.ScaleHeight() - SlotblokHoogte;
    // A short rule over the amount column only, with an empty line to bring the pen below it.
    auto streep = [&c] {
        c.Line(9950, c.CurrentY, c.ScaleWidth() - 500, c.CurrentY);
        leeg(c);
    };
    if (t.soort == FaktuurSlot::Test) {
        streep();
        c.setFontBold(true);
        regel(c, 8200, QStringLiteral("FACTUURBEDRAG"));
        regel(c, 9700, t.faktuurbedrag, true);
        leeg(c);
        c.setFontBold(false);
        c.setFontSize(8);
        leeg(c, 2);
        regel(c, 250, QStringLiteral("BIJ BETALING S.V.P. VERMELDEN:"), true);
        betalingskenmerk(c, t.betalingskenmerk);
        sluittekst(c, t.sluittekst);
        return;
    }
    if (t.soort == FaktuurSlot::Kopie) {
        streep();
        regel(c, 8200, QStringLiteral("Subtotaal"));
        PrintRechts(c, 9800, t.subtotaal, true);
        if (t.btwOptie)
            for (const FaktuurBtwRegel& b : t.btwRegels) {
                // As on the invoice: the rate and its base, then the VAT.
                regel(c, 7000, b.label + QStringLiteral(" over"));
                PrintRechts(c, 8750, b.grondslag, false);
                // A group without VAT prints an empty text here, because this print has to end the
                // line.
                PrintRechts(c, 9800, b.btw.value_or(QString()), true);
            }
        streep();
        c.setFontBold(true);
        regel(c, 8200, QStringLiteral("FACTUURBEDRAG"));
        // The euro sign and a blank go before the amount, from where the amount alone would start.
        c.CurrentX = printing::afronden(9700 + BedragKolomBreedte)
                     - printing::textWidthTwips({QStringLiteral("Tahoma"), 8.25, false}, t.faktuurbedrag);
        c.Print(QChar(0x20AC) + QStringLiteral(" ") + t.faktuurbedrag, true);
        leeg(c, 4);
        regel(c, 250, QStringLiteral("BIJ BETALING S.V.P. VERMELDEN:"), true);
        betalingskenmerk(c, t.betalingskenmerk);
        sluittekst(c, t.sluittekst);
        return;
    }
    // Without the VAT option the invoice shows neither subtotal nor groups, just the amount due.
    if (t.btwOptie) {
        streep();
        regel(c, 8200, QStringLiteral("Subtotaal"));
        PrintRechts(c, 9800, t.subtotaal, true);
        for (const FaktuurBtwRegel& b : t.btwRegels) {
            regel(c, 7000, QStringLiteral("BTW ") + b.tarief + QStringLiteral(" % over"));
            // The base ends the line only when no VAT follows; otherwise the VAT print does. If
            // neither did, the next group would land on the same row.
            PrintRechts(c, 8750, b.grondslag, !b.btw);
            if (b.btw)
                PrintRechts(c, 9800, *b.btw, true);
        }
    }
    streep();
    c.setFontBold(true);
    regel(c, 8200, QStringLiteral("FACTUURBEDRAG    ") + QChar(0x20AC));
    PrintRechts(c, 9700, t.faktuurbedrag, true);
    leeg(c, 3);
    // Affects this one line: `betalingskenmerk` turns bold on for the reference itself and off
    // after it.
    c.setFontBold(t.betalingVet);
    regel(c, 250, QStringLiteral("BIJ BETALING S.V.P. VERMELDEN:"), true);
    betalingskenmerk(c, t.betalingskenmerk);
    sluittekst(c, t.sluittekst);
}

QString FaktuurBedrag(const common::Session& s, Currency c)
{
    // Rounding comes first because the division cuts off: 1.005 is raw 10050, rounded 10100, so
    // 101 cents and "1,01".
    const std::int64_t centen = c.roundedHalfAwayFromZero(2).raw() / 100;
    const std::int64_t a = centen < 0 ? -centen : centen;
    // The sign is taken apart from the digits, since -50 cents has 0 whole units and would lose
    // its minus; it prints "-0,50". The cents are padded to two digits, so 123405 gives "1234,05".
    // An empty separator setting falls back to a comma.
    return (centen < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100)
           + (s.MonDecimaalTeken.isEmpty() ? QStringLiteral(",") : s.MonDecimaalTeken.left(1))
           + QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
}

} // namespace tv::invoicing
