/*
 * Prints the ledger overview onto a PrintService, either as ledger cards per account or as one
 * compressed list of mutations. Afdrukken takes the selection of that moment and hands it to a
 * Run, whose teken prints the head and then branches on the layout number to kaarten or
 * gecomprimeerd. Both paths add debit and credit into the totals kept in the report object, let
 * totalen print them and then set them back to zero. Page breaks are steered by flags shared
 * between the methods, so the order in which these are set, read and cleared matters.
 */
#include "reports/OverzichtGrootboekRapport.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/Tekst.h"
#include "common/Voortgang.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "ledger/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>
#include <cmath>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// Width templates for right alignment: an amount or date is shifted as if it had to fill this many
// "X" in the current font.
const QString X9 = QStringLiteral("XXXXXXXXX");
const QString X10 = QStringLiteral("XXXXXXXXXX");
const QString X11 = QStringLiteral("XXXXXXXXXXX");

// Offsets from the print indent (250). The compressed overview: its heads and values.
const Kolommen CompressieKolommen{
    {.x = 0, .kop = QStringLiteral("Per.")},
    {.x = 350, .kop = QStringLiteral("Db")},
    {.x = 750, .kop = QStringLiteral("Boekst.")},
    {.x = 1500, .kop = QStringLiteral("Datum"), .uitlijning = Uitlijning::Rechts, .sjabloon = X9},
    {.x = 2400, .kop = QStringLiteral("Grbrek")},
    {.x = 3400, .kop = QStringLiteral("Omschrijving")},
    {.x = 6150, .kop = QStringLiteral("Debet"), .uitlijning = Uitlijning::Rechts, .waardeX = 5900, .sjabloon = X10},
    {.x = 7200, .kop = QStringLiteral("Credit"), .uitlijning = Uitlijning::Rechts, .waardeX = 6900, .sjabloon = X10},
    {.x = 8200, .kop = QStringLiteral("Tegen")},
    {.x = 8750, .kop = QStringLiteral("Relatiegegevens")},
};
// The mutation columns of a ledger card.
const Kolommen KaartKolommen{
    {.x = 0, .kop = QStringLiteral("Per.")},
    {.x = 350, .kop = QStringLiteral("Db")},
    {.x = 700, .kop = QStringLiteral("Boekst.")},
    {.x = 1500, .kop = QStringLiteral("Datum"), .uitlijning = Uitlijning::Rechts, .sjabloon = X9},
    {.x = 2500, .kop = QStringLiteral("Omschrijving")},
    {.x = 5900, .kop = QStringLiteral("Debet"), .uitlijning = Uitlijning::Rechts, .waardeX = 5350, .sjabloon = X11},
    {.x = 7150, .kop = QStringLiteral("Credit"), .uitlijning = Uitlijning::Rechts, .waardeX = 6600, .sjabloon = X11},
    {.x = 7900, .kop = QStringLiteral("Tegenrek."), .waardeX = 8150},
    {.x = 8750, .kop = QStringLiteral("Relatiegegevens")},
};
// Indexes into KaartKolommen, so the order here must follow that table. The first four also fit
// CompressieKolommen; from index 4 on that table has an extra account column, which is why the
// compressed list uses plain numbers there.
enum { KPer, KDb, KBoekst, KDatum, KOms, KDebet, KCredit, KTegen, KRelatie };

// Layouts 1 to 4 are cards. Layout 5 is the list, and a number outside 1 to 5 gets a report head
// without a body.
bool isKaart(int iMethod) { return iMethod >= 1 && iMethod <= 4; }

// The state of one print run. It lives on the stack of Afdrukken, so its look-up caches start
// empty at each print, while the totals and KaartGedrukt sit in the report and outlast it.
class Run {
public:
    // The selection is moved into sel_, so the body reads sel_ and not the emptied parameter. The
    // period bounds arrive as text and are turned into numbers here once.
    Run(Session& s, PrintService& p, OverzichtGrootboekRapport& r, int iMethod, OverzichtSelectie sel)
        : s_(s), p_(p), o_(p.PrintUitvoer()), r_(r), iMethod_(iMethod), sel_(std::move(sel))
    {
        periode_.aan = sel_.periode;
        periode_.van = leadingNumber(sel_.periodeVan);
        periode_.tm = leadingNumber(sel_.periodeTm);
    }

