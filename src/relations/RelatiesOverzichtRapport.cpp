/*
 * Prints one run over the selected relations in any of eleven layouts: lists, statistics, labels,
 * master cards or acceptgiros. Afdrukken resets the run's state, prints the heading where the
 * layout has one and lets RelatieSelectie call back for each relation; the layout number decides
 * what is printed or merely counted, and slotregels closes the lists and the statistics. The
 * heading, the column titles and the page breaks all read `layout_`, so it has to be set before
 * anything is printed. `inFakturenlijst_` tells a page break that the invoice titles must be
 * repeated as well.
 */
#include "relations/RelatiesOverzichtRapport.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Voortgang.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/ui/Ui.h"
#include "printing/Acceptgiro.h"
#include "printing/Etiketten.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <optional>

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;
using tabellen::OpenstaandePostRij;
using tabellen::RelatieRij;

namespace {

constexpr int Marge = 250; // the left margin of report lines
// Shared template for amounts: one width for all of them keeps the figures of a column under each
// other.
const QString Acht = QStringLiteral("XXXXXXXX");

// A column at a position from the page's edge.
Kolom Links(int x, const QString& kop = {}) { return {.x = x - Marge, .kop = kop}; }
// Callers give the position from the page's edge and the table stores it from the margin: 5200 is
// kept as 4950.
Kolom Rechts(int x, const QString& sjabloon, const QString& kop = {})
{
    return {.x = x - Marge, .kop = kop, .uitlijning = Uitlijning::Rechts, .sjabloon = sjabloon};
}

// The column titles of layouts 1 to 4, their first line and, for layouts 3 and 4, the second.
Kolommen Titels(int layout)
{
    // These four positions already count from the margin and match the Marge + 750, + 3500 and +
    // 5500 of lijstRegel. The ones added below go through Links, with positions from the page's
    // edge.
    std::vector<Kolom> k{{.x = 0, .kop = QStringLiteral("Relnr.")},
                         {.x = 750, .kop = QStringLiteral("Naam")},
                         {.x = 3500, .kop = QStringLiteral("Adres")},
                         {.x = 5500, .kop = QStringLiteral("Woonplaats")}};
    if (layout == LayoutAlgemeen) {
        k.push_back(Links(8500, QStringLiteral("Tel.nr. -1-")));
        k.push_back(Links(10000, QStringLiteral("Tel.nr. -2-")));
    } else if (layout == LayoutOmzetlijst) {
        k.push_back(Links(8000, QStringLiteral("Omzet lopend")));
        k.push_back(Links(9000, QStringLiteral("Omzet vorig")));
        k.push_back(Links(10000, QStringLiteral("Mutatie")));
    } else {
        k.push_back(Links(9250, QStringLiteral("Limiet")));
        k.push_back(Links(10500, QStringLiteral("Saldo")));
    }
    return Kolommen(std::move(k));
}
// An empty result means no second title line; PrintOverzichtKop tests for that. The ageing list
// names its item columns here, the turnover list the profit printed beneath the turnover.
Kolommen TweedeTitels(int layout)
{
    if (layout == LayoutOuderdomslijst)
        return {{.x = 300, .kop = QStringLiteral("Faktnr.")},      {.x = 1750, .kop = QStringLiteral("Fakt. datum")},
                Links(3500, QStringLiteral("Fakt.bedrag")),        Links(5200, QStringLiteral("Bedrag betaald")),
                Links(6750, QStringLiteral("Saldo")),              Links(7750, QStringLiteral("Ouderdom"))};
    if (layout == LayoutOmzetlijst)
        return {Links(8000, QStringLiteral("Winst lopend")), Links(9000, QStringLiteral("Winst vorig"))};
    return {};
}

// The open-item lines of the ageing list.
const Kolommen& PostKolommen()
{
    // The order is that of cells 0 to 5 in ouderdomsRegels.
    static const Kolommen k{{.x = 300},
                            {.x = 1750},
                            {.x = 2750, .uitlijning = Uitlijning::Rechts, .sjabloon = QStringLiteral("Faktuurbedrag")},
                            Rechts(5200, QStringLiteral("Bedrag betaald")),
                            Rechts(6750, QStringLiteral("Saldo")),
                            Links(7750)};
    return k;
}

// The invoice list of the financial and the history card.
Kolommen FakturenKolommen(int layout)
{
    // Serves both the titles in fakturenKop and the cells in PrintRelatieStamkaart, so a column
    // moves in both at once. The two cards differ in the template of the days alone.
    return {Rechts(Marge, QStringLiteral("faktuurnr."), QStringLiteral("factuurnr.")),
            Rechts(1500, QStringLiteral("fakt. datum"), QStringLiteral("fact. datum")),
            Rechts(3000, QStringLiteral("faktuurbedrag"), QStringLiteral("factuurbedrag")),
            Rechts(4500, QStringLiteral("datum betaald"), QStringLiteral("datum betaald")),
            Rechts(6000, QStringLiteral("bedrag betaald"), QStringLiteral("bedrag betaald")),
            Rechts(8000, QStringLiteral("saldo"), QStringLiteral("saldo")),
            Rechts(9250, layout == LayoutStamkaartFinancieel ? QStringLiteral("XXXX") : QStringLiteral("dagen"),
                   QStringLiteral("dagen"))};
}

// The master card's code lists, in the order of CodeBestand.
enum CodeBestand { Land, Vert, Rayon, Verzend, Prijs, Betaal, Groep, Mail };
const std::array<QString, 8> CodeBestanden{QStringLiteral("landkd.dat"),   QStringLiteral("vertkd.dat"),
                                           QStringLiteral("rayonkd.dat"),  QStringLiteral("vzkode.dat"),
                                           QStringLiteral("prijsgrpkd.dat"), QStringLiteral("betkd.dat"),
                                           QStringLiteral("relgrpkd.dat"), QStringLiteral("mailkd.dat")};

// A stored amount as its plain number text.
QString Plat(const Session& s, Currency c) { return PlatteBedragTekst(c, s.DecimaalTeken.isEmpty() ? u',' : s.DecimaalTeken.at(0)); }

// Both tests lean on the consecutive numbers of OverzichtLayout: cards are 7 to 9, lists 1 to 4. A
// layout put in between would be taken for one of them.
bool IsKaart(int layout) { return layout >= LayoutStamkaart && layout <= LayoutStamkaartHistorie; }
bool IsLijst(int layout) { return layout >= LayoutAlgemeen && layout <= LayoutOmzetlijst; }

} // namespace

