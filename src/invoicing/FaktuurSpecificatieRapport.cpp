/*
 * Rebuilds a stored invoice as a printable copy and prints it. The lines become page lines with
 * formatted amounts while their net amounts are summed for the closing block; the history variant
 * starts from that same copy and replaces its title and sums. Printing works only from the
 * finished KopieFaktuur and needs no further reading of the history, so everything on paper must
 * be set while the copy is made.
 */
#include "invoicing/FaktuurSpecificatieRapport.h"

#include "common/Bedrag.h"
#include "common/BtwPercentage.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/tabellen/Relaties.h"
#include "invoicing/Faktureren.h"
#include "invoicing/Fakturering.h"
#include "invoicing/FaktuurKop.h"
#include "invoicing/FaktuurSommen.h"
#include "platform/db/Transaction.h"
#include "printing/PageCanvas.h"
#include "printing/PrintService.h"
#include "printing/Report.h"

#include <array>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// A free line shows only its first description on the copy and counts in no total.
bool vrij(const FaktuurHistorieRegel& r) { return IsVrijeRegel(r.ArtikelNr); }

// Fits a finished copy into the report interface. It ignores the page and copy arguments of
// Afdrukken, because the page breaks are decided while the lines are drawn.
class KopieFaktuurRapport : public printing::Report {
public:
    explicit KopieFaktuurRapport(const KopieFaktuur& k) : k_(k) {}
    QString reportKey() const override { return QStringLiteral("kopiefactuur"); }
    QStringList layouts() const override { return {QStringLiteral("Kopiefactuur")}; }
    QString pdfKenmerk(int) const override { return k_.kop.faktuurnummer; }
    void Afdrukken(printing::PrintService& p, int, int, bool) override { PrintKopieFaktuur(p.PrintUitvoer(), k_); }

private:
    // A reference, not a copy: the KopieFaktuur must outlive the report.
    const KopieFaktuur& k_;
};

} // namespace

std::optional<KopieFaktuur> MaakKopieFaktuur(Session& s, const QString& relnr, const QString& faktuurnr,
                                             const std::vector<QString>& btwPercentages, bool btwOptie)
{
    // Opened before the lines are read and held until the copy is made, so the lines and the
    // relation come from one view of the data. The overload called below opens its own inside this
    // one.
    const db::ReadTransaction lezen(s.database());
    const std::vector<FaktuurHistorieRegel> regels = LeesFaktuurRegels(s.database(), relnr, faktuurnr);
    if (regels.empty())
        return std::nullopt;
    return MaakKopieFaktuur(s, regels, btwPercentages, btwOptie);
}

KopieFaktuur MaakKopieFaktuur(Session& s, const std::vector<FaktuurHistorieRegel>& regels,
                              const std::vector<QString>& btwPercentages, bool btwOptie)
{
    const db::ReadTransaction lezen(s.database());
    KopieFaktuur k;
    // `regels` must not be empty, as front() on an empty vector is undefined behaviour; the
    // overload above returns before this for an invoice without lines. Number, date and reference
    // come from this first line only, so all lines must belong to the same invoice.
    const FaktuurHistorieRegel& eerste = regels.front();
    FaktuurPaginaKop& kop = k.kop;
    kop.titel = QStringLiteral("KOPIE-FAKTUUR");
    kop.factuuradresLabel = QStringLiteral("Factuuradres:");
    kop.factuurnummerLabel = QStringLiteral("Factuurnummer");
    kop.legeRegelsBoven = 12;
    kop.faktuurnummer = QString::number(eerste.Faktuurnr);
    kop.datum = FormatDatum(eerste.Faktuurdatum);
    kop.referentie = eerste.OrderReferentie;
    // A relation no longer in the register leaves both address blocks empty; its number
    // comes from the history.
    kop.relnr = eerste.relnr;
    if (const auto r = tabellen::LeesRelatie(s.database(), eerste.relnr)) {
        kop.faktuuradres = FaktuurAdresVan(*r);
        kop.verzendadres = VerzendAdresVan(*r);
        kop.relnr = r->relnr;
    }

    std::array<Currency, 100> perCode{};
    Currency subtotaal;
    k.regels.reserve(regels.size());
    for (const FaktuurHistorieRegel& h : regels) {
        FaktuurPaginaRegel p;
        p.omschrijving1 = h.ArtOmschrijving1;
        if (vrij(h)) {
            p.vrij = true;
        } else {
            // The amounts printed and the amounts summed come from the same `b`, so the net column
            // adds up to the subtotal.
            const RegelBedragen b = RegelBedragenVan(s, h.Aantal, h.VerkoopPrijs, h.PrijsPer, h.KortingPercentage);
            p.artnr = h.ArtikelNr;
            p.aantal = PlatteGetalTekst(h.Aantal, s.DecimaalTeken);
            p.eenheid = h.VerpEenheid;
            p.omschrijving2 = h.ArtOmschrijving2;
            p.stuksprijs = FaktuurBedrag(s, h.VerkoopPrijs);
            p.bruto = FaktuurBedrag(s, b.bruto);
            p.korting = FaktuurBedrag(s, b.korting);
            p.netto = FaktuurBedrag(s, b.netto);
            subtotaal += b.netto;
            // A code outside 0 to 99 counts in the subtotal only.
            if (h.BTWKODE >= 0 && h.BTWKODE <= 99)
                perCode[std::size_t(h.BTWKODE)] += b.netto;
        }
        k.regels.push_back(std::move(p));
    }

    FaktuurPaginaTotalen& t = k.totalen;
    t.soort = FaktuurSlot::Kopie;
    t.btwOptie = btwOptie;
    t.subtotaal = FaktuurBedrag(s, subtotaal);
    Currency totaal = subtotaal;
    // With three rates `hoogste` is 3: codes 2 and 3 form the second group, while the third group
    // gets no codes, keeps a zero base and is left out.
    if (btwOptie) {
        // Only the codes 1 up to the number of VAT codes, and at most 5, form the groups.
        const int hoogste = int(std::min<std::size_t>(btwPercentages.size(), 5));
        struct Groep {
            int van, tot;         // its codes
            std::size_t p, ander; // the entry of its rate, and the one for an empty rate
            const char* label;
        };
        const Groep groepen[] = {{1, 1, 0, 0, "BTW "}, {2, 3, 2, 1, "BTW  "}, {4, 5, 4, 3, "BTW "}};
        for (const Groep& g : groepen) {
            Currency basis;
            for (int c = g.van; c <= g.tot && c <= hoogste; ++c)
                basis += perCode[std::size_t(c)];
            // A group without a base prints no line, and neither does one whose lines cancel out,
            // such as 50.00 and -50.00.
            if (basis.isZero())
                continue;
            const double pct = BtwTarief(btwPercentages, g.p, g.ander);
            // The first group is the zero rate: its line shows 0.
            const Currency btw = g.p == 0 ? Currency()
                                          : Currency::fromDouble(pct * basis.toDouble() / 100)
                                                .value_or(Currency())
                                                .roundedHalfAwayFromZero(2);
            // The unformatted amount is added, already rounded to cents, so the total matches the
            // VAT lines as printed.
            totaal += btw;
            FaktuurBtwRegel r;
            r.label = QString::fromUtf8(g.label) + VastBedrag(s, pct) + QStringLiteral(" %");
            r.grondslag = FaktuurBedrag(s, basis);
            r.btw = FaktuurBedrag(s, btw);
            t.btwRegels.push_back(r);
        }
    }
    t.faktuurbedrag = FaktuurBedrag(s, totaal);
    // Uses the header's relation number, which is the register's when the relation was found:
    // invoice 1234 of relation 00056 gives "1234 / 00056".
    t.betalingskenmerk = kop.faktuurnummer.trimmed() + QStringLiteral(" / ") + kop.relnr;
    t.sluittekst = LeesSluitregel(s.database());
    return k;
}

