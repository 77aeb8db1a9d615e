/*
 * Prints the debtors the reminder screen selected, either as a list or as one letter per overdue
 * debtor. The screen fills kop before each request, and for the letters prepare must first have
 * put a template in sjabloon_, because Afdrukken only merges what is already there. The list draws
 * the rows gathered in lijst_ and reads just the balances afresh, while the letters walk the
 * database again with the same selection. Both place text by setting CurrentX and CurrentY on one
 * canvas, so the order of the printing calls decides the layout.
 */
#include "relations/HerinneringenRapport.h"

#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"
#include "relations/OpenstaandePosten.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cmath>

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The invoice columns of the list, from the left print position: headings at their x, the
// values right-aligned on the template words.
const Kolommen FactuurKolommen{
    {.x = 3400, .kop = QStringLiteral("factuurnr."), .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("faktuurnr.")},
    {.x = 4450, .kop = QStringLiteral("fact.datum"), .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("fakt.datum")},
    {.x = 5575, .kop = QStringLiteral("fact.bedrag"), .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("fakt.bedrag")},
    {.x = 6750, .kop = QStringLiteral("bet. datum"), .uitlijning = Uitlijning::Rechts},
    {.x = 7950, .kop = QStringLiteral("betaald"), .uitlijning = Uitlijning::Rechts},
    {.x = 9250, .kop = QStringLiteral("saldo"), .uitlijning = Uitlijning::Rechts},
    {.x = 9750, .kop = QStringLiteral("dgn."), .uitlijning = Uitlijning::Rechts},
};

} // namespace

// Both references are kept, so the session and the list model must outlive the report.
HerinneringenRapport::HerinneringenRapport(Session& s, const RapportLijstModel& lijst) : s_(s), lijst_(lijst)
{
    // Measures in the screen font at 8.25 points although brieven prints at 10, so the letter
    // columns follow this function and not the letter font.
    schermBreedte = [](const QString& t) { return textWidthTwips(FontSpec{QStringLiteral("Tahoma"), 8.25}, t); };
}

// The order counts: prepare and Afdrukken take iMethod 2 for the letters, the second name here.
// The first name changes with the sort order in kop.
QStringList HerinneringenRapport::layouts() const { return {HerinneringLijstNaam(kop.selectie.volgorde), MailmergeNaam}; }

// The list needs no preparation and passes at once. For the letters, closing the dialog without a
// choice returns false silently, while a refused document shows its message first.
bool HerinneringenRapport::prepare(PrintService&, int iMethod, bool, QWidget* parent)
{
    if (iMethod != 2)
        return true;
    SetDefaultPointer();
    const QString pad = s_.ui.openFileName(parent, QStringLiteral("Selecteer het herinnering/aanmaningen document..."),
                                           {}, ProductNaam + QStringLiteral(" (*.ccm)"));
    if (pad.isEmpty())
        return false;
    // A folder, a named pipe or a device is refused as such before anything opens it.
    if (const std::optional<Weigering> w = BestandWeigeringVooraf(pad)) {
        ToonWeigering(s_, parent, *w);
        return false;
    }
    if (!IsGewoonBestand(pad)) {
        s_.MsgBox(QStringLiteral("Het gekozen bestand is niet langer aangetroffen.Het samenvoegen kan niet worden voltooid."),
                  ui::vbExclamation, {}, parent);
        return false;
    }
    // Only this run ends: the screen stays as it was, so another document can be chosen.
    if (!pad.contains(QStringLiteral(".ccm"))) {
        s_.MsgBox(GeenMailmergeMelding, ui::vbCritical, {}, parent);
        return false;
    }
    // The file is read once, up to the size limit; everything after this works on the bytes in f.
    const GelezenBestand f = LeesGewoonBestand(pad, MaxSjabloonGrootte);
    // Too large, or no regular file by now: refused as such too.
    if (const std::optional<Weigering> w = BestandWeigering(pad, f)) {
        ToonWeigering(s_, parent, *w);
        return false;
    }
    return MetFoutafhandeling(
        [&] {
            if (f.uitkomst == GelezenBestand::Uitkomst::Onleesbaar)
                throw SjabloonFout(f.fout.toStdString());
            if (!f.gelezen())
                throw SjabloonFout("Het gekozen bestand is niet langer aangetroffen.");
            // Assigned only after the whole template has been accepted, so a document that breaks
            // a limit leaves the earlier lines in place and stops before anything is drawn.
            sjabloon_ = LeesBriefsjabloon(f.inhoud);
        },
        MeldOnverwachteFout(s_, parent));
}