RelatiesOverzichtRapport::RelatiesOverzichtRapport(Session& s) : s_(s) {}
RelatiesOverzichtRapport::~RelatiesOverzichtRapport() = default;

// Refuses the run by returning false, for a selection that is not complete after showing the
// message. Nothing is printed here.
bool RelatiesOverzichtRapport::prepare(PrintService&, int iMethod, bool, QWidget* parent)
{
    if (const auto w = ControleerAfdrukken(selectie)) {
        s_.MsgBox(w->melding, ui::vbExclamation, s_.MeldingTitel, parent);
        return false;
    }
    // Labels need their sheet set up before any output (a file, a preview) is opened.
    if (iMethod == LayoutEtiketten && !EtiketInstellingenBruikbaar(s_, parent))
        return false;
    return true;
}

// The lists are loaded for the master cards alone; in another layout the answer is an empty text.
// `bestand` is a CodeBestand value, the index in `codes_`.
QString RelatiesOverzichtRapport::code(int bestand, int c) const
{
    return codes_.empty() ? QString() : codes_[std::size_t(bestand)]->omschrijving(c);
}

// Called at the start and again at each new page, so it has to give the same block every time: it
// reads the selection and `layout_` and changes no counters. The report kind in the title is
// looked up at `layout_` - 1; for the cards, numbered above the five kinds, that part stays empty.
void RelatiesOverzichtRapport::PrintOverzichtKop(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    o.setFontBold(false);
    Rapportkop kop{.titel = QStringLiteral("Overzicht relatiegegevens - (") +
                            OverzichtSoortTeksten().value(layout_ - 1).toLower() + QStringLiteral(" -  ") +
                            selectie.soortTekst() + QStringLiteral(")"),
                   .totLijn = {LegeRegel, 1},
                   .naLijn = {0.5}};
    if (selectie.bereik)
        kop.verder.push_back({QStringLiteral("Selectie"), selectie.van + QStringLiteral(" t/m ") + selectie.tot});
    // The captions stand in the order of CodeFilterSoort, so the index picks both the caption and
    // its filter.
    static const std::array<const char*, 4> opschriften{"Relatiegroep", "Mailkode", "Rayonkode", "Vertegenwoordiger"};
    for (std::size_t i = 0; i < 4; ++i)
        if (selectie.codes[i].aan)
            kop.verder.push_back({QString::fromUtf8(opschriften[i]), selectie.codes[i].tekst});
    kop.titelblok(p);
    // The statistics and the cards place their own lines; they need the title block and a cursor
    // at the left margin, no column titles.
    if (!IsLijst(layout_)) {
        o.CurrentX = p.PrintLinks;
        return;
    }
    Titels(layout_).koppen(p, true);
    if (const Kolommen tweede = TweedeTitels(layout_); !tweede.empty())
        tweede.koppen(p, true);
    p.NewLine(1);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
}

// Breaks the page in the middle of a list or card. The titles depend on where the break falls:
// column titles for a list, the invoice titles when the card has reached its invoices.
void RelatiesOverzichtRapport::nieuweBladzijde(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    // Kept before the break, because the heading switches bold off while the ageing list prints
    // its items in bold.
    const bool vet = o.Font.vet;
    p.NieuwePagina();
    p.PrintPageHeader();
    PrintOverzichtKop(p);
    if (inFakturenlijst_)
        fakturenKop(p);
    o.setFontBold(vet);
}

