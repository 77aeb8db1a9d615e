/*
 * Prints the statement lines of one of three selections and totals what was printed. Afdrukken
 * works from the public fields, which must be filled beforehand: it builds the heading block
 * through BankRapportkop, walks the lines once and repeats the heading on each new page. A
 * selected line is drawn cell by cell and its amount added to somD or somC by its side; the
 * closing block prints both and their difference. The cells are addressed by Kol number, so the
 * report's columns must keep the order of Kol.
 */
#include "banking/Telebankrapport.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <cmath>

namespace tv::banking {

using namespace tv::printing;

namespace {

// The width of this text in the current font fixes the right edge of the right-aligned columns;
// the rules of the totals block end at that edge too.
const QString Sjabloon = QStringLiteral("XXXXXXXX");

// What a layout prints and names after "Verslagsoort".
const QString Soorten[] = {QStringLiteral("Overzicht totaal telebankmutaties"),
                           QStringLiteral("Overzicht gekoppelde/gevonden telebankmutaties"),
                           QStringLiteral("Overzicht nog uit te zoeken telebankmutaties")};

// The columns of a line: the captions of "bedrag" and "d/c" stand apart from their values.
Kolommen RegelKolommen(const QStringList& koppen)
{
    // QStringList::value gives an empty caption where the snapshot has fewer captions than there
    // are columns.
    auto kop = [&](int k) { return koppen.value(k); };
    return Kolommen{
        {.x = 0, .kop = kop(Kol::Nr)},
        {.x = 500, .kop = kop(Kol::Koppeling)},
        {.x = 1500, .kop = kop(Kol::Grbrek)},
        {.x = 2750, .kop = kop(Kol::Bedrag), .uitlijning = Uitlijning::Rechts, .waardeX = 2500, .sjabloon = Sjabloon},
        {.x = 3700, .kop = kop(Kol::DC), .waardeX = 3750},
        {.x = 4250, .kop = kop(Kol::ValDatum), .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon},
        {.x = 5500, .kop = kop(Kol::BoekDatum), .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon},
        {.x = 6750, .kop = kop(Kol::Tegenrekening)},
        {.x = 8000, .kop = kop(Kol::Relatienr)},
        {.x = 9250, .kop = kop(Kol::Factuurnr)},
        {.x = 10250, .kop = kop(Kol::Omschrijving1)},
        {.x = 13250, .kop = kop(Kol::Omschrijving2)},
    };
}

// Layout 1 prints every line, 2 the matched ones, 3 those without a relation ("nee").
bool Geselecteerd(int iMethod, bool nee) { return iMethod == 1 || (iMethod == 2 && !nee) || (iMethod == 3 && nee); }

QString Getal(const QString& t)
{
    const double n = common::leadingNumber(t);
    return QString::number(n, 'f', n == std::floor(n) ? 0 : -1);
}

} // namespace

Rapportkop BankRapportkop(const QString& lijst, bool gekoppeld, const std::array<QString, 6>& velden,
                          Kolommen kolommen)
{
    Rapportkop kop;
    kop.titel = QStringLiteral("Overzicht ") + lijst
                + (gekoppeld ? QStringLiteral(" - [ gekoppeld! ]") : QStringLiteral(" - [ niet gekoppeld! ]"));
    // The snapshot's fields count from 1; index 0 is not used here.
    kop.verder = {{QStringLiteral("Dagboek"), velden[2] + QStringLiteral(" - bank/postbankrekening : ") + velden[1]},
                  {QStringLiteral("Boekingsgegevens"), QStringLiteral("periode : ") + velden[3] + QStringLiteral(" - datum : ")
                                                            + velden[4] + QStringLiteral(" - boekstuknr. : ") + velden[5]}};
    kop.vastePosities = true;
    kop.totLijn = {LegeRegel, 1};
    kop.naLijn = {0.5};
    kop.kolommen = std::move(kolommen);
    kop.koppenEindigenRegel = true;
    kop.totTweedeLijn = {1};
    kop.naTweedeLijn = {0.5};
    return kop;
}

QStringList TelebankRapport::layouts() const
{
    // The order of Soorten carries meaning: Afdrukken reads Soorten[iMethod - 1], and Geselecteerd
    // tests the same numbers.
    QStringList l;
    for (const QString& s : Soorten)
        l << s + QStringLiteral(" [Landscape]");
    return l;
}

void TelebankRapport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const common::Session& s = p.s;
    const int m = p.PrintMarge;
    // Any other number gets the page header and a totals block of zeros, without heading block or
    // lines; the test also keeps Soorten[iMethod - 1] inside the array.
    const bool bekend = iMethod >= 1 && iMethod <= 3;
    // The totals are members and would otherwise still hold the sums of an earlier run.
    somD = Currency();
    somC = Currency();
    int rij = 0;

    Rapportkop kop = BankRapportkop(QStringLiteral("telebankmutaties"), gekoppeld, velden, RegelKolommen(koppen));
    kop.verder.push_back({QStringLiteral("Verslagsoort"), bekend ? Soorten[iMethod - 1] : QString()});
    kop.dubbelpuntX = 1850;
    kop.titelX = 2150;
    auto bovenaan = [&] {
        p.PrintPageHeader();
        if (bekend)
            kop.druk(p);
    };
    auto nieuwBlad = [&] {
        o.NewPage();
        o.CurrentX = p.PrintLinks;
        o.CurrentY = p.PrintBoven;
        bovenaan();
    };

