/*
 * Prints the report of invoiced lines in an extended or a compressed layout, ending with a page of
 * run totals. VerslagFakturen reads the history lines in sorted order and hands them out grouped
 * per invoice. VerslagRun draws each invoice from that stream, first the relation block, then the
 * lines, then the closing amounts. Its methods share the canvas position and a few page flags, so
 * their order matters: a block has to be printed before its lines, and the lines before the
 * closing. One read transaction spans the run.
 */
#include "invoicing/FaktureringsVerslag.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "invoicing/FaktuurPagina.h"
#include "invoicing/Faktureren.h"
#include "invoicing/Fakturering.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "printing/PageCanvas.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <cmath>

namespace tv::invoicing {

using namespace tv::common;
using printing::PageCanvas;
using printing::PrintService;

namespace {

// Blanks around the number are dropped: " 12 " gives 12, while "" and "2,5" give nothing.
std::optional<std::int64_t> geheel(const QString& t)
{
    bool ok = false;
    const std::int64_t n = t.trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(n) : std::nullopt;
}

} // namespace

std::optional<Weigering> ControleerVerslagSelectie(const VerslagSelectie& sel)
{
    if (!sel.integraal && !sel.selectie)
        return Weigering{.melding = GeenVerslagKeuzeMelding, .icoon = ui::vbInformation};
    // The range counts only when a selection is asked for; leftover text in its fields does not
    // stop a full report.
    if (sel.selectie && (!geheel(sel.van) || !geheel(sel.tm)))
        return Weigering{.melding = VerslagSelectieMelding};
    return std::nullopt;
}

QString VerslagLayout(int soort)
{
    if (soort == VerslagUitgebreid)
        return QStringLiteral("Overzicht uitgebreid faktureringsverslag");
    if (soort == VerslagGecomprimeerd)
        return QStringLiteral("Overzicht gecomprimeerd faktureringsverslag");
    return QStringLiteral("Overzicht faktureringsverslag");
}

VerslagFakturen::VerslagFakturen(Session& s, const VerslagSelectie& sel)
{
    db::Database& d = s.database();
    QString waar;
    std::vector<db::Value> w;
    if (sel.selectie) {
        // A range that is no pair of whole numbers is refused before the run: it selects nothing.
        const auto van = geheel(sel.van), tm = geheel(sel.tm);
        // The relation number is cast so that it compares by value: a zero-filled "000123" falls
        // within 100 to 200, which a text comparison would miss.
        waar = sel.volgorde == VerslagOpRelatienummer
                   ? QStringLiteral(" WHERE CAST(h.relnr AS INTEGER) BETWEEN ? AND ?")
                   : QStringLiteral(" WHERE h.Faktuurnr BETWEEN ? AND ?");
        w = {db::Value(van.value_or(1)), db::Value(tm.value_or(0))};
    }
    // With the relation first, all invoices of one relation follow each other, which the
    // compressed layout needs for one block per relation. The rowid keeps the lines of an invoice
    // in stored order.
    const QString volgorde = sel.volgorde == VerslagOpRelatienummer ? QStringLiteral("h.relnr, h.Faktuurnr, h.rowid")
                                                                  : QStringLiteral("h.Faktuurnr, h.rowid");
    {
        // Counts lines, not invoices, under the same condition as the query below; procent()
        // divides by it.
        auto t = d.query(QStringLiteral("SELECT COUNT(*) FROM FaktuurHistorie h") + waar, w);
        totaal_ = t.next() ? t.integer(0) : 0;
    }
    // The join takes only the lowest rowid of a relation number, so a number stored twice does not
    // double the lines and the amounts. It is a left join, so lines whose relation is gone still
    // appear.
    q_ = std::make_unique<db::Query>(d.query(
        QStringLiteral("SELECT ") + relations::FaktuurHistorieKolommen(QStringLiteral("h"))
            + QStringLiteral(", r.rowid, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode, "
                             "r.Bedrijfswoonplaats FROM FaktuurHistorie h LEFT JOIN RelatieGegevens r ON "
                             "r.rowid = (SELECT MIN(x.rowid) FROM RelatieGegevens x WHERE x.relnr = h.relnr)") +
            waar + QStringLiteral(" ORDER BY ") + volgorde,
        w));
    // The query stays one row ahead: while heeftRij_ is true, q_ stands on a row that has not been
    // handed out yet.
    heeftRij_ = q_->next();
}

// Defined here, where db::Query is a complete type, as deleting q_ requires.
VerslagFakturen::~VerslagFakturen() = default;

// Multiplies before dividing, since whole-number division the other way round would give 0 until
// the end: 1 of 3 lines gives 33. An empty selection counts as finished and avoids a division by
// zero.
int VerslagFakturen::procent() const { return totaal_ > 0 ? int(gelezen_ * 100 / totaal_) : 100; }

// Collects one invoice and leaves the query on the first line of the next. The header fields are
// copied before the loop because q.next() replaces the row they come from.
std::optional<VerslagFaktuur> VerslagFakturen::volgende()
{
    if (!heeftRij_)
        return std::nullopt;
    db::Query& q = *q_;
    VerslagFaktuur f;
    f.relnr = q.value(0).toString();
    f.faktuurnr = q.integer(4);
    f.faktuurdatum = q.value(2).toString();
    // The relation's columns follow the line's.
    constexpr int r = relations::FaktuurHistorieKolomAantal;
    // The first joined column is the relation's rowid, which is null only when no relation
    // matched; name and address then stay empty.
    f.relatieGevonden = !q.isNull(r);
    if (f.relatieGevonden) {
        f.naam = JoinVoorvoegsel(q.value(r + 1).toString());
        f.adres = q.value(r + 2).toString() + u' ' + q.value(r + 3).toString();
        f.postcode = FormatPostcode(q.value(r + 4).toString()) + u' ' + q.value(r + 5).toString();
    }
    // The lines of one invoice follow each other: the same number of the same relation.
    while (heeftRij_ && q.integer(4) == f.faktuurnr && q.value(0).toString() == f.relnr) {
        f.regels.push_back(relations::FaktuurHistorieRegelUit(q));
        ++gelezen_;
        heeftRij_ = q.next();
    }
    return f;
}

namespace {

// One run of the report on the output: the page state and the run's totals.
class VerslagRun {
public:
    VerslagRun(PrintService& p, Session& s, const VerslagSelectie& sel, const BtwTabel& btw, bool btwOptie)
        : p_(p), o_(p.PrintUitvoer()), s_(s), sel_(sel), btw_(btw), btwOptie_(btwOptie),
          uitgebreid_(sel.soort == VerslagUitgebreid)
    {
    }