// Run after a row: adds a quarter line of white and breaks the page unless four lines still fit.
// With a line height of 200 it moves down 50 and wants 800 left. The next row, two lines high in
// the turnover list, can therefore be printed without a test of its own.
void RelatiesOverzichtRapport::CheckPaginaEinde(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    o.CurrentY += 0.25 * o.TextHeight();
    if (o.CurrentY + 4 * o.TextHeight() > p.PaginaHoogte)
        nieuweBladzijde(p);
}

// Prints one relation in layouts 1 to 4. Each cell is set on the same height by hand, and the last
// cell of a line passes true to end it. The running totals for slotregels are kept here as well.
void RelatiesOverzichtRapport::lijstRegel(PrintService& p, const RelatieRij& r)
{
    PageCanvas& o = p.PrintUitvoer();
    const int m = Marge;
    ++RegelTeller;
    // The shading is drawn before the texts so that they lie on top of it; the counter's parity
    // alternates its two shades.
    p.DrawArcering(m, afronden(o.CurrentY), o.ScaleWidth() - m, RegelTeller % 2 == 0 ? 2 : 1, afronden(o.TextHeight()));
    const double y = o.CurrentY;
    auto links = [&](int x, const QString& t) {
        o.CurrentX = x;
        o.CurrentY = y;
        o.Print(t, false);
    };
    auto rechts = [&](int x, const QString& t, const QString& sjabloon, bool einde = false) {
        o.CurrentX = x + p.GetRightAlignOffset(t, sjabloon, false);
        o.CurrentY = y;
        o.Print(t, einde);
    };
    links(m, r.relnr);
    links(m + 750, JoinVoorvoegsel(r.bedrijfsnaam));
    links(m + 3500, r.Bedrijfsadres1.trimmed() + u' ' + r.bedrijfshuisnr);
    links(m + 5500, (FormatPostcode(r.Bedrijfspostkode) + QStringLiteral("  ") + r.Bedrijfswoonplaats.left(25)).trimmed());
    ++RelatiesInOverzicht;
    switch (layout_) {
    case LayoutAlgemeen:
        links(8500, r.TelefoonNr1);
        o.CurrentX = 10000;
        o.Print(r.TelefoonNr2, true);
        break;
    case LayoutSaldolijst:
    case LayoutOuderdomslijst:
        rechts(9000, Plat(s_, r.LIMIET), QStringLiteral("XXXXXX"));
        // Bold covers the balance and, in the ageing list, stays on for the item lines;
        // ouderdomsRegels switches it off at its end. The balance list does so at once.
        o.setFontBold(true);
        rechts(10100, FormatBedrag(s_, r.SALDO), Acht, true);
        TotaalSaldobedrag += r.SALDO;
        if (layout_ == LayoutSaldolijst)
            o.setFontBold(false);
        else
            ouderdomsRegels(p, r);
        break;
    case LayoutOmzetlijst: {
        rechts(8000, FormatBedrag(s_, r.omzetlopendjaar), Acht);
        rechts(9000, FormatBedrag(s_, r.omzetvorigjaar), Acht);
        rechts(10000, FormatBedrag(s_, r.omzetlopendjaar - r.omzetvorigjaar), Acht, true);
        // Taken after the last cell has ended the first line, so this is the height of the second,
        // where each profit figure stands under its turnover.
        const double y2 = o.CurrentY;
        auto tweede = [&](int x, Currency c, bool einde = false) {
            const QString t = FormatBedrag(s_, c);
            o.CurrentX = x + p.GetRightAlignOffset(t, Acht, false);
            o.CurrentY = y2;
            o.Print(t, einde);
        };
        tweede(8000, r.winstlopendjaar);
        tweede(9000, r.winstvorigjaar);
        tweede(10000, r.winstlopendjaar - r.winstvorigjaar, true);
        break;
    }
    default:
        break;
    }
    // Tested after the row, so the room for the next relation is settled before it starts.
    CheckPaginaEinde(p);
}

// Prints the items still open below their relation and closes with a blank line. Expects bold on
// from lijstRegel and leaves it off.
void RelatiesOverzichtRapport::ouderdomsRegels(PrintService& p, const RelatieRij& r)
{
    PageCanvas& o = p.PrintUitvoer();
    const Kolommen& k = PostKolommen();
    for (const OpenstaandePostRij& post : tabellen::OpenstaandePostenVan(s_.database(), r.relnr)) {
        if (post.openBedrag() == Currency())
            continue;
        // A long list of items goes on over pages, each with the heading and both title lines.
        if (p.IsPageFull(0))
            nieuweBladzijde(p);
        k.cel(p, 0, post.Faktuurnr);
        k.cel(p, 1, FormatDatum(post.Faktuurdatum));
        k.cel(p, 2, FormatBedrag(s_, post.Faktuurbedrag));
        k.cel(p, 3, FormatBedrag(s_, post.bedragbetaald));
        k.cel(p, 4, FormatBedrag(s_, post.openBedrag()));
        // An item without a valid date makes PostOuderdom throw, which ends the whole run, not
        // just this line.
        k.cel(p, 5, QString::number(PostOuderdom(post, vandaag_)) + QStringLiteral(" dagen uitstaand"), true);
    }
    o.setFontBold(false);
    o.Print(QString(), true);
}