// The iMethod must be the one prepare was called with, or the letters would be merged from no
// template or an earlier one.
void HerinneringenRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    if (iMethod == 2)
        brieven(p);
    else
        lijst(p);
}

// Each debtor is a block: number, name, address and town on the left, with the invoice lines
// beside it from the same top line. The rows of lijst_ must keep a debtor's continuation rows
// directly after its relation row, as only a filled number starts a new block.
void HerinneringenRapport::lijst(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    auto op = [&](int x, const QString& t) {
        o.CurrentX = x;
        o.Print(t, false);
    };
    const HerinneringSelectie& sel = kop.selectie;
    // The balance column ends where "Saldo" in bold ends at x 10750, or where the rules end when
    // the sheet is narrower.
    o.setFontBold(true);
    // Measured while bold is on, because the heading and balances are lined up on the bold width.
    const double saldoBreedte = o.TextWidth(QStringLiteral("Saldo"));
    o.setFontBold(false);
    // With a sheet 11000 wide, a margin of 200 and a word of 500, the column starts at 10300
    // instead of 10750.
    const int saldoX = qMin(10750, int(std::floor(o.ScaleWidth() - p.PrintMarge - saldoBreedte)));
    auto lijstkop = [&] {
        // The selection and the minimum balance put their ":" and text at page x 1700 and
        // 1950, the title line from the indent.
        std::vector<Titelregel> verder;
        // The range is named only when both ends are filled; a half-open range leaves no trace in
        // the heading.
        if (sel.bereik && !sel.van.isEmpty() && !sel.tot.isEmpty())
            verder.push_back({QStringLiteral("Selectie"), sel.van.trimmed() + QStringLiteral(" t/m ") + sel.tot, true});
        if (!kop.minimumTekst.trimmed().isEmpty())
            verder.push_back({QStringLiteral("Min. saldo"), FormatBedrag(s_, kop.minimumTekst), true});
        const Rapportkop titel{.titel = HerinneringLijstNaam(sel.volgorde),
                               .verder = std::move(verder),
                               .naTitelregel = {1},
                               .totLijn = {1, 0.5}};
        titel.titelblok(p);
        op(250, QStringLiteral("relnr."));
        op(750, QStringLiteral("naam"));
        FactuurKolommen.koppen(p);
        op(saldoX, QStringLiteral("Saldo"));
        p.NewLine();
        op(750, QStringLiteral("adres"));
        p.NewLine();
        op(750, QStringLiteral("postcode/woonplaats"));
        p.NewLine();
        p.NewLine(0.5);
        p.DrawHorizontalLine();
        p.NewLine(0.5);
    };

    Currency totaal;
    double blokBoven = 0, blokOnder = 0;
    int arcering = 0;
    auto factuurregel = [&](int r) {
        // Counted up before drawing and reset at each debtor, so the first invoice line of every
        // block is drawn with count 1.
        ++arcering;
        p.DrawArcering(3650, afronden(o.CurrentY), o.ScaleWidth(), arcering, 0);
        // Relies on FactuurKolommen and the HerinneringKolom values from HKolFaktuurnr on having
        // the same order: k = 5 gives HKolSaldo and k = 6 gives HKolDagen. A column added to one
        // must be added to the other.
        for (std::size_t k = 0; k < FactuurKolommen.size(); ++k)
            FactuurKolommen.cel(p, k, lijst_.tekst(r, HKolFaktuurnr + int(k)));
        p.NewLine();
    };
    auto nieuwBlad = [&] {
        p.NieuwePagina();
        p.PrintPageHeader();
        lijstkop();
    };

    p.PrintPageHeader();
    lijstkop();
    const int n = lijst_.aantal();
    for (int r = 0; r < n; ++r) {
        p.UpdatePercentage(int(double(r + 1) / n * 100));
        const QString relnr = lijst_.tekst(r, HKolRelnr);
        if (!relnr.isEmpty()) {
            arcering = 0;
            // A debtor with a single item has one invoice line beside three address lines, so the
            // next block must start below the address. With five items CurrentY is already lower
            // and stays.
            if (blokOnder > o.CurrentY)
                o.CurrentY = blokOnder;
            p.NewLine();
            blokBoven = o.CurrentY;
            op(250, relnr);
            op(750, lijst_.tekst(r, HKolNaam));
            p.NewLine();
            op(750, lijst_.tekst(r, HKolAdres));
            p.NewLine();
            op(750, lijst_.tekst(r, HKolPlaats));
            p.NewLine();
            blokOnder = o.CurrentY;
            // Back to the top of the block, so that the first invoice line lands beside the
            // debtor's number and name.
            o.CurrentY = blokBoven;
            // The balance as it stands now, not as it stood at the run.
            if (const auto relatie = tabellen::LeesRelatie(s_.database(), relnr)) {
                const Currency saldo = relatie->SALDO;
                const QString t = FormatBedrag(s_, saldo);
                o.setFontBold(true);
                op(saldoX + p.GetRightAlignOffset(t, QStringLiteral("Saldo"), true), t);
                o.setFontBold(false);
                // Added once per debtor, on its relation row, so the total is the sum of the
                // balances and not of the items listed. A relation that can no longer be read
                // shows no balance and adds nothing.
                totaal += saldo;
            }
        }
        factuurregel(r);
        if (p.IsPageFull(4)) {
            nieuwBlad();
            // The old block positions belong to the previous sheet. Left as they were, blokOnder
            // would push the next debtor far down the new one.
            blokBoven = blokOnder = o.CurrentY;
        }
    }
    // The total needs room too. Otherwise three lines are skipped, which also clears the address
    // of a last debtor with one item: one invoice line plus three passes the three address lines.
    if (p.IsPageFull(4))
        nieuwBlad();
    else
        p.NewLine(3);
    op(250, QStringLiteral("Totaal bedrag openstaande posten : "));
    const QString t = FormatBedrag(s_, totaal);
    o.setFontBold(true);
    op(3650, t);
    // Taken before bold goes off, so the double rule below ends where the bold amount ends.
    const double breedte = o.TextWidth(t);
    o.setFontBold(false);
    p.NewLine();
    int eind = afronden(3650 + breedte);
    p.DrawHorizontalLine(3300, eind);
    p.NewLine(0.1);
    eind = afronden(3650 + breedte);
    p.DrawHorizontalLine(3300, eind);
}