    void loop()
    {
        p_.PrintPageHeader();
        PrintKolomkoppen();
        p_.UpdatePercentage(0);
        const bool perRelatie = !uitgebreid_ && sel_.volgorde == VerslagOpRelatienummer;
        VerslagFakturen fakturen(s_, sel_);
        bool begonnen = false;
        QString relnr;
        while (std::optional<VerslagFaktuur> f = fakturen.volgende()) {
            // The lines of this invoice are already counted as read, so the last invoice brings
            // the figure to 100.
            p_.UpdatePercentage(fakturen.procent());
            // Compressed by relation: one block per relation, one line per invoice beside it.
            if (!perRelatie || !begonnen || f->relnr != relnr) {
                if (perRelatie && begonnen)
                    VolgendeRegel();
                PrintRelatieBlok(*f);
            }
            // The compressed layout needs this loop too: it prints no lines there, but the first
            // call moves the position back to the top of the block, beside which SluitFaktuurAf
            // puts the amounts.
            for (const FaktuurHistorieRegel& r : f->regels)
                PrintFaktuurRegel(r);
            SluitFaktuurAf(*f);
            begonnen = true;
            relnr = f->relnr;
        }
        // The totals get a page of their own. NieuwBlad only resets the position and flags, so
        // each caller prints the page header and column headings itself.
        NieuwBlad();
        p_.PrintPageHeader();
        PrintKolomkoppen();
        Recapitulatie();
    }

private:
    void op(int x, const QString& t)
    {
        o_.CurrentX = p_.PrintMarge + x;
        o_.Print(t, false);
    }
    // Aligns the text to the right within the width of the template sjabloon, so amounts of
    // different lengths end at the same edge. The template should stay the same for all values in
    // a column.
    void rechts(int x, const QString& t, const QString& sjabloon)
    {
        o_.CurrentX = p_.PrintMarge + x + p_.GetRightAlignOffset(t, sjabloon, false);
        o_.Print(t, false);
    }