// Prints what TelStatistiek has added up, so it may run only after the last relation has been
// counted. `waarde` and `tekst` put the height back after printing, which lets one line be built
// from several pieces until `einde` or a closing Print ends it.
void RelatiesOverzichtRapport::statistiekPagina(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    const TelStatistiek& t = statistiek;
    // The relations of the kind the statistics are of: debtors or creditors.
    const std::int64_t aanwezig = tabellen::AantalRelatiesVanSoort(s_.database(), selectie.soort);
    auto waarde = [&](int x, const QString& w) {
        const double y = o.CurrentY;
        o.CurrentX = x + p.GetRightAlignOffset(w, Acht, false);
        o.Print(w, false);
        o.CurrentY = y;
    };
    auto tekst = [&](int x, const QString& w) {
        const double y = o.CurrentY;
        o.CurrentX = x;
        o.Print(w, false);
        o.CurrentY = y;
    };
    auto einde = [&] { o.Print(QString(), true); };
    auto regel = [&](const QString& label, const QString& w) {
        tekst(500, label);
        // A null text, not merely an empty one, leaves the value out; the title line of the ageing
        // block uses this.
        if (!w.isNull())
            waarde(4000, w);
    };
    // A share at x 6000 with " %" behind it, or "n.v.t.".
    auto aandeel = [&](std::optional<double> q) {
        const QString w = StatistiekPercentage(s_, q);
        waarde(6000, w);
        // The percent sign goes directly behind the figure, whose end is its aligned start plus
        // its width. Without a quotient the text is no number and gets no sign.
        if (q) {
            o.CurrentX = 6000 + p.GetRightAlignOffset(w, Acht, false) + o.TextWidth(w);
            tekst(int(o.CurrentX), QStringLiteral(" %"));
        }
    };
    // A missing quotient, from a divisor of 0, prints as a zero amount here, whereas `aandeel`
    // prints it as not applicable.
    auto gemiddelde = [&](std::optional<double> q) { return FormatBedrag(s_, q.value_or(0.0)); };
    auto getal = [](std::int64_t n) { return QString::number(n); };

    regel(QStringLiteral("Relaties aanwezig :"), getal(aanwezig));
    einde();
    regel(QStringLiteral("Relaties met saldo :"), getal(t.AantalMetSaldo));
    tekst(5750, QStringLiteral("-"));
    // 45 relations with a balance out of 180 give 0.25, printed as 25.00 with its sign.
    aandeel(Verhouding(t.AantalMetSaldo, aanwezig));
    einde();
    regel(QStringLiteral("Uitstaand bedrag :"), FormatBedrag(s_, t.TotaalSaldo));
    einde();
    regel(QStringLiteral("Gemiddeld bedrag :"), gemiddelde(Verhouding(t.TotaalSaldo, Currency::fromUnits(t.AantalMetSaldo))));
    einde();
    einde();
    regel(QStringLiteral("Aantal facturen :"), getal(t.AantalFacturen));
    einde();
    // An average of counts shown in amount notation: 30 invoices over 12 relations print as 2.50.
    regel(QStringLiteral("Aantal facturen per relatie :"), gemiddelde(Verhouding(t.AantalFacturen, t.AantalMetSaldo)));
    einde();
    // Without invoices the average of a balance is no figure; of no balance it is 0.
    const auto perFactuur = Verhouding(t.TotaalSaldo, Currency::fromUnits(t.AantalFacturen));
    regel(QStringLiteral("Gemiddeld factuurbedrag :"),
          t.TotaalSaldo == Currency() ? FormatBedrag(s_, 0.0) : VerhoudingTekst(perFactuur, [&](double q) {
              return FormatBedrag(s_, q);
          }));
    einde();
    einde();
    regel(QStringLiteral("Uitstaand bedrag naar ouderdom :"), QString());
    einde();
    const auto& g = t.OuderdomGrens;
    // With limits 30, 60 and 90 the labels read "< 30", "> 30 < 60", "> 60 < 90" and "> 90". An
    // age equal to a limit is counted in the higher class, as OuderdomKlasse tests for below the
    // limit.
    const std::array<QString, 4> labels{
        QStringLiteral("< %1").arg(g[0]), QStringLiteral("> %1 < %2").arg(g[0]).arg(g[1]),
        QStringLiteral("> %1 < %2").arg(g[1]).arg(g[2]), QStringLiteral("> %1").arg(g[2])};
    for (std::size_t k = 0; k < 4; ++k) {
        regel(labels[k], FormatBedrag(s_, t.OuderdomBedrag[k]));
        tekst(5750, QStringLiteral("-"));
        // The divisor is the balance from the relations' records while the class amounts come from
        // the items, so the four shares add up to 100 just when both agree.
        aandeel(Verhouding(t.OuderdomBedrag[k], t.TotaalSaldo));
        tekst(7000, QStringLiteral("-"));
        const QString n = getal(t.OuderdomAantal[k]);
        waarde(7250, n);
        o.CurrentX = 7250 + p.GetRightAlignOffset(n, Acht, false) + o.TextWidth(n);
        // This Print ends the line, so the loop needs no `einde`.
        o.Print(QStringLiteral(" facturen"), true);
    }
    p.NewLine();
    // Days of settled items are included, which fits the divisor: AantalFacturen counts those
    // items too.
    const std::int64_t dagen = t.OuderdomDagen[0] + t.OuderdomDagen[1] + t.OuderdomDagen[2] + t.OuderdomDagen[3];
    const QString gem = gemiddelde(Verhouding(dagen, t.AantalFacturen));
    regel(QStringLiteral("Gemiddelde ouderdom"), gem);
    o.CurrentX = 4000 + p.GetRightAlignOffset(gem, Acht, false) + o.TextWidth(gem);
    o.Print(QStringLiteral(" dagen"), true);
}