// Walks the selected debtors and merges the template once for each that has at least one overdue
// item. The template lines are handled in order, with the two marker lines steering how the line
// after them is used.
void HerinneringenRapport::brieven(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    o.setFontName(QStringLiteral("Tahoma"));
    o.setFontSize(10);
    o.setFontBold(false);
    o.setFontItalic(false);
    o.CurrentX = 0;
    o.CurrentY = 0;
    const QDate laadDatum = kop.laadDatum;
    // The letter carries the current date, while the ages of the items count to laadDatum; the two
    // differ when the screen has stayed open past midnight.
    const QString briefdatum = FormatDatum(Vandaag(s_));
    try {
        {
            const int dagen = tabellen::LeesUserGegevens(s_.database()).DebiteurDagen1;
            // A line that would pass the bottom of the page continues on the next.
            auto ruimte = [&] {
                if (o.CurrentY + o.TextHeight() > o.ScaleHeight())
                    o.NewPage();
            };
            auto regel = [&](const QString& t) {
                ruimte();
                o.CurrentX = 0;
                o.Print(t, true);
            };
            // The heading's positions count in capital "X"s of the screen font, measured once.
            const double xBreedte = schermBreedte(QStringLiteral("X"));
            bool gedrukt = false;
            WandelHerinneringen(
                s_.database(), kop.selectie,
                [&](const HerinneringRelatie& r, const std::vector<HerinneringPost>& posten) {
                    std::vector<int> ouderdom;
                    bool teLaat = false;
                    for (const HerinneringPost& post : posten) {
                        const auto d = DagenSinds(post.Faktuurdatum, laadDatum);
                        // An item without a valid date has no age, so the whole run stops here,
                        // naming the invoice, and the debtor is not passed over in silence.
                        if (!d)
                            throw SjabloonFout(QStringLiteral("De factuurdatum van factuur %1 van relatie %2 is geen geldige datum.")
                                                   .arg(post.Faktuurnr, r.relnr)
                                                   .toStdString());
                        ouderdom.push_back(*d);
                        // Strictly more: with 30 days allowed, an item of 30 days is not late and
                        // one of 31 is. One late item is enough, and the letter then lists all
                        // open items.
                        teLaat = teLaat || *d > dagen;
                    }
                    if (!teLaat)
                        return;
                    // The break comes before every letter but the first, so no empty page appears
                    // at the start or the end.
                    if (gedrukt)
                        o.NewPage();
                    gedrukt = true;
                    // The column fields stay empty here; they are filled per item in the copy w.
                    BriefVelden v{.naam = r.bedrijfsnaam,
                                  .kontaktpersoon = r.BedrijfsKontakt,
                                  .adres = r.Bedrijfsadres1,
                                  .huisnr = r.bedrijfshuisnr,
                                  .postcode = FormatPostcode(r.Bedrijfspostkode),
                                  .woonplaats = r.Bedrijfswoonplaats,
                                  .relnr = r.relnr,
                                  .saldo = HerinneringBedrag(s_, r.SALDO),
                                  .kredietdagen = QString::number(dagen),
                                  .briefdatum = briefdatum,
                                  .boekdatum = kop.boekdatum};
                    const qsizetype n = sjabloon_.size();
                    for (qsizetype i = 0; i < n; ++i) {
                        SamengevoegdeRegel m = MergeRegel(sjabloon_[i], v);
                        // The marker itself is not printed. The line after it is merged first, so
                        // the positions count the filled-in values, and is then printed as
                        // ordinary text below. A marker on the last line ends the letter.
                        if (m.tekst.trimmed() == u"kopregel") {
                            if (++i >= n)
                                break;
                            m = MergeRegel(sjabloon_[i], v);
                            KolomPosities(m.tekst, xBreedte, posities);
                        }
                        if (m.tekst.trimmed() == u"header") {
                            if (++i >= n)
                                break;
                            for (std::size_t k = 0; k < posten.size(); ++k) {
                                const HerinneringPost& post = posten[k];
                                BriefVelden w = v;
                                w.factuurnr = post.Faktuurnr;
                                w.factuurdatum = FormatDatum(post.Faktuurdatum);
                                w.factuurbedrag = Rechts15(FormatBedrag(s_, post.Faktuurbedrag));
                                w.betaaldatum = FormatDatum(post.Betaaldatum);
                                w.bedragbetaald = Rechts15(FormatBedrag(s_, post.bedragbetaald));
                                w.factuursaldo = Rechts15(FormatBedrag(s_, post.Faktuurbedrag - post.bedragbetaald));
                                // ouderdom was filled in step with posten, so the same index k
                                // fits both.
                                w.ouderdom = QString::number(ouderdom[k]);
                                const SamengevoegdeRegel f = MergeRegel(sjabloon_[i], w);
                                ruimte();
                                // MergeRegel allows at most MaxKolommen column fields, which keeps
                                // c inside posities. The other text of the template line is not
                                // printed.
                                for (std::size_t c = 0; c < f.kolomvelden.size(); ++c) {
                                    o.CurrentX = posities[c] + p.GetRightAlignOffset(f.kolomvelden[c], QStringLiteral("aanmaning"), false);
                                    o.Print(f.kolomvelden[c], false);
                                }
                                o.Print(QString(), true);
                            }
                            // The loop's own step then passes the invoice line, which would
                            // otherwise be printed again as text.
                            continue;
                        }
                        regel(m.tekst);
                    }
                },
                [&](int procent) { p.UpdatePercentage(procent); });
        }
    } catch (const UitvoerVol&) {
        throw; // the preview holds all it shows: the run ends with its pages
    } catch (const std::exception& e) {
        // A failure stops the run: nothing of it is printed or shown.
        MeldOnverwachteFout(s_, nullptr)(&e);
        p.GeenDocument();
    }
}

} // namespace tv::relations