    void teken()
    {
        // The page head comes first because the report head and the cards continue from the
        // position it leaves. Cards have no report head, as each one prints its own. The flags are
        // cleared before the walk, so nothing left in the report by an earlier run can ask for a
        // new page.
        p_.PrintPageHeader();
        if (!isKaart(iMethod_))
            PrintReportHead();
        p_.UpdatePercentage(0);
        r_.KaartGedrukt = false;
        NieuwBlad = GeenMutaties = BladBegonnen = false;
        if (isKaart(iMethod_))
            kaarten();
        else if (iMethod_ == 5)
            gecomprimeerd();
        o_.setFontBold(false);
    }

private:
    // ---- the steps of the run

    void StartNewPage()
    {
        // Setting BladBegonnen is how a caller such as kaart learns afterwards that a page was
        // begun, and that it still has to print a continuation head.
        o_.NewPage();
        o_.CurrentX = p_.PrintLinks;
        o_.CurrentY = p_.PrintBoven;
        BladBegonnen = true;
    }

    void CheckPageFull()
    {
        // Breaks the page early, while a few lines are still free: six for layouts 3 and 4, three
        // for the others. With a text height of 200 and a page height of 15000 the break comes
        // once y passes 13800 or 14400 respectively.
        const int y = afronden(o_.CurrentY);
        const int n = iMethod_ == 3 || iMethod_ == 4 ? 6 : 3;
        if (y + n * o_.TextHeight() > p_.PaginaHoogte) {
            StartNewPage();
            p_.PrintPageHeader();
            if (!isKaart(iMethod_))
                PrintReportHead();
        }
    }

    void PrintReportHead()
    {
        o_.CurrentY = o_.CurrentY + o_.TextHeight() / 2;
        o_.setFontBold(false);
        const QStringList bijschriften{QStringLiteral("Grootboekrekening"), QStringLiteral("Boekstuknummer"),
                                       QStringLiteral("Dagboek"), QStringLiteral("Periode")};
        // The sort number doubles as the index in the captions. A number outside the list leaves
        // the title text as it was, which is empty at first.
        if (sel_.sorteer >= 0 && sel_.sorteer < bijschriften.size())
            sorteerTekst_ = bijschriften[sel_.sorteer];
        Rapportkop kop;
        kop.titel = sorteerTekst_;
        // One active filter out of range, cost centre and period is enough to print the two
        // bounds; with none of them the head says "n.v.t.".
        kop.verder = {{QStringLiteral("Selectie"), sel_.bereik || sel_.kostenplaats || sel_.periode
                                                       ? sel_.van + QStringLiteral(" - ") + sel_.tm
                                                       : QStringLiteral("n.v.t.")}};
        kop.dubbelpuntX = 1950;
        kop.titelX = 2200;
        kop.vastePosities = true;
        kop.kolommen = CompressieKolommen;
        kop.totLijn = {LegeRegel, 1};
        kop.naLijn = {1};
        kop.koppenEindigenRegel = true;
        kop.totTweedeLijn = {};
        kop.naTweedeLijn = {1};
        kop.druk(p_);
    }

    // ---- drawing helpers (x from the page's edge)

    void op(double x, const QString& t)
    {
        // Prints without ending the line, so several calls can fill one line. Each line built this
        // way needs eindeRegel, or a last print with true, to move down.
        o_.CurrentX = x;
        o_.Print(t, false);
    }
    void eindeRegel() { o_.Print(QString(), true); }
    // Right-aligned at x on the template.
    void rechts(double x, const QString& t, const QString& sjabloon)
    {
        o_.CurrentX = x + p_.GetRightAlignOffset(t, sjabloon, false);
        o_.Print(t, false);
    }
    // Ending at x.
    void totRand(double x, const QString& t)
    {
        // The width is measured in the font set at this moment, so bold or italic must be switched
        // before the call. A text 900 wide with x at 2600 starts at 1700.
        o_.CurrentX = x - o_.TextWidth(t);
        o_.Print(t, false);
    }
    void regel(const Kolommen& k, int kolom, const QString& t, bool einde = false)
    {
        k.cel(p_, std::size_t(kolom), t, einde);
    }