// Closes layouts 1 to 5. For the statistics this is where the whole page is printed, since the
// walk merely counted; the lists get their number of relations and, where balances were shown, the
// sum.
void RelatiesOverzichtRapport::slotregels(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    if (layout_ == LayoutStatistiek) {
        statistiekPagina(p);
        return;
    }
    p.NewLine();
    auto regel = [&](const QString& label, const QString& w) {
        o.CurrentX = Marge;
        o.Print(label, false);
        o.CurrentX = Marge + 1750;
        o.Print(w, true);
    };
    regel(QStringLiteral("Relaties in overzicht :"), QString::number(RelatiesInOverzicht));
    if (layout_ == LayoutSaldolijst || layout_ == LayoutOuderdomslijst)
        regel(QStringLiteral("Totaal saldobedrag :"), FormatBedrag(s_, TotaalSaldobedrag));
}

// Prints one form: for a single invoice when `post` is given, for the relation's whole balance
// when it is null. The caller has already left out amounts of 0. The slot on the sheet is kept in
// `AcceptgiroPositie` between calls, so forms of different relations share a sheet.
void RelatiesOverzichtRapport::PrintAcceptgiro(PrintService& p, const RelatieRij& r, const OpenstaandePostRij* post)
{
    PageCanvas& o = p.PrintUitvoer();
    AcceptgiroTeksten t;
    if (post) {
        t.kenmerk = QStringLiteral("Faktnr.: ") + post->Faktuurnr;
        t.tekstKenmerk = QStringLiteral("Openstaande faktuur");
        t.doel = QStringLiteral("datum: ") + FormatDatum(post->Faktuurdatum);
    } else {
        t.kenmerk = t.tekstKenmerk = QStringLiteral("Openstaand saldo");
        t.doel = QStringLiteral("per ") + FormatDatum(Vandaag(s_));
    }
    std::tie(t.euros, t.centen) = AcceptgiroBedrag(s_, post ? post->openBedrag() : r.SALDO);
    t.rekening = r.BankNr;
    t.tweedeRekening = r.PostbankNr;
    t.relatieRegel = QStringLiteral("Relnr.: ") + r.relnr;
    t.naam = JoinVoorvoegsel(r.bedrijfsnaam);
    t.straat = r.Bedrijfsadres1 + u' ' + r.bedrijfshuisnr;
    t.postcodePlaats = FormatPostcode(r.Bedrijfspostkode) + u' ' + r.Bedrijfswoonplaats;
    // The sheet after a full one starts when its first form is printed, so a run never ends
    // with an empty sheet.
    if (AcceptgiroPositie == 0 && AcceptgiroTeller > 0) {
        p.NieuwePagina();
    }
    AcceptgiroOffsetY = AcceptgiroSlotTop(p, AcceptgiroPositie);
    PrintAcceptgiroVelden(p, AcceptgiroOffsetY, t, AcceptgiroPositie);
    o.setFontSize(10);
    ++AcceptgiroTeller;
    // Three forms to a sheet: the slots run 0, 1, 2, 0. The fourth form finds slot 0 with a
    // counter of 3 and so starts a new sheet, while the first finds a counter of 0 and does not.
    AcceptgiroPositie = (AcceptgiroPositie + 1) % 3;
}

// Printed at the start of the invoice list and again by nieuweBladzijde on each page the list runs
// on to.
void RelatiesOverzichtRapport::fakturenKop(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    o.CurrentX = Marge;
    o.setFontBold(true);
    o.setFontUnderline(true);
    o.Print(QStringLiteral("Overzicht fakturen"), true);
    o.setFontBold(false);
    o.setFontUnderline(false);
    p.NewLine();
    o.setFontUnderline(true);
    const Kolommen k = FakturenKolommen(layout_);
    const double y = o.CurrentY;
    for (std::size_t i = 0; i < k.size(); ++i) {
        // The table stores positions from the margin, so the margin is added back to get the place
        // on the page. Setting the height again for each title keeps all seven on one line.
        o.CurrentX = k[i].x + Marge;
        o.CurrentY = y;
        o.Print(k[i].kop, i + 1 == k.size());
    }
    o.setFontUnderline(false);
    p.NewLine();
}

