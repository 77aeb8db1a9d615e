/*
 * Prints the rows of the open-items list under a heading block with the relation's data. Afdrukken
 * builds a short-lived Run, whose teken draws page header, heading block, rows and grand total in
 * that order and repeats the first two when a page is full. The texts come from the list model and
 * from kop, so kop must be filled before layouts or Afdrukken is called.
 */
#include "relations/OpenstaandePostenRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The columns, from the left print position (250): the headings, and the values right-aligned
// on their templates (the dates on "faktuurbedrag" a little left of their heading).
const Kolommen PostKolommen{
    {.x = 0, .kop = QStringLiteral("factuurnr.")},
    {.x = 1600, .kop = QStringLiteral("fact. datum"), .uitlijning = Uitlijning::Rechts, .waardeX = 1400,
     .sjabloon = QStringLiteral("faktuurbedrag")},
    {.x = 2800, .kop = QStringLiteral("factuurbedrag"), .uitlijning = Uitlijning::Rechts,
     .sjabloon = QStringLiteral("faktuurbedrag")},
    {.x = 4200, .kop = QStringLiteral("datum betaald"), .uitlijning = Uitlijning::Rechts,
     .sjabloon = QStringLiteral("faktuurbedrag")},
    {.x = 5500, .kop = QStringLiteral("bedrag betaald"), .uitlijning = Uitlijning::Rechts},
    {.x = 7500, .kop = QStringLiteral("saldo"), .uitlijning = Uitlijning::Rechts},
    {.x = 8600, .kop = QStringLiteral("dagen"), .uitlijning = Uitlijning::Rechts},
};

class Run {
public:
    Run(Session& s, PrintService& p, const RapportLijstModel& lijst, const OpenstaandePostenKop& kop)
        : s_(s), p_(p), o_(p.PrintUitvoer()), lijst_(lijst), kop_(kop)
    {
    }

    void teken()
    {
        p_.PrintPageHeader();
        kopblok();
        p_.UpdatePercentage(0);
        const int n = lijst_.aantal();
        for (int teller = 1; teller <= n; ++teller) {
            // The shading goes down before the texts so that they are printed over it; CurrentY is
            // read again for each row because NewLine moves it.
            p_.DrawArcering(250, afronden(o_.CurrentY), o_.ScaleWidth() - 250, teller, afronden(o_.TextHeight()));
            // The division is done in double, since whole numbers would give 0 until the last row;
            // row 1 of 4 gives 25.
            p_.UpdatePercentage(int(double(teller) / n * 100));
            // The column index serves both PostKolommen and the list, so the two must keep the
            // same column order. Rows count from 1 here and from 0 in the list.
            for (std::size_t k = 0; k < PostKolommen.size(); ++k)
                PostKolommen.cel(p_, k, lijst_.tekst(teller - 1, int(k)));
            p_.NewLine();
            // This also runs after the last row, so the total can come on a new page, under a
            // fresh heading block.
            if (p_.IsPageFull(4)) {
                o_.NewPage();
                o_.CurrentX = p_.PrintLinks;
                o_.CurrentY = p_.PrintBoven;
                p_.PrintPageHeader();
                kopblok();
            }
        }
        if (n == 0) {
            o_.setFontItalic(true);
            o_.CurrentX = 250;
            o_.Print(QStringLiteral("Er zijn geen openstaande posten gevonden."), true);
            o_.setFontItalic(false);
        }
        p_.NewLine();
        p_.NewLine();
        op(250, QStringLiteral("Totaal-generaal:"));
        // The total is the balance from kop, not a sum of the printed rows, so items left out of
        // the list do not change it.
        const QString totaal = FormatBedrag(s_, kop_.saldo);
        op(1850 + p_.GetRightAlignOffset(totaal, QStringLiteral("fakt. datum"), false), totaal);
    }

private:
    void op(int x, const QString& t)
    {
        // Only the horizontal position is set, so links and rechts can share a line until NewLine
        // is called.
        o_.CurrentX = x;
        o_.Print(t, false);
    }
    // A value of the right-hand column: bold, ending where "Saldo" (bold) would end.
    void rechts(const QString& label, const QString& waarde, const QString& uitlijnen)
    {
        op(5250, label);
        op(5950, QStringLiteral(":"));
        o_.setFontBold(true);
        // The offset is measured on uitlijnen, not on waarde: the coverage passes "80" to align
        // and "80 %" to print, so its digits line up with the amounts and the percent sign sticks
        // out to the right.
        op(6650 + p_.GetRightAlignOffset(uitlijnen, QStringLiteral("Saldo"), true), waarde);
        o_.setFontBold(false);
    }
    void links(const QString& label, const QString& waarde)
    {
        op(250, label);
        op(1950, QStringLiteral(":"));
        op(2200, waarde);
    }

    void kopblok()
    {
        const Rapportkop titel{.titel = kop_.actueel ? QStringLiteral("Openstaande posten")
                                                     : QStringLiteral("Openstaande posten - historisch")};
        titel.titelblok(p_);
        p_.NewLine();

        links(QStringLiteral("Relnr."), kop_.relnr);
        rechts(QStringLiteral("Saldo"), kop_.saldo, kop_.saldo.trimmed());
        p_.NewLine();
        rechts(QStringLiteral("Limiet"), kop_.limiet, kop_.limiet.trimmed());
        p_.NewLine();
        links(QStringLiteral("Naam"), kop_.naam);
        p_.NewLine();
        links(QStringLiteral("Kontaktpersoon"), kop_.kontakt);
        const QString dekking = FormatPercentage(s_, kop_.saldo, kop_.limiet);
        rechts(QStringLiteral("Dekking"), dekking + QStringLiteral(" %"), dekking);
        p_.NewLine();
        links(QStringLiteral("Adres"), kop_.adres);
        p_.NewLine();
        links(QStringLiteral("Woonplaats"), kop_.woonplaats);
        p_.NewLine();
        links(QStringLiteral("Telnr."), kop_.telnr);
        p_.NewLine();
        links(QStringLiteral("Faxnr."), kop_.faxnr);
        p_.NewLine();

        p_.NewLine(0.5);
        p_.DrawHorizontalLine();
        p_.NewLine(0.5);
        PostKolommen.koppen(p_);
        p_.NewLine();
        p_.NewLine();
    }

    // Nothing is owned here: the Run is a temporary inside Afdrukken, so the list and kop outlive
    // it.
    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const RapportLijstModel& lijst_;
    const OpenstaandePostenKop& kop_;
};

} // namespace

QStringList OpenstaandePostenRapport::layouts() const
{
    return {kop.actueel ? QStringLiteral("Overzicht openstaande posten")
                        : QStringLiteral("Overzicht openstaande posten - historisch")};
}

void OpenstaandePostenRapport::Afdrukken(PrintService& p, int, int, bool)
{
    Run(s_, p, lijst_, kop).teken();
}

} // namespace tv::relations