    bovenaan();
    p.UpdatePercentage(0);
    const Kolommen& k = kop.kolommen;
    const int n = int(regels.size());
    for (int teller = 1; bekend && teller <= n; ++teller) {
        const Afschriftregel& regel = regels[std::size_t(teller - 1)];
        const std::array<QString, Kol::Aantal> r = AfschriftKolommen(s, regel);
        p.UpdatePercentage(int(std::lround(double(teller) / n * 100)));
        if (p.IsPageFull(4))
            nieuwBlad();
        // rij counts printed lines only. A line left out moves neither rij nor the cursor, so the
        // next one is shaded on the same spot with the same number, unless a new page comes
        // between.
        const auto arceer = [&] { p.DrawArcering(m, int(std::lround(o.CurrentY)), int(o.ScaleWidth()) - m, rij, 0); };
        arceer();
        // A line the layout leaves out has had its page check and shading; nothing is printed.
        const bool nee = ZonderRelatie(regel);
        if (!Geselecteerd(iMethod, nee))
            continue;
        // Layout 1 mixes both kinds and marks a line without a relation with an asterisk, as in
        // "12*"; the other two hold one kind each and put a blank before the number.
        k.cel(p, 0, iMethod == 1 ? Getal(r[std::size_t(Kol::Nr)]) + (nee ? QStringLiteral("*") : QString()) : u' ' + Getal(r[std::size_t(Kol::Nr)]));
        k.cel(p, 1, r[std::size_t(Kol::Koppeling)]);
        k.cel(p, 2, r[std::size_t(Kol::Grbrek)]);
        k.cel(p, 3, common::FormatBedrag(s, regel.bedrag).trimmed());
        k.cel(p, 4, r[std::size_t(Kol::DC)]);
        // This comes after the selection test, so the totals cover printed lines only; a line that
        // is neither debit nor credit is printed but added to neither.
        if (regel.zijde == Zijde::Debet)
            somD += regel.bedrag;
        else if (regel.zijde == Zijde::Credit)
            somC += regel.bedrag;
        for (int c = Kol::ValDatum; c <= Kol::Omschrijving1; ++c) {
            if (c != Kol::Tegenrekening) {
                k.cel(p, std::size_t(c), r[std::size_t(c)]);
                continue;
            }
            // A counter account wider than its column (an IBAN) is printed whole in a smaller
            // size, never over the relation number beside it.
            const QString& tegen = r[std::size_t(c)];
            // 8000 - 6750 - 100 leaves 1150 for the text, the 100 being the gap before the
            // relation number.
            const double ruimte = k[Kol::Relatienr].x - k[Kol::Tegenrekening].x - 100;
            const double breedte = o.TextWidth(tegen);
            const double grootte = o.FontSize();
            // The size shrinks in proportion and is rounded down to a half, so that rounding
            // cannot widen the text again: size 8 at a width of 1600 gives 5.75, so 5.5 is set.
            if (breedte > ruimte)
                o.setFontSize(std::floor(grootte * ruimte / breedte * 2) / 2);
            k.cel(p, std::size_t(c), tegen);
            o.setFontSize(grootte);
        }
        // A second description too long for the rest of the line goes under the first.
        const QString& oms2 = r[std::size_t(Kol::Omschrijving2)];
        // With a margin of 300 and a page width of 16000, 2450 is left here; a wider text moves to
        // a second row, shaded with the same rij as the first.
        if (m + 13250 + o.TextWidth(oms2) > o.ScaleWidth()) {
            p.NewLine();
            arceer();
            o.CurrentX = m + 10250;
            o.Print(oms2, false);
        } else {
            k.cel(p, 11, oms2);
        }
        ++rij;
        p.NewLine();
    }

    // The totals block.
    if (p.IsPageFull(6))
        nieuwBlad();
    p.NewLine();
    p.NewLine();
    const Kolom bedrag{.x = 3000, .uitlijning = Uitlijning::Rechts, .sjabloon = Sjabloon};
    auto totaal = [&](const QString& tekst, Currency waarde) {
        o.CurrentX = m;
        o.Print(tekst, false);
        cel(p, bedrag, common::FormatBedrag(s, waarde), true);
    };
    totaal(QStringLiteral("Totaalbedrag debetmutaties : "), somD);
    totaal(QStringLiteral("Totaalbedrag creditmutaties : "), somC);
    auto streep = [&] {
        int eind = m + 3000 + int(std::lround(o.TextWidth(Sjabloon)));
        p.DrawHorizontalLine(m + 2500, eind);
    };
    p.NewLine(0.5);
    streep();
    p.NewLine(0.5);
    // Debit 100 and credit 250 give -150, printed without its sign as 150 and "credit"; a net of
    // zero reads "debet".
    const Currency netto = somD - somC;
    o.CurrentX = m;
    o.Print(QStringLiteral("Netto mutatie : "), false);
    cel(p, bedrag, common::FormatBedrag(s, netto < Currency() ? -netto : netto));
    // The side one blank after the amount, however wide the amount column is.
    o.CurrentX = m + 3000 + int(std::lround(o.TextWidth(Sjabloon) + o.TextWidth(QStringLiteral(" "))));
    o.Print(netto < Currency() ? QStringLiteral("credit") : QStringLiteral("debet"), false);
    p.NewLine();
    p.NewLine(0.5);
    // Two rules 0.2 of a line apart form the double line under the net amount.
    streep();
    p.NewLine(0.2);
    streep();
    p.UpdatePercentage(100);
    p.s.PrintOrientatie = 1;
}

} // namespace tv::banking