// Prints one master card from the top of a page whose heading is already there. The plain card
// stops after the general data; the financial and history cards go on with turnover, averages and
// an invoice list that may run over several pages.
void RelatiesOverzichtRapport::PrintRelatieStamkaart(PrintService& p, const RelatieRij& r)
{
    PageCanvas& o = p.PrintUitvoer();
    // True for the history card as well, which shares everything but the choice of invoices.
    const bool financieel = layout_ != LayoutStamkaart;
    auto op = [&](int x, const QString& t, bool einde = false) {
        const double y = o.CurrentY;
        o.CurrentX = x;
        o.Print(t, einde);
        // Without a line end the height is put back, so that the next piece lands on the same
        // line; with one, the cursor must be left on the new line.
        if (!einde)
            o.CurrentY = y;
    };
    auto rechts = [&](int x, const QString& t, const QString& sjabloon, bool einde = false) {
        op(x + p.GetRightAlignOffset(t, sjabloon, false), t, einde);
    };
    auto kop = [&](const QString& links, const QString& rechts) {
        o.setFontBold(true);
        o.setFontUnderline(true);
        op(Marge, links);
        o.setFontUnderline(false);
        o.setFontUnderline(true);
        op(5500, rechts, true);
        o.setFontUnderline(false);
        o.setFontBold(false);
    };
    // Two label and value pairs on one line, at 250 and 2250 on the left and 5500 and 7500 on the
    // right; the fourth text ends the line.
    auto rij = [&](const QString& l1, const QString& w1, const QString& l2, const QString& w2) {
        op(Marge, l1);
        op(2250, w1);
        op(5500, l2);
        op(7500, w2, true);
    };
    auto blok = [&](const QString& links, const QString& rechts,
                    const std::vector<std::array<QString, 4>>& rijen) {
        kop(links, rechts);
        p.NewLine();
        for (const auto& x : rijen)
            rij(x[0], x[1], x[2], x[3]);
        p.NewLine();
    };

    p.NewLine();
    op(Marge, QStringLiteral("Relatienr.:"));
    const QString soort = r.Relsoort == 0   ? QStringLiteral("  /  debiteur")
                          : r.Relsoort == 1 ? QStringLiteral("  /  crediteur")
                                            : QString();
    // On the plain card the line ends here. On the other two it stays open for balance, limit and
    // coverage, and the percent sign ends it.
    op(2250, r.relnr + soort, !financieel);
    if (financieel) {
        op(5500, QStringLiteral("Saldo:"));
        rechts(6500, FormatBedrag(s_, r.SALDO), Acht);
        op(7750, QStringLiteral("Limiet:"));
        rechts(8250, Plat(s_, r.LIMIET), Acht);
        op(9250, QStringLiteral("Dekking:"));
        const QString dekking = FormatPercentage(s_, Plat(s_, r.SALDO), Plat(s_, r.LIMIET));
        // Kept in a variable because the sign's place follows from the start of the figure plus
        // its width.
        const int x = 10250 + p.GetRightAlignOffset(dekking, QStringLiteral("XXXXX"), false);
        op(x, dekking);
        op(x + int(o.TextWidth(dekking)), QStringLiteral(" %"), true);
    }
    p.NewLine();
    p.NewLine();
    auto adres = [](const QString& a, const QString& h) { return a + u' ' + h; };
    auto plaats = [](const QString& pc, const QString& w) { return FormatPostcode(pc) + u' ' + w; };
    const QString naam = QStringLiteral("Naam:");
    blok(QStringLiteral("Relatiegegevens"), QStringLiteral("Factuurgegevens"),
         {{QStringLiteral("Landkode:"), code(Land, r.BedrijfsLandkode), QStringLiteral("Landkode:"), code(Land, r.FaktuurLandkode)},
          {naam, JoinVoorvoegsel(r.bedrijfsnaam), naam, JoinVoorvoegsel(r.Faktuurnaam)},
          {QStringLiteral("Adres:"), adres(r.Bedrijfsadres1, r.bedrijfshuisnr), QStringLiteral("Adres:"),
           adres(r.Faktuuradres1, r.FaktuurHuisnr)},
          {QStringLiteral("Woonplaats:"), plaats(r.Bedrijfspostkode, r.Bedrijfswoonplaats), QStringLiteral("Woonplaats:"),
           plaats(r.FaktuurPostkode, r.FaktuurWoonplaats)}});
    const QString tel = QStringLiteral("Telnr./mobielnr.:");
    blok(QStringLiteral("Kontaktpersoon"), QStringLiteral("t.a.v."),
         {{naam, r.BedrijfsKontakt, naam, r.Faktuurkontakt},
          {tel, r.BedrijfsKontaktTelnr1 + QStringLiteral(" / ") + r.BedrijfsKontaktTelnr2, tel,
           r.FaktuurKontaktTelnr1 + QStringLiteral(" / ") + r.FaktuurKontaktTelnr2}});
    const QString btw = r.BTWPlicht ? QStringLiteral("BTW-plichtig met BTWnummer: ") + r.BTWNr : NietVanToepassing;
    blok(QStringLiteral("Algemene gegevens"), QStringLiteral("Algemene gegevens"),
         {{QStringLiteral("Telnr.:"), r.TelefoonNr1, QStringLiteral("Vertegenwoordiger:"), code(Vert, r.VertKode)},
          {QStringLiteral("Faxnr.:"), r.Faxnr, QStringLiteral("Rayon:"), code(Rayon, r.RayonKode)},
          {QStringLiteral("Mobielnr.:"), r.TelefoonNr2, QStringLiteral("Verzendwijze:"), code(Verzend, r.Verzendwijze)},
          {QStringLiteral("Email:"), r.Email, QStringLiteral("Prijsgroep:"), code(Prijs, r.Prijskode)},
          {QStringLiteral("Kvk-gegevens:"), r.KVKNR + QStringLiteral(" / ") + r.KvkPlaats, QStringLiteral("Betaalwijze:"),
           code(Betaal, r.BETAALWIJZE)},
          {QStringLiteral("Banknr.:"), ToonBankrekening(r.BankNr), QStringLiteral("Kortingsperc.:"), r.KortingsPercentage},
          {QStringLiteral("Postbanknr.:"), r.PostbankNr, QStringLiteral("BTW-gegevens:"), btw},
          {QStringLiteral("Relatiegroep:"), code(Groep, r.Relatiegroep), QStringLiteral("Mailstatus:"), code(Mail, r.MailKode)}});
    // Leaving here also spares the plain card the query for the relation's items.
    if (!financieel)
        return;

    // Turnover and profit of both years.
    p.NewLine();
    kop(QStringLiteral("Omzet/winst - dit jaar"), QStringLiteral("Omzet/winst - vorig jaar"));
    p.NewLine();
    auto bedragRij = [&](const QString& label, const QString& w1, const QString& w2) {
        op(Marge, label);
        rechts(2250, w1, Acht);
        op(5500, label);
        rechts(7500, w2, Acht, true);
    };
    bedragRij(QStringLiteral("Omzet:"), FormatBedrag(s_, r.omzetlopendjaar), FormatBedrag(s_, r.omzetvorigjaar));
    bedragRij(QStringLiteral("Winst:"), FormatBedrag(s_, r.winstlopendjaar), FormatBedrag(s_, r.winstvorigjaar));
    // Profit over turnover of the same year, so a year with neither prints zero and a profit
    // without turnover prints as not applicable.
    bedragRij(QStringLiteral("Marge:"), StamkaartMarge(s_, r.winstlopendjaar, r.omzetlopendjaar),
              StamkaartMarge(s_, r.winstvorigjaar, r.omzetvorigjaar));

    const std::vector<OpenstaandePostRij> posten = tabellen::OpenstaandePostenVan(s_.database(), r.relnr);
    // Counts all items read, settled ones too, also on the financial card, whose list below shows
    // the open ones alone.
    const StamkaartTelling telling = TelStamkaartFakturen(posten, vorigJaar_);
    p.NewLine();
    bedragRij(QStringLiteral("Aantal fakturen:"), QString::number(telling.aantalDitJaar),
              QString::number(telling.aantalVorigJaar));
    bedragRij(QStringLiteral("Gem. bedrag fakturen:"),
              FormatBedrag(s_, GemiddeldFactuurbedrag(s_, telling.totaalDitJaar, telling.aantalDitJaar)),
              FormatBedrag(s_, GemiddeldFactuurbedrag(s_, telling.totaalVorigJaar, telling.aantalVorigJaar)));

    // The invoice list: on the financial card the invoices still open, on the history card all.
    p.NewLine();
    fakturenKop(p);
    // Set after the titles have been printed once and before the first test for the page's end: a
    // break directly after the titles then repeats them on the new page.
    inFakturenlijst_ = true;
    CheckPaginaEinde(p);
    const Kolommen k = FakturenKolommen(layout_);
    for (const OpenstaandePostRij& post : posten) {
        if (layout_ == LayoutStamkaartFinancieel && post.openBedrag() == Currency())
            continue;
        // A payment date that is blank, or whose leading number is 0 such as "00000000", counts as
        // not paid and leaves the cell empty.
        const bool betaald = !post.Betaaldatum.trimmed().isEmpty() && leadingNumber(post.Betaaldatum) != 0;
        k.cel(p, 0, post.Faktuurnr);
        k.cel(p, 1, FormatDatum(post.Faktuurdatum));
        k.cel(p, 2, FormatBedrag(s_, post.Faktuurbedrag));
        k.cel(p, 3, betaald ? FormatDatum(post.Betaaldatum) : QString());
        k.cel(p, 4, FormatBedrag(s_, post.bedragbetaald));
        k.cel(p, 5, FormatBedrag(s_, post.openBedrag()));
        k.cel(p, 6, QString::number(PostOuderdom(post, vandaag_)), true);
        // Tested after each invoice, so the following one has room or starts below a new heading
        // and titles.
        CheckPaginaEinde(p);
    }
    // From here a page break no longer belongs to the invoice list. An exception from PostOuderdom
    // would pass this line by, which the reset at the start of Afdrukken makes good.
    inFakturenlijst_ = false;
}

