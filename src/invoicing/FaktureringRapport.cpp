/*
 * Takes one invoice from request to outcome: Faktureren builds and checks it, loads its logo and
 * starts the print, and the report's Afdrukken books and draws it. Afdrukken returns nothing, so
 * it leaves weigering and geboekt on the report. Faktureren reads these afterwards, together with
 * the print service's completion flag, to choose the outcome.
 */
#include "invoicing/FaktureringRapport.h"

#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "invoicing/Logo.h"
#include "printing/PrintService.h"

namespace tv::invoicing {

using namespace tv::common;

FaktureringRapport::FaktureringRapport(Session& s, Faktuur& f, std::optional<QImage> logo)
    : s_(s), f_(f), logo_(std::move(logo))
{
}

void FaktureringRapport::Afdrukken(printing::PrintService& p, int, int, bool blnPrintPreview)
{
    // The preview shows the invoice as it will be printed; only the print books it.
    if (blnPrintPreview) {
        printInvoice(s_, p.PrintUitvoer(), f_, logo_);
        return;
    }
    weigering = bookInvoice(s_, f_);
    if (weigering) {
        p.GeenDocument();
        return;
    }
    // Set before the drawing, so that an exception from printInvoice is reported as booked but not
    // printed, with the invoice number.
    geboekt = true;
    printInvoice(s_, p.PrintUitvoer(), f_, logo_);
}

FaktureringUitkomst Faktureren(Session& s, const FaktuurAanvraag& a, QWidget* parent)
{
    using S = FaktureringUitkomst::Soort;
    FaktureringUitkomst u;
    FaktuurOpbouw o = buildInvoice(s, a);
    if (o.weigering)
        return {S::Geweigerd, o.weigering->melding, 0};
    if (!o.faktuur)
        return u;
    // The report keeps this reference into o, so o has to outlive r.
    Faktuur& f = *o.faktuur;
    std::optional<QImage> logo;
    if (f.eigenLayout && f.kop && f.kop->heeftAfbeelding())
        logo = LaadLogo(f.kop->KopAfbeelding.trimmed());
    FaktureringRapport r(s, f, std::move(logo));
    printing::PrintService& p = printing::printService(s);
    try {
        const bool gestart = printing::AfdrukkenOpPrinter(s, r, 1, parent);
        // The refusal is tested before gestart, so its message reaches the screen whatever the
        // start of the print returned.
        if (r.weigering)
            return {S::Geweigerd, r.weigering->melding, 0};
        if (!gestart)
            return {S::Afgebroken, {}, 0};
        if (!p.laatsteRunVoltooid)
            return {S::GeboektNietGedrukt, GeboektNietGedruktTekst, f.nummer};
        return {S::Geboekt, {}, f.nummer};
    } catch (const std::exception& e) {
        if (r.geboekt)
            return {S::GeboektNietGedrukt, GeboektNietGedruktTekst, f.nummer};
        const FoutOmschrijving fout = OmschrijvingVan(&e);
        return {S::Mislukt,
                IsBezet(&e) ? BezetTekst(NietGemaaktTekst)
                            : NietGemaaktTekst + CrLf + QStringLiteral("Foutmelding: ") + QString::number(fout.nummer)
                                  + QStringLiteral(" - ") + fout.omschrijving,
                0};
    }
}

} // namespace tv::invoicing
