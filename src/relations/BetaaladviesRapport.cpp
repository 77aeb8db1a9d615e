/*
 * Prints the payment advice from the rows of the list, grouped by relation. Each relation's name
 * block is printed first, after which the print position goes back up so that its invoice rows
 * stand beside the block. A change of relation number closes the group with a subtotal, and a full
 * page repeats the block as a continuation. The lambdas in Afdrukken share the current number, the
 * group sum and the block's top and bottom, so their order of calls matters. The closing lines
 * take their totals from the two functions given to the constructor.
 */
#include "relations/BetaaladviesRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"
#include "relations/Betaaladvies.h"

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;

namespace {

constexpr int NaamX = 1000; // the name block, from the left print position
// Must stay above Kop and Slot, which use it while they are built: constants in one file are
// initialised in the order they are written.
const QString Acht = QStringLiteral("########");

// The title block and the columns. The values stand right-aligned on templates at their own
// places, the invoice number before its heading.
const Rapportkop Kop{
    .titel = QStringLiteral("Betaaladvieslijst"),
    .kolommen = {{.x = 0, .kop = QStringLiteral("Relnr.")},
                 {.x = NaamX, .kop = QStringLiteral("Naamsgegevens")},
                 {.x = 5750, .kop = QStringLiteral("factuurnr."), .uitlijning = Uitlijning::Rechts, .waardeX = 5400, .sjabloon = Acht},
                 {.x = 6750, .kop = QStringLiteral("factuurdatum"), .uitlijning = Uitlijning::Rechts, .sjabloon = Acht},
                 {.x = 7950, .kop = QStringLiteral("Vervaldatum"), .uitlijning = Uitlijning::Rechts, .sjabloon = Acht},
                 {.x = 9150, .kop = QStringLiteral("factuurbedrag"), .uitlijning = Uitlijning::Rechts, .sjabloon = Acht},
                 {.x = 10350, .kop = QStringLiteral("Dagen"), .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("###")}},
    .totTweedeLijn = {1},
    .naTweedeLijn = {1},
};
// Indexes into Kop's columns, so a column added or moved there must be moved here too.
enum { KRelnr, KNaam, KFaktuurnr, KDatum, KVerval, KBedrag, KDagen };

// The closing lines: label, ":" and the value on "########".
const Kolommen Slot{{.x = 0}, {.x = 2200}, {.x = 2500, .uitlijning = Uitlijning::Rechts, .sjabloon = Acht}};

} // namespace

// Leaves the print position one blank line below the block, which the caller can take as the
// block's bottom. Both bold and italic are off on return, whatever the block asked for.
void DrukNaamblok(PrintService& p, const RapportLijstModel& lijst, int r, const Naamblok& blok, bool vervolg)
{
    PageCanvas& o = p.PrintUitvoer();
    const int m = p.PrintMarge;
    auto op = [&](int x, const QString& t) {
        o.CurrentX = x;
        o.Print(t, false);
    };
    op(m, lijst.tekst(r, SKolRelnr));
    o.setFontBold(blok.vet);
    op(m + blok.naamX, lijst.tekst(r, SKolNaam));
    // The continuation mark is italic and not bold, so the block's own weight has to be restored
    // for the address lines after it.
    if (vervolg) {
        o.setFontBold(false);
        o.setFontItalic(true);
        o.Print(QStringLiteral(" - (vervolg)"), false);
        o.setFontItalic(false);
        o.setFontBold(blok.vet);
    }
    p.NewLine();
    op(m + blok.naamX, lijst.tekst(r, SKolAdres));
    p.NewLine();
    op(m + blok.naamX, lijst.tekst(r, SKolPlaats));
    p.NewLine();
    o.setFontBold(false);
    if (blok.bankregel) {
        op(m + blok.naamX, QStringLiteral("via bank/postbanknr.: ") + lijst.tekst(r, SKolRekening));
        p.NewLine();
    }
    p.NewLine();
}

// The totals come as functions and are called during printing, so the report shows their values at
// that moment and not those at construction.
BetaaladviesRapport::BetaaladviesRapport(Session& s, const RapportLijstModel& lijst, std::function<QString()> totaal,
                                         std::function<QString()> selectie)
    : s_(s), lijst_(lijst), totaal_(std::move(totaal)), selectie_(std::move(selectie))
{
}

QStringList BetaaladviesRapport::layouts() const
{
    return {QStringLiteral("Betaaloverzicht crediteuren"), QStringLiteral("Geselecteerde posten")};
}

void BetaaladviesRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    // This layout still prints every row: the checked ones are marked and bold, and only they
    // count in the subtotals.
    const bool selectie = iMethod == 2;
    auto op = [&](int x, const QString& t, bool eindeRegel = false) {
        o.CurrentX = x;
        o.Print(t, eindeRegel);
    };
    auto titelblok = [&] {
        Kop.druk(p);
        o.CurrentX = p.PrintLinks;
    };
    const int rijen = lijst_.aantal();
    QString huidig;
    Currency groep;
    int teller = 0;
    bool eersteBlok = false;
    double blokBoven = 0, blokOnder = 0;

    // The name block of row r beside its first invoice rows; `vervolg` on a new page.
    auto naamblok = [&](int r, bool vervolg) {
        // The top is kept to return to it, the bottom so that a subtotal can be placed clear of
        // the block.
        blokBoven = o.CurrentY;
        if (!vervolg)
            huidig = lijst_.tekst(r, SKolRelnr);
        DrukNaamblok(p, lijst_, r, {.naamX = NaamX, .vet = true, .bankregel = true}, vervolg);
        blokOnder = o.CurrentY;
        o.CurrentY = blokBoven;
    };
    auto subtotaal = [&] {
        // A relation with a single invoice has a block taller than its rows; without this step the
        // subtotal would be printed across the address.
        if (o.CurrentY < blokOnder)
            o.CurrentY = blokOnder;
        o.setFontBold(false);
        int tot = 0;
        p.DrawHorizontalLine(5650, tot);
        o.setFontItalic(true);
        op(5650, selectie ? QStringLiteral("Totaal bedrag geselecteerd:") : QStringLiteral("Totaal bedrag:"));
        Kop.kolommen.cel(p, KBedrag, FormatBedrag(s_, groep), true);
        o.setFontItalic(false);
        // Emptied here, so the next relation starts its sum at zero.
        groep = Currency();
    };
    auto rijregel = [&](int r) {
        o.setFontBold(false);
        const bool gemarkeerd = selectie && lijst_.aangevinkt(r);
        if (gemarkeerd) {
            op(5000, QString(5, QChar(0x00BB)));
            o.setFontBold(true);
        }
        p.DrawArcering(5650, int(o.CurrentY), o.ScaleWidth(), teller, int(o.TextHeight()));
        // Rounded per row before adding, so the subtotal agrees with the printed amounts.
        const Currency bedrag = lijst_.rij(r).cellen[SKolBedrag].alsBedrag().roundedHalfAwayFromZero(2);
        Kop.kolommen.cel(p, KFaktuurnr, lijst_.tekst(r, SKolFaktuurnr).trimmed());
        Kop.kolommen.cel(p, KDatum, lijst_.tekst(r, SKolFaktuurdatum));
        Kop.kolommen.cel(p, KVerval, lijst_.tekst(r, SKolVervaldatum));
        Kop.kolommen.cel(p, KBedrag, FormatBedrag(s_, bedrag));
        // With rows of 100 and 50 of which only the first is checked, the full layout gives a
        // subtotal of 150 and the selection layout 100.
        if (!selectie || gemarkeerd)
            groep += bedrag;
        Kop.kolommen.cel(p, KDagen, lijst_.tekst(r, SKolDagen).trimmed(), true);
    };
    auto slotregel = [&](const QString& label, const QString& waarde) {
        Slot.cel(p, 0, label);
        Slot.cel(p, 1, QStringLiteral(":"));
        Slot.cel(p, 2, waarde, true);
    };

    p.PrintPageHeader();
    titelblok();
    for (int r = 0; r < rijen; ++r) {
        ++teller;
        if (!eersteBlok) {
            naamblok(r, false);
            eersteBlok = true;
        }
        // Only neighbouring rows are compared, so a relation's rows must stand together in the
        // list; scattered rows would each start a block and subtotal of their own.
        if (lijst_.tekst(r, SKolRelnr) != huidig) {
            subtotaal();
            p.NewLine();
            naamblok(r, false);
        }
        rijregel(r);
        // Tested after the row is printed, so a row and its name block are not parted by the page
        // break.
        if (p.IsPageFull(4)) {
            p.NieuwePagina();
            // The old bottom belongs to the previous page. If it were kept and no block followed,
            // the last subtotal would be pushed down the new page for nothing.
            blokOnder = 0;
            p.PrintPageHeader();
            titelblok();
            // Row r is repeated, not r + 1, even when the next row is another relation: the
            // pending subtotal then stands under the name it belongs to. After the last row the
            // block is left out.
            if (r + 1 < rijen)
                naamblok(r, true);
        }
    }
    // The loop closes a group only when another begins, so the last one is closed here. An empty
    // list also passes here and gets a zero subtotal.
    subtotaal();
    p.NewLine();
    p.NewLine();
    slotregel(QStringLiteral("Totaal aantal posten"), QString::number(teller));
    slotregel(QStringLiteral("Totaalbedrag te betalen"), FormatBedrag(s_, totaal_()));
    p.NewLine();
    const QString sel = FormatBedrag(s_, selectie_());
    // The formatted text is read back to test for zero; a text that cannot be read counts as zero,
    // and the selection lines are then left out.
    if (!LeesBedrag(s_, sel).value_or(Currency()).isZero()) {
        int aangevinkt = 0;
        for (int r = 0; r < rijen; ++r)
            aangevinkt += lijst_.aangevinkt(r) ? 1 : 0;
        slotregel(QStringLiteral("Aantal geselecteerd"), QString::number(aangevinkt));
        slotregel(QStringLiteral("Totaalbedrag selectie"), sel);
    }
    p.UpdatePercentage(100);
}

} // namespace tv::relations