// Runs the report from start to end; `iMethod` is the OverzichtLayout number. The same object can
// print more than once, so all counters, totals and loaded lists are set anew before the first
// line.
void RelatiesOverzichtRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    layout_ = iMethod;
    vandaag_ = s_.klok.vandaag();
    const tabellen::UserGegevensRij instellingen = tabellen::LeesUserGegevens(s_.database());
    // Kept as text because TelStamkaartFakturen compares it with the first four characters of a
    // date: fiscal year 2024 gives "2023".
    vorigJaar_ = QString::number(s_.HuidigBoekjaar.toInt() - 1);
    RegelTeller = RelatiesInOverzicht = EtiketTeller = AcceptgiroTeller = 0;
    TotaalSaldobedrag = Currency();
    statistiek = TelStatistiek{};
    // Has to follow the reset above, which clears the limits along with the sums. Debtors and
    // creditors have their own three limits in the user settings.
    statistiek.OuderdomGrens = selectie.soort == 0
                                   ? std::array<int, 3>{instellingen.DebiteurDagen1, instellingen.DebiteurDagen2,
                                                        instellingen.DebiteurDagen3}
                                   : std::array<int, 3>{instellingen.KrediteurDagen1, instellingen.KrediteurDagen2,
                                                        instellingen.KrediteurDagen3};
    StamkaartGeprint = false;
    inFakturenlijst_ = false;
    AcceptgiroPositie = 0;
    AcceptgiroOffsetY = -p.PrinterOffsetY;
    AcceptgiroOffsetX = -p.PrinterOffsetX;
    // Emptied first, since the entries are appended: lists left from an earlier run would keep the
    // low indices and be read instead of the new ones.
    codes_.clear();
    if (IsKaart(layout_))
        for (const QString& b : CodeBestanden)
            codes_.push_back(std::make_unique<CodeOmschrijvingen>(CodeLijstPad(s_, b)));

    // Labels and acceptgiros fill the sheet with forms at fixed places, so no page heading may be
    // printed there.
    const bool zonderKop = layout_ == LayoutEtiketten || layout_ >= LayoutAcceptgiroPerFaktuur;
    if (!zonderKop) {
        p.PrintPageHeader();
        PrintOverzichtKop(p);
    }
    p.UpdatePercentage(0);
    // The look-ups of the relations between two progress reports in one read; not where a
    // layout may stop for a message (labels and acceptgiros, on settings that cannot place
    // them), which would hold the read while the person reads.
    std::optional<common::Leesvoortgang> stap;
    if (layout_ != LayoutEtiketten && layout_ < LayoutAcceptgiroPerFaktuur)
        stap.emplace(s_.database(), [&p](int procent) { p.UpdatePercentage(procent); });
    RelatieSelectie(
        s_, s_.database(), selectie, layout_,
        [&](const RelatieRij& r) {
            switch (layout_) {
            case LayoutStatistiek:
                // Prints nothing yet; the item totals are needed complete before the page can be
                // made in slotregels.
                statistiek.tel(r, tabellen::OpenstaandePostenVan(s_.database(), r.relnr), vandaag_);
                break;
            case LayoutEtiketten:
                ++EtiketTeller;
                // Raised before the call, so the first label is number 1.
                PrintRelatieEtiketten(p, r.relnr, int(EtiketTeller), 0);
                break;
            case LayoutStamkaart:
            case LayoutStamkaartFinancieel:
            case LayoutStamkaartHistorie:
                // The first card uses the heading printed before the walk; each later one starts
                // its own page with a new heading. Testing before the card, not after it, leaves
                // no empty page at the end.
                if (StamkaartGeprint) {
                    p.NieuwePagina();
                    p.PrintPageHeader();
                    PrintOverzichtKop(p);
                }
                o.setFontBold(false);
                PrintRelatieStamkaart(p, r);
                StamkaartGeprint = true;
                break;
            case LayoutAcceptgiroPerFaktuur:
                for (const OpenstaandePostRij& post : tabellen::OpenstaandePostenVan(s_.database(), r.relnr))
                    if (post.openBedrag() != Currency())
                        PrintAcceptgiro(p, r, &post);
                break;
            case LayoutAcceptgiroTotaal:
                // A relation without a balance gets no form, and so takes no slot on the sheet.
                if (r.SALDO != Currency())
                    PrintAcceptgiro(p, r, nullptr);
                break;
            default:
                lijstRegel(p, r);
                break;
            }
        },
        [&](int procent) {
            // With a shared read the report goes through `stap`, which passes the percentage on to
            // the print service; the layouts without one report directly.
            if (stap)
                (*stap)(procent);
            else
                p.UpdatePercentage(procent);
        });
    // Ends the shared read before the closing lines, so that it does not outlast the walk it was
    // opened for.
    stap.reset();
    // Holds for the lists and the statistics, numbers 1 to 5; labels, cards and acceptgiros end
    // with their last form.
    if (layout_ <= LayoutStatistiek)
        slotregels(p);
    o.setFontBold(false);
    p.UpdatePercentage(100);
}

} // namespace tv::relations