KopieFaktuur MaakHistorieKopie(Session& s, const std::vector<FaktuurHistorieRegel>& regels, const BtwTabel& btw,
                               bool btwOptie)
{
    // Header, lines, payment reference and closing text are kept from this copy. The subtotal, VAT
    // lines and invoice amount are all replaced below, so that they come from one calculation.
    KopieFaktuur k = MaakKopieFaktuur(s, regels, btw.percentages, btwOptie);
    k.kop.titel = QStringLiteral("KOPIE-FACTUUR");
    const FaktuurSommen som = BerekenFaktuurSommen(s, regels, btw, btwOptie);
    FaktuurPaginaTotalen& t = k.totalen;
    t.subtotaal = FaktuurBedrag(s, som.subtotaal);
    // The copy already holds VAT lines of its own grouping; without this they would print beside
    // the new ones.
    t.btwRegels.clear();
    if (btwOptie)
        for (int g = 0; g < 3; ++g) {
            if (som.basis[std::size_t(g)].isZero())
                continue;
            // Each group's base beside its rate, then its VAT (0,00 for the zero rate: its base
            // stands beside it, no longer in the amount column).
            FaktuurBtwRegel r;
            r.label = BtwGroepLabel(g) + VastBedrag(s, som.tarief[std::size_t(g)]) + QStringLiteral(" %");
            r.grondslag = FaktuurBedrag(s, som.basis[std::size_t(g)]);
            r.btw = FaktuurBedrag(s, g == 0 ? Currency() : som.btw[std::size_t(g)]);
            t.btwRegels.push_back(r);
        }
    // Replaced even without the VAT option, when it equals the subtotal.
    t.faktuurbedrag = FaktuurBedrag(s, som.faktuurbedrag);
    return k;
}

void PrintKopieFaktuur(printing::PageCanvas& c, const KopieFaktuur& k)
{
    // As the invoice: no page break after the totals, so the preview has no empty last page.
    PrintKopieFaktuurPaginas(c, k);
}

void PrintKopieFaktuurPaginas(printing::PageCanvas& c, const KopieFaktuur& k)
{
    int pagina = 1;
    PrintFaktuurKop(c, k.kop, pagina);
    for (const FaktuurPaginaRegel& r : k.regels) {
        // A line that would reach the closing block goes to a new page under the whole header.
        if (c.CurrentY + FaktuurRegelHoogte(r) > c.ScaleHeight() - SlotblokHoogte) {
            FaktuurNieuwePagina(c);
            // The number is raised before it is used, so the second header carries page 2.
            PrintFaktuurKop(c, k.kop, ++pagina);
        }
        PrintFaktuurRegel(c, r);
    }
    PrintFaktuurTotalen(c, k.totalen);
    // The font setting belongs to the canvas and outlasts this call, so whatever is drawn next
    // starts without bold.
    c.setFontBold(false);
}

bool KopieFaktuurAfdrukken(Session& s, const KopieFaktuur& k, QWidget* parent)
{
    // The report lives only during this call and refers to `k`; the 1 asks for a single copy.
    KopieFaktuurRapport r(k);
    return printing::AfdrukkenOpPrinter(s, r, 1, parent);
}

} // namespace tv::invoicing