    // The x values here are repeated as literals in the methods that print the values; moving a
    // column means changing both.
    void PrintKolomkoppen()
    {
        using printing::Kolom;
        const printing::Kolommen uitgebreid{{.x = 0, .kop = QStringLiteral("Relatiegegevens")},
                                            {.x = 2350, .kop = QStringLiteral("Artnr.")},
                                            {.x = 2880, .kop = QStringLiteral("Aantal")},
                                            {.x = 3465, .kop = QStringLiteral("Eenheid")},
                                            {.x = 4140, .kop = QStringLiteral("Omschrijving")},
                                            {.x = 7350, .kop = QStringLiteral("Stuksprijs")},
                                            {.x = 8250, .kop = QStringLiteral("Subtotaal")},
                                            {.x = 9150, .kop = QStringLiteral("Korting")},
                                            {.x = 10065, .kop = QStringLiteral("Totaal")}};
        const printing::Kolommen gecomprimeerd{{.x = 0, .kop = QStringLiteral("Relnr.")},
                                               {.x = 750, .kop = QStringLiteral("Relatiegegevens")},
                                               {.x = 4000, .kop = QStringLiteral("Factuurnr.")},
                                               {.x = 5300, .kop = QStringLiteral("Fact.-datum")},
                                               {.x = 6500, .kop = QStringLiteral("Bedrag-ex BTW")},
                                               {.x = 8000, .kop = QStringLiteral("Bedrag BTW")},
                                               {.x = 9500, .kop = QStringLiteral("Fact.-bedrag")}};
        const printing::Rapportkop kop{.titel = QStringLiteral("Factureringsverslag"),
                                       .kolommen = uitgebreid_ ? uitgebreid : gecomprimeerd};
        kop.druk(p_);
    }

    void NieuwBlad()
    {
        o_.NewPage();
        o_.CurrentX = p_.PrintLinks;
        o_.CurrentY = p_.PrintBoven;
        // A height measured on the previous page means nothing here; left in place, it would push
        // the next block down the new page.
        adresHoogte_ = 0;
        nieuwBlad_ = true;
    }

    // Moves down one line and, when the page is full, continues on a new one with its headings.
    // Printing after this call can therefore be on another page than before it.
    void VolgendeRegel()
    {
        o_.CurrentY += o_.TextHeight(QStringLiteral("X"));
        o_.CurrentX = p_.PrintLinks;
        if (p_.IsPageFull(4)) {
            NieuwBlad();
            p_.PrintPageHeader();
            PrintKolomkoppen();
        }
    }