    QString bedrag(Currency c) const { return FormatBedrag(s_, c); }

    QString tegenrekening(int dagboek)
    {
        // The daybooks are read at the first call and kept for the run, since this is asked for
        // each printed mutation.
        if (!dagboeken_) {
            dagboeken_.emplace();
            for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s_.database()))
                dagboeken_->insert(d.DagboekKode, d.GrootboekReknr);
        }
        // An unknown daybook gives "n/a", while a known one whose account number starts with no
        // value other than zero gives an empty cell.
        const auto it = dagboeken_->constFind(dagboek);
        if (it == dagboeken_->constEnd())
            return QStringLiteral("n/a");
        return leadingNumber(*it) != 0 ? *it : QString();
    }

    QString relatie(const std::optional<QString>& relnr)
    {
        // A mutation without a relation gives an empty text. A number that is not found prints as
        // the bare number, and that outcome is cached too, so a missing relation is not looked up
        // again on each line.
        if (!relnr)
            return {};
        auto it = relaties_.constFind(*relnr);
        if (it == relaties_.constEnd()) {
            const auto relatie = tabellen::LeesRelatie(s_.database(), *relnr);
            const QString t = relatie ? relatie->relnr + QStringLiteral(" - ") + relatie->bedrijfsnaam : *relnr;
            it = relaties_.insert(*relnr, t);
        }
        return *it;
    }

    // The three total lines of a card and of the compressed overview.
    void totalen()
    {
        // Reads the totals in the report without clearing them; the caller sets them to zero
        // afterwards, or the next card would start with the amounts of this one.
        op(250, QStringLiteral("Mutatietelling debet"));
        op(1800, QStringLiteral(":"));
        rechts(1950, bedrag(r_.TotaalDebet), X11);
        eindeRegel();
        op(250, QStringLiteral("Mutatietelling credit"));
        op(1800, QStringLiteral(":"));
        rechts(1950, bedrag(r_.TotaalCredit), X11);
        eindeRegel();
        p_.NewLine(0.5);
        int tot = 3050;
        p_.DrawHorizontalLine(1950, tot);
        p_.NewLine(0.5);
        // The sign is turned into a side mark: debit 100 and credit 250 give -150, printed as 150
        // with "cr.". A balance of zero keeps "dt.".
        Currency saldo = r_.TotaalDebet - r_.TotaalCredit;
        QString zijde = QStringLiteral("dt.");
        if (saldo < Currency()) {
            saldo = -saldo;
            zijde = QStringLiteral("cr.");
        }
        const QString t = bedrag(saldo);
        op(250, QStringLiteral("Saldo mutaties"));
        op(1800, QStringLiteral(":"));
        o_.CurrentX = 1950 + p_.GetRightAlignOffset(t, X11, false);
        o_.Print(t + Spatie + zijde, true);
    }

    // ---- layout 5

    void gecomprimeerd()
    {
        // Without a sort order there is nothing to walk: the user gets a message and GeenDocument
        // is called, although the head has been drawn already. An empty selection ends the same
        // way below.
        if (sel_.sorteer < 0) {
            s_.MsgBox(SorteervolgordeOntbreekt, ui::vbExclamation, ProductNaam);
            p_.GeenDocument();
            return;
        }
        MutatieSelectie walk(s_.database(), sel_);
        if (!walk.gevonden()) {
            s_.MsgBox(NietsGevonden, ui::vbCritical, ProductNaam);
            p_.GeenDocument();
            return;
        }
        int teller = 0;
        int procent = -1;
        const int m = p_.PrintMarge;
        while (const std::optional<OverzichtMutatie> mut = walk.volgende()) {
            // Reports progress when the whole percentage changes. At 50 of 400 read it is 12, at
            // 51 still 12, at 52 it becomes 13. Starting procent at -1 lets the first 0 through,
            // and the test on the total prevents a division by zero.
            if (const int nu = walk.totaal() > 0 ? int(walk.gelezen() * 100 / walk.totaal()) : 0; nu != procent)
                p_.UpdatePercentage(procent = nu);
            // The shading is drawn before the cells so that the text lies on top of it.
            p_.DrawArcering(m, afronden(o_.CurrentY), o_.ScaleWidth() - m, teller, afronden(o_.TextHeight()));
            ++teller;
            const Kolommen& k = CompressieKolommen;
            regel(k, KPer, QString::number(mut->Periode));
            regel(k, KDb, QString::number(mut->DagboekKode));
            regel(k, KBoekst, mut->BoekstukNr);
            // The layout right-aligns the date on nine "X" at 1750; in the report font that
            // reaches past 2650, where the account begins, so the date ends 50 twips before it.
            totRand(2600, FormatDatum(mut->BoekingsDatum));
            regel(k, 4, RekeningMetKostenplaats(*mut));
            // Cut to 26 characters because the description starts at 3400 and the debit amount is
            // placed from 5900.
            regel(k, 5, mut->Omschrijving.value_or(QString()).left(26));
            // Any code other than "D" is printed and counted as credit, so each line ends up in
            // one of the two totals.
            if (mut->DCKode == u"D") {
                regel(k, 6, bedrag(mut->Bedrag));
                r_.TotaalDebet += mut->Bedrag;
            } else {
                regel(k, 7, bedrag(mut->Bedrag));
                r_.TotaalCredit += mut->Bedrag;
            }
            regel(k, 8, tegenrekening(mut->DagboekKode));
            // The last cell carries the line end, so it must stay last even when the relation is
            // empty.
            regel(k, 9, relatie(mut->RelatieNr), true);
            CheckPageFull();
        }
        eindeRegel();
        totalen();
        // The totals belong to the report, which outlives this run; left standing they would be
        // added to the next print.
        r_.TotaalDebet = r_.TotaalCredit = Currency();
    }

    // ---- layouts 1 to 4

    void kaarten()
    {
        db::Database& d = s_.database();
        {
            // Read before the first card, because the card title prints the year and the budget
            // look-up takes it as an argument.
            boekjaar_ = tabellen::LeesUserGegevens(d).Boekjaar.trimmed();
        }
        const std::vector<tabellen::RekeningRij> rekeningen = tabellen::LeesRekeningen(d);
        // Filled at the first account that gets a card and shared by the later ones, so a
        // selection that matches no account never builds it.
        std::optional<KaartFeiten> feiten;
        const std::size_t n = rekeningen.size();
        // The look-ups of the cards between two progress reports in one read.
        Leesvoortgang stap(d, [this](int procent) { p_.UpdatePercentage(procent); });
        for (std::size_t i = 0; i < n; ++i) {
            // Halves round to the even number in the default rounding mode: account 1 of 8 gives
            // 12.5 and reports 12, account 3 gives 37.5 and reports 38. With no accounts the loop
            // is not entered, so n is never zero here.
            const int procent = int(std::nearbyint(double(i) * 100.0 / double(n)));
            stap(procent);
            const tabellen::RekeningRij& r = rekeningen[i];
            // This test also sets GeenMutaties and may set NieuwBlad, and kaart relies on both. It
            // must therefore run for the same account directly before the card is printed.
            if (kaartGekozen(r)) {
                if (!feiten)
                    feiten.emplace(d, periode_);
                // A card of many mutations goes on telling the progress while it is read.
                kaart(r, *feiten, [&] { stap(procent); });
            } else {
                // Without this a skipped account would count as printed through the flag of the
                // card before it, and the end of the step would act on it again.
                r_.KaartGedrukt = false;
            }
            // The end of the step.
            if (iMethod_ <= 2) {
                // Layouts 1 and 2 give each card its own page. The break is only requested here
                // and carried out by the next card, so skipped accounts cause no blank pages and
                // none follows the last card.
                if (r_.KaartGedrukt)
                    NieuwBlad = true;
            } else if (r_.KaartGedrukt && !BladBegonnen) {
                // Layouts 3 and 4 put cards below each other with a blank line between them, left
                // out when BladBegonnen is still set from a page begun during the card.
                eindeRegel();
            }
        }
    }

    // Steps 3 to 9 of the walk: whether the account gets a card (and the page flag).
    bool kaartGekozen(const tabellen::RekeningRij& r)
    {
        // The range is compared as text on the first characters of the account, as many as the
        // lower bound has. With "40" to "49", account 4950 is cut to "49" and is included, while
        // 5000 becomes "50" and drops out. The bounds count only when the sort is on account
        // number.
        const QString& nr = r.GrootboekReknr;
        if (sel_.bereik && sel_.sorteer == SorteerGrootboeknummer) {
            const QString van = sel_.van.trimmed().toLower();
            const QString tm = sel_.tm.trimmed().toLower();
            const QString prefix = nr.left(van.size()).toLower();
            if (!(van <= prefix && prefix <= tm))
                return false;
        }
        // Chart lines whose number ends in the subtotal mark get no card.
        if (common::EindigtOpSubtotaalTeken(nr))
            return false;
        if (sel_.kostenplaats) {
            // A cost centre filter without a code selects nothing, rather than everything.
            if (!sel_.kostenplaatsCode || !HeeftKostenplaatsMutatie(s_.database(), nr, *sel_.kostenplaatsCode))
                return false;
        }
        // Decided from the six amounts in the chart, not by looking for mutations. An account with
        // just an opening balance therefore does not count as empty, and its card does walk the
        // mutations.
        GeenMutaties = r.BeginsaldoDebet.isZero() && r.BeginsaldoCredit.isZero() && r.MutatieCumDebet.isZero() &&
                       r.MutatieCumCredit.isZero() && r.MutatieLopendDebet.isZero() && r.MutatieLopendCredit.isZero();
        if (sel_.periode && !HeeftPeriodeMutatie(s_.database(), nr, periode_))
            return false;
        // Asks for a new page while the account may still be dropped by the next test. The request
        // then stays in force for the next card that is printed.
        if (p_.IsPageFull(10))
            NieuwBlad = true;
        // Layouts 2 and 4 leave out accounts whose six amounts are all zero; layouts 1 and 3 print
        // them with a remark.
        if ((iMethod_ == 2 || iMethod_ == 4) && GeenMutaties)
            return false;
        return true;
    }

    // A line of the card must fit above the page's end: otherwise a new page first, with the
    // card's continuation head before a mutation line or the summary.
    void ruimte(double hoogte, bool vervolg, const tabellen::RekeningRij& r)
    {
        // A line that ends exactly at the page height still fits.
        if (o_.CurrentY + hoogte <= p_.PaginaHoogte)
            return;
        StartNewPage();
        p_.PrintPageHeader();
        if (vervolg)
            vervolgKop(r, true);
    }

    void titelregel(const tabellen::RekeningRij& r, bool vervolg)
    {
        op(250, QStringLiteral("Grootboekkaart van rekening : "));
        o_.setFontBold(true);
        // Bold is switched on after the label and stays on through the italic suffix, so both
        // styles have to be reset before the book year is printed.
        o_.Print(tabellen::RekeningTekst(r.GrootboekReknr, r.Omschrijving) + (vervolg ? Spatie : QString()), false);
        if (vervolg) {
            o_.setFontItalic(true);
            o_.Print(QStringLiteral(" - (vervolg)"), false);
            o_.setFontItalic(false);
        }
        o_.setFontBold(false);
        op(9800, QStringLiteral("Boekjaar - ") + boekjaar_);
        eindeRegel();
    }

    void vervolgKop(const tabellen::RekeningRij& r, bool metKoppen)
    {
        // The column heads are left out when just the totals follow, because these do not use the
        // mutation columns.
        p_.NewLine(0.5);
        titelregel(r, true);
        p_.NewLine();
        p_.DrawHorizontalLine();
        eindeRegel();
        if (metKoppen) {
            KaartKolommen.koppen(p_, true);
            eindeRegel();
        }
    }

    QString hoofdverdichting(int sub)
    {
        // Works in two steps, from the sub number to its main number and from there to the
        // description. -1 gives "n/a", a missing link an empty text, and a link to a main number
        // without description "Onbekend!".
        if (sub == -1)
            return QStringLiteral("n/a");
        const std::optional<int> hoofd = ledger::HoofdLinkVan(s_, sub);
        if (!hoofd)
            return {};
        return ledger::HoofdOmschrijvingVan(s_, *hoofd).value_or(QStringLiteral("Onbekend!"));
    }
    QString subverdichting(int sub)
    {
        if (sub == -1)
            return QStringLiteral("n/a");
        // Read once per run, at the first card that needs it. A number not in the table gives an
        // empty text through the default of QHash::value.
        if (!subOmschrijving_) {
            subOmschrijving_.emplace();
            for (const auto& [nr, oms] : ledger::LeesSubverdichtingen(s_))
                subOmschrijving_->insert(nr, oms);
        }
        return subOmschrijving_->value(sub);
    }

    void kaartKop(const tabellen::RekeningRij& r)
    {
        // The head is built from rows of up to three groups, left, middle and right, at fixed
        // positions. The groups leave the line open, so the order within a row is free but each
        // row needs its own eindeRegel.
        p_.NewLine(0.5);
        titelregel(r, false);
        p_.NewLine();
        p_.DrawHorizontalLine();
        p_.NewLine();

        auto groepA = [&](const QString& label, const QString& waarde) {
            op(250, label);
            op(1600, QStringLiteral(":"));
            op(1750, waarde);
        };
        auto groepB = [&](const QString& label, const QString& waarde) {
            op(2900, label);
            op(4350, QStringLiteral(":"));
            op(4500, waarde);
        };
        // The layout right-aligns the two amounts on eleven "X" at 8375 and 9775 with "dt." at
        // 9400 and "cr." at 10850, which in the report font puts each mark on its amount and
        // the last one past the right margin of A4. Here each amount ends just before its mark:
        // "dt." keeps its place and "cr." ends within the margin.
        auto groepC = [&](const QString& label, Currency debet, Currency credit) {
            // Debit amounts end at 9350 with the mark at 9400, credit amounts end at 10700 with
            // the mark at 10750. Amounts grow to the left, so a longer one does not touch its
            // mark.
            constexpr int DebetRand = 9350, CreditRand = 10700, VoorTeken = 50;
            op(6850, label);
            op(8000, QStringLiteral(":"));
            totRand(DebetRand, bedrag(debet));
            op(DebetRand + VoorTeken, QStringLiteral("dt."));
            totRand(CreditRand, bedrag(credit));
            op(CreditRand + VoorTeken, QStringLiteral("cr."));
        };
        // Opening balance, current period and earlier cumulative amount together. Debit 1000 + 200
        // + 300 = 1500 and credit 0 + 100 + 600 = 700 give a balance of 800; a negative result
        // means credit.
        const Currency cumDebet = r.BeginsaldoDebet + r.MutatieLopendDebet + r.MutatieCumDebet;
        const Currency cumCredit = r.BeginsaldoCredit + r.MutatieLopendCredit + r.MutatieCumCredit;
        const Currency saldo = cumDebet - cumCredit;

        // "Nee" when the account has no cost centres; otherwise the chosen cost centre when that
        // filter is on, or else "Ja".
        groepA(QStringLiteral("Kostenplaats"), !r.Kostenplaats ? QStringLiteral("Nee")
                                               : sel_.kostenplaats ? sel_.kostenplaatsTekst
                                                                   : QStringLiteral("Ja"));
        groepB(QStringLiteral("Hoofdverdichting"), hoofdverdichting(r.Subverdichting));
        groepC(QStringLiteral("Beginbalans"), r.BeginsaldoDebet, r.BeginsaldoCredit);
        eindeRegel();

        groepA(QStringLiteral("Balans/V&W rek."), r.SoortRek == 0   ? QStringLiteral("Balans")
                                                  : r.SoortRek == 1 ? QStringLiteral("V&W-rek.")
                                                                    : QString());
        groepB(QStringLiteral("Subverdichting"), subverdichting(r.Subverdichting));
        groepC(QStringLiteral("Lopende per."), r.MutatieLopendDebet, r.MutatieLopendCredit);
        eindeRegel();

        // The cost centre code is passed on only when the filter is active, so a code left in the
        // selection does not narrow the budget. No budget gives "n/a" instead of a zero amount.
        const std::optional<Currency> budget =
            KaartBudget(s_.database(), r.GrootboekReknr, sel_.kostenplaats ? sel_.kostenplaatsCode : std::nullopt,
                        boekjaar_);
        groepA(QStringLiteral("Budget"), budget ? bedrag(*budget) : QStringLiteral("n/a"));
        groepB(QStringLiteral("Budget-realisatie"), RealisatieTekst(s_, saldo, budget));
        eindeRegel();

        op(250, QStringLiteral("Saldo"));
        op(1600, QStringLiteral(":"));
        o_.CurrentX = 1750;
        o_.setFontBold(true);
        o_.Print(bedrag(saldo.abs()), false);
        o_.setFontBold(false);
        // Printing the amount has moved CurrentX to its end, so the mark follows 100 further on,
        // whatever the length. The sign is taken from saldo because the amount was printed as
        // absolute value.
        op(o_.CurrentX + 100, saldo < Currency() ? QStringLiteral("cr.") : QStringLiteral("dt."));
        groepC(QStringLiteral("Cumulatief"), cumDebet, cumCredit);
        eindeRegel();

        eindeRegel();
        p_.DrawHorizontalLine();
        eindeRegel();
        KaartKolommen.koppen(p_, true);
        eindeRegel();
    }

    void mutatieregel(const OverzichtMutatie& m)
    {
        const int y = afronden(o_.CurrentY);
        // With a cost centre filter the shading runs over the full width, otherwise it stays 250
        // inside both edges. Its counter runs on from card to card.
        if (sel_.kostenplaats)
            p_.DrawArcering(0, y, o_.ScaleWidth(), arcering_, afronden(o_.TextHeight()));
        else
            p_.DrawArcering(250, y, o_.ScaleWidth() - 250, arcering_, afronden(o_.TextHeight()));
        ++arcering_;
        const Kolommen& k = KaartKolommen;
        regel(k, KPer, QString::number(m.Periode));
        regel(k, KDb, QString::number(m.DagboekKode));
        regel(k, KBoekst, m.BoekstukNr);
        regel(k, KDatum, FormatDatum(m.BoekingsDatum));
        regel(k, KOms, m.Omschrijving.value_or(QString()));
        // The totals are raised together with the printed amount, so totalen agrees with the lines
        // above it. As in the compressed list, any code but "D" is credit.
        if (m.DCKode == u"D") {
            regel(k, KDebet, bedrag(m.Bedrag));
            r_.TotaalDebet += m.Bedrag;
        } else {
            regel(k, KCredit, bedrag(m.Bedrag));
            r_.TotaalCredit += m.Bedrag;
        }
        regel(k, KTegen, tegenrekening(m.DagboekKode));
        regel(k, KRelatie, relatie(m.RelatieNr), true);
    }

    void kaart(const tabellen::RekeningRij& r, const KaartFeiten& feiten, const std::function<void()>& tussendoor)
    {
        // The requested page is opened here, where it is certain that a card follows, and the
        // request is then cleared so that it works once.
        if (NieuwBlad) {
            StartNewPage();
            p_.PrintPageHeader();
            r_.KaartGedrukt = false;
            NieuwBlad = false;
        }
        kaartKop(r);
        const double th = o_.TextHeight();
        if (GeenMutaties) {
            // No continuation head for this remark: the card head has just been printed and no
            // mutation lines follow it.
            ruimte(th, false, r);
            o_.setFontItalic(true);
            op(350, QStringLiteral("Er zijn geen mutaties gevonden op deze grootboekrekening."));
            eindeRegel();
            p_.NewLine();
            o_.setFontItalic(false);
        }

        // The mutation walk.
        std::int64_t aantalDebet = 0, aantalCredit = 0;
        Currency somDebet, somCredit;
        if (!GeenMutaties) {
            // Called by the walk for each step. It refers to local variables of kaart, so the walk
            // has to finish with it before kaartStappen returns.
            const auto stap = [&](KaartStap&& st) {
                if (st.eigen) {
                    // A step of another cost centre is neither printed nor counted, but on an
                    // account that is not condensed it still goes through the page check below.
                    const bool gekozen =
                        !sel_.kostenplaats || (sel_.kostenplaatsCode && st.m.Kostenplaats == *sel_.kostenplaatsCode);
                    // Condensed accounts print no lines; amounts and numbers are gathered for the
                    // summary after the walk. Here the code must be "D" or "C" to count, and other
                    // codes are passed over.
                    if (r.MutatieVerdichting) {
                        if (gekozen && st.m.DCKode == u"D") {
                            ++aantalDebet;
                            somDebet += st.m.Bedrag;
                        } else if (gekozen && st.m.DCKode == u"C") {
                            ++aantalCredit;
                            somCredit += st.m.Bedrag;
                        }
                        return;
                    }
                    if (gekozen) {
                        ruimte(th, true, r);
                        mutatieregel(st.m);
                    }
                }
                // Cleared first because ruimte may have set the flag for a page whose continuation
                // head it has already printed. After the check it then tells about this check
                // alone, and the head is not printed twice.
                BladBegonnen = false;
                CheckPageFull();
                if (BladBegonnen)
                    vervolgKop(r, true);
                BladBegonnen = false;
            };
            r_.kaartStappen(s_.database(), feiten, r.GrootboekReknr, r.MutatieVerdichting, periode_, stap, tussendoor);
        }

        // The tail.
        if (!GeenMutaties && r.MutatieVerdichting) {
            // Reserves the whole summary, three lines and the half line between them, so that it
            // is not split over two pages. With both heights at 200 that is 600 + 110 = 710.
            ruimte(3 * th + 0.5 * 1.1 * p_.TekstHoogte, true, r);
            op(2750, QStringLiteral("Overzicht mutaties verdicht"));
            // 5600 and 6850 are the value positions 5350 and 6600 of KaartKolommen plus the print
            // indent of 250, so the sums stand in line with the amounts on other cards.
            rechts(5600, bedrag(somDebet), X11);
            // mutatieregel did not run for a condensed account, so its sums reach the totals here;
            // they must be in before totalen is called.
            r_.TotaalDebet += somDebet;
            rechts(6850, bedrag(somCredit), X11);
            eindeRegel();
            r_.TotaalCredit += somCredit;
            p_.NewLine(0.5);
            op(2750, QStringLiteral("Boekingen debet: ") + QString::number(aantalDebet) + QStringLiteral(" stuks"));
            eindeRegel();
            op(2750, QStringLiteral("Boekingen credit: ") + QString::number(aantalCredit) + QStringLiteral(" stuks"));
            eindeRegel();
        }
        p_.NewLine();
        if (!GeenMutaties) {
            // Keeps the totals together on a page. This break bypasses StartNewPage and so leaves
            // BladBegonnen alone, which means the blank line after the card in layouts 3 and 4 is
            // not suppressed by it.
            if (p_.IsPageFull(4)) {
                o_.NewPage();
                o_.CurrentX = p_.PrintLinks;
                o_.CurrentY = p_.PrintBoven;
                p_.PrintPageHeader();
                vervolgKop(r, false);
            }
            totalen();
            CheckPageFull();
        }
        // Set at the end, so that kaarten sees a finished card when it decides on a new page or a
        // blank line.
        r_.KaartGedrukt = true;
        r_.TotaalDebet = r_.TotaalCredit = Currency();
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    OverzichtGrootboekRapport& r_;
    const int iMethod_;
    // Fixed for the run: changes on the screen during printing do not reach the cards still to
    // come.
    const OverzichtSelectie sel_;
    PeriodeFilter periode_;
    // NieuwBlad is a request for the next card, BladBegonnen reports that a page was begun, and
    // GeenMutaties concerns the account tested last.
    bool BladBegonnen = false, NieuwBlad = false, GeenMutaties = false;
    QString sorteerTekst_;
    QString boekjaar_;
    int arcering_ = 0;
    // The optional separates "not read yet" from "read and empty", so an empty table is not read
    // again for each line.
    std::optional<QHash<int, QString>> dagboeken_;
    std::optional<QHash<int, QString>> subOmschrijving_;
    QHash<QString, QString> relaties_;
};

} // namespace

// The selection is fetched at the moment of printing. Without a callback a default one is used.
void OverzichtGrootboekRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    Run run(s_, p, *this, iMethod, selectie_ ? selectie_() : OverzichtSelectie{});
    run.teken();
}

} // namespace tv::reports