    void PrintRelatieBlok(const VerslagFaktuur& f)
    {
        // The lines beside the previous address ended higher than the address itself, so the new
        // block would overprint it. With the address ending at 5000 and the lines at 4600,
        // printing resumes two lines below 5000.
        if (adresHoogte_ > o_.CurrentY) {
            if (p_.IsPageFull(4)) {
                NieuwBlad();
                p_.PrintPageHeader();
                PrintKolomkoppen();
            } else {
                o_.CurrentY = adresHoogte_;
                p_.NewLine();
                p_.NewLine();
            }
        }
        eersteRegel_ = true;
        // Remembers the top of the block, to which the first invoice line returns so that it
        // stands beside the address.
        blokBoven_ = o_.CurrentY;
        // The extended layout puts the name under the relation number, the compressed one beside
        // it in its own column.
        const int x = uitgebreid_ ? 0 : 750;
        op(0, f.relnr);
        if (uitgebreid_)
            p_.NewLine();
        op(x, f.naam);
        p_.NewLine();
        op(x, f.adres);
        p_.NewLine();
        op(x, f.postcode);
        adresHoogte_ = o_.CurrentY;
        // Keeps a copy, as the caller's invoice is gone by the next pass, while SluitFaktuurAf may
        // have to repeat the block. There f is blok_ itself, and the assignment changes nothing.
        blok_ = f;
    }

    void PrintFaktuurRegel(const FaktuurHistorieRegel& r)
    {
        // Only the first line after a block goes back up. Later lines, and later invoices of the
        // same relation in the compressed layout, continue from the current position.
        if (eersteRegel_) {
            o_.CurrentY = blokBoven_;
            eersteRegel_ = false;
        }
        if (!uitgebreid_)
            return;
        // A free line has only its text; the quantity and amount columns stay blank.
        if (IsVrijeRegel(r.ArtikelNr)) {
            op(4140, r.ArtOmschrijving1);
            VolgendeRegel();
            return;
        }
        const RegelBedragen b = RegelBedragenVan(s_, r.Aantal, r.VerkoopPrijs, r.PrijsPer, r.KortingPercentage);
        rechts(2350, r.ArtikelNr, QStringLiteral("Artnr."));
        rechts(2880, PlatteGetalTekst(r.Aantal, s_.DecimaalTeken), QStringLiteral("Aantal"));
        rechts(3465, r.VerpEenheid, QStringLiteral("Eenheid"));
        op(4140, r.ArtOmschrijving1);
        rechts(7350, FaktuurBedrag(s_, r.VerkoopPrijs), QStringLiteral("Stuksprijs"));
        rechts(8250, FaktuurBedrag(s_, b.bruto), QStringLiteral("Subtotaal"));
        rechts(9150, FaktuurBedrag(s_, b.korting), QStringLiteral("Korting"));
        rechts(10065, FaktuurBedrag(s_, b.netto), QStringLiteral("Totaal"));
        VolgendeRegel();
        if (!r.ArtOmschrijving2.isEmpty()) {
            op(4140, r.ArtOmschrijving2);
            VolgendeRegel();
        }
    }

    // Totals are computed from the invoice's own lines, printed in the chosen layout, and added to
    // the run totals. The adding stands outside the branches, so both layouts give the same
    // recapitulation.
    void SluitFaktuurAf(const VerslagFaktuur& f)
    {
        const FaktuurSommen som = BerekenFaktuurSommen(s_, f.regels, btw_, btwOptie_);
        // Group 0 is left out, as it contributes no VAT; below, its line shows the basis instead.
        const Currency btw = som.btw[1] + som.btw[2];
        const QString nr = QString::number(f.faktuurnr);
        if (uitgebreid_) {
            o_.Print(QString(), true);
            VolgendeRegel();
            op(8250, QStringLiteral("Subtotaal"));
            rechts(10065, FaktuurBedrag(s_, som.subtotaal), QStringLiteral("Totaal"));
            VolgendeRegel();
            if (btwOptie_)
                for (std::size_t g = 0; g < 3; ++g) {
                    // A group without an amount gets no line: an invoice with lines in group 1
                    // only shows one VAT line.
                    if (som.basis[g].isZero())
                        continue;
                    op(8250, BtwGroepLabel(int(g)) + VastBedrag(s_, som.tarief[g]) + QStringLiteral(" %"));
                    rechts(10065, FaktuurBedrag(s_, g == 0 ? som.basis[0] : som.btw[g]), QStringLiteral("Totaal"));
                    VolgendeRegel();
                }
            p_.NewLine(0.5);
            int x2 = o_.ScaleWidth() - p_.PrintMarge;
            p_.DrawHorizontalLine(9950, x2);
            VolgendeRegel();
            op(6900, nr + QStringLiteral(" - FACTUURBEDRAG"));
            rechts(10065, FaktuurBedrag(s_, som.faktuurbedrag), QStringLiteral("Totaal"));
            VolgendeRegel();
            VolgendeRegel();
        } else {
            rechts(4000, nr, QStringLiteral("Faktuurnr."));
            rechts(5300, FormatDatum(f.faktuurdatum), QStringLiteral("Fakt.-datum")); // the templates spelled with "k"
            rechts(6500, FormatBedrag(s_, som.subtotaal), QStringLiteral("Bedrag-ex BTW"));
            rechts(8000, FormatBedrag(s_, btw), QStringLiteral("Bedrag BTW"));
            rechts(9500, FormatBedrag(s_, som.faktuurbedrag), QStringLiteral("Fakt.-bedrag"));
            VolgendeRegel();
            // A new page repeats the block of the relation at its top.
            if (nieuwBlad_) {
                PrintRelatieBlok(blok_);
                p_.NewLine();
                nieuwBlad_ = false;
            }
        }
        totaalNetto_ += som.subtotaal;
        totaalBtw_ += btw;
        totaalBedrag_ += som.faktuurbedrag;
    }

    void Recapitulatie()
    {
        p_.NewLine();
        o_.CurrentX = p_.PrintMarge;
        o_.Print(QStringLiteral("Recapitulatie van de gefaktureerde bedragen"), true);
        p_.NewLine();
        p_.NewLine();
        // One fixed template for the three amounts makes them end at the same right edge.
        const QString sjabloon = QStringLiteral("XXXXXXXXXX");
        auto regel = [&](const QString& tekst, Currency bedrag, bool eigenRegel) {
            op(0, tekst);
            op(1750, QStringLiteral(":"));
            rechts(2150, FormatBedrag(s_, bedrag), sjabloon);
            if (eigenRegel)
                o_.Print(QString(), true);
        };
        regel(QStringLiteral("Bedrag excl. BTW"), totaalNetto_, false);
        p_.NewLine();
        regel(QStringLiteral("Bedrag BTW"), totaalBtw_, true);
        p_.NewLine();
        regel(QStringLiteral("Factuurbedrag"), totaalBedrag_, true);
    }

    PrintService& p_;
    PageCanvas& o_;
    Session& s_;
    // The selection and the VAT table are held by reference, so this object must not outlive the
    // call that made it.
    const VerslagSelectie& sel_;
    const BtwTabel& btw_;
    const bool btwOptie_;
    const bool uitgebreid_;
    // Vertical positions on the current page: the top of the last block, and its last address
    // line, or 0 when this page has no block yet.
    double blokBoven_ = 0, adresHoogte_ = 0;
    bool eersteRegel_ = false, nieuwBlad_ = false;
    VerslagFaktuur blok_;
    Currency totaalNetto_, totaalBtw_, totaalBedrag_;
};

} // namespace

void PrintFaktureringsverslag(PrintService& p, Session& s, const VerslagSelectie& sel, const BtwTabel& btw, bool btwOptie)
{
    // The line count and the list are separate queries; within one read transaction they see the
    // same data, even if another computer books an invoice meanwhile.
    const db::ReadTransaction lezen(s.database());
    VerslagRun(p, s, sel, btw, btwOptie).loop();
}

void FaktureringsVerslagRapport::Afdrukken(PrintService& p, int, int, bool)
{
    // The selection is asked for at the moment of printing, so it follows the current choice.
    // Without a selectie function a default selection is used. The temporary lives until the call
    // returns, long enough for the reference kept by the run.
    PrintFaktureringsverslag(p, s_, selectie ? selectie() : VerslagSelectie{}, btw, btwOptie);
}

} // namespace tv::invoicing
