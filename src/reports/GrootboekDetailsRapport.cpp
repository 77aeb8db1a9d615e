/*
 * Prints the listed ledger mutations in columns, closes with a block of totals and hands the two
 * totals back to the report object. Afdrukken builds a Run, whose teken prints the heading, the
 * rows and the closing block in that order. The rows come from the list model as text, and rij
 * adds up the amounts as it prints them, so slot has its totals only after the last row. The
 * canvas cursor is shared by all steps, and test moves to a new page under the same heading when
 * room runs out.
 */
#include "reports/GrootboekDetailsRapport.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

#include <QtCore/QHash>
#include <cmath>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The columns of a row: the heads and where the values stand (the cost centre a little
// right of its head; the date right-aligned on a template, the amounts on their heads).
const Kolommen DetailKolommen{
    {.x = 0, .kop = QStringLiteral("Per.")},
    {.x = 350, .kop = QStringLiteral("Dagboek")},
    {.x = 1475, .kop = QStringLiteral("Kostenplaats"), .waardeX = 1500},
    {.x = 2500, .kop = QStringLiteral("Boekstuk")},
    {.x = 3300, .kop = QStringLiteral("Boekdatum"), .uitlijning = Uitlijning::Rechts,
     .sjabloon = QStringLiteral("XXXXXXXXX")},
    {.x = 4500, .kop = QStringLiteral("Omschrijving")},
    {.x = 8000, .kop = QStringLiteral("Debetbedrag"), .uitlijning = Uitlijning::Rechts},
    {.x = 9550, .kop = QStringLiteral("Creditbedrag"), .uitlijning = Uitlijning::Rechts},
};
const QString Bedragsjabloon = QStringLiteral("XXXXXXXXX");

// Rounds halves to the even number, as the progress figure is rounded.
int rondHalfEven(double v) { return int(std::nearbyint(v)); }

// Serves one print. The list model and the selection are held by reference, so they must outlive
// the run; the account text is built once and kept.
class Run {
public:
    Run(Session& s, PrintService& p, const common::RapportLijstModel& lijst, const DetailRekening& r,
        const SelectieSamenvatting& sel)
        : s_(s), p_(p), o_(p.PrintUitvoer()), lijst_(lijst), sel_(sel),
          rekening_(r.GrootboekReknr + Spatie + QStringLiteral(" - ") + r.Omschrijving.toUpper())
    {
        // Keyed by the code as text, because rij looks it up with the text of the list cell.
        for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s.database()))
            dagboeken_.insert(QString::number(d.DagboekKode), d.Omschrijving);
    }

    // The totals are cleared first, so printing again does not add to the previous figures. An
    // empty list skips the loop, and with it the division by n, and still prints the closing block
    // with zero totals.
    void teken(Currency& totaalDebet, Currency& totaalCredit)
    {
        const int m = p_.PrintMarge;
        totaalDebet = Currency();
        totaalCredit = Currency();
        p_.UpdatePercentage(0);
        kop();
        const int n = lijst_.aantal();
        for (int teller = 1; teller <= n; ++teller) {
            // teller starts at 1, so the last row reports 100: three rows give 33, 67 and 100.
            p_.UpdatePercentage(rondHalfEven(double(teller) / n * 100));
            // The page test precedes the shading, so the shading and the text of a row land on the
            // same page.
            test();
            p_.DrawArcering(m, afronden(o_.CurrentY), o_.ScaleWidth() - m, teller, afronden(o_.TextHeight()));
            o_.CurrentX = m;
            rij(teller - 1, totaalDebet, totaalCredit);
            p_.NewLine();
        }
        slot(totaalDebet, totaalCredit);
    }

private:
    // Prints at x from the indent without ending the line.
    void op(int x, const QString& t)
    {
        o_.CurrentX = p_.PrintMarge + x;
        o_.Print(t, false);
    }
    void regel(const QString& t) { o_.Print(t, true); }
    void streep(int x1, int x2)
    {
        int eind = p_.PrintMarge + x2;
        p_.DrawHorizontalLine(p_.PrintMarge + x1, eind);
    }

    // The page heading, the account head with the selection, a rule and the column heads.
    Rapportkop kopblok() const
    {
        Rapportkop k;
        k.opschrift = QStringLiteral("Grootboekrekeningnr.");
        k.titel = rekening_;
        k.titelVet = true;
        k.verder = {{QStringLiteral("Kostenplaats-selectie"), sel_.kostenplaats},
                    {QStringLiteral("Periode-selectie"), sel_.periode},
                    {QStringLiteral("Dagboek-selectie"), sel_.dagboek},
                    {QStringLiteral("Boekstuknr-selectie"), sel_.boekstuk}};
        k.kolommen = DetailKolommen;
        k.totLijn = {LegeRegel, 1};
        k.naLijn = {LegeRegel};
        k.koppenEindigenRegel = true;
        k.totTweedeLijn = {LegeRegel};
        k.naTweedeLijn = {LegeRegel};
        return k;
    }
    void kop() { kop_.bovenaan(p_); }

    // A new page when fewer than three lines are left.
    void test()
    {
        // With a page height of 1000 and lines of 100, a cursor at 700.9 is floored to 700 and
        // stays, while 701 starts a new page.
        if (std::floor(o_.CurrentY) + 3 * o_.TextHeight() > p_.PaginaHoogte)
            kop_.nieuwBlad(p_);
    }

    // Prints one list row and adds its amounts to the running totals. The Kol values index both
    // the list and DetailKolommen, so the two must keep the same column order.
    void rij(int r, Currency& totaalDebet, Currency& totaalCredit)
    {
        const QString periode = lijst_.tekst(r, KolPeriode);
        if (!periode.isEmpty())
            DetailKolommen.cel(p_, KolPeriode, PadLeftZeros(qint32(leadingNumber(periode)), 2));
        const QString dagboek = lijst_.tekst(r, KolDagboek);
        // Code 5 with the name Kas prints "5-Kas", and an unknown code 9 prints "9-n/a". Names are
        // cut to nine characters to fit before the next column.
        const auto d = dagboeken_.constFind(dagboek);
        DetailKolommen.cel(p_, KolDagboek,
                           dagboek + QStringLiteral("-") + (d == dagboeken_.constEnd() ? QStringLiteral("n/a") : d->left(9)));
        const QString kp = lijst_.tekst(r, KolKostenplaats);
        // The cell holds a number, a description or "n/a", depending on how the list was filled. A
        // result of 0 means no usable number, and the text is printed as it stands; 2 becomes
        // "02".
        const qint32 kpNr = qint32(leadingNumber(kp));
        DetailKolommen.cel(p_, KolKostenplaats, kpNr == 0 ? kp : PadLeftZeros(kpNr, 2));
        DetailKolommen.cel(p_, KolBoekstuk, lijst_.tekst(r, KolBoekstuk));
        DetailKolommen.cel(p_, KolBoekdatum, lijst_.tekst(r, KolBoekdatum));
        DetailKolommen.cel(p_, KolOmschrijving, lijst_.tekst(r, KolOmschrijving));
        // The total adds the amount read back from the printed text, so it agrees with the figures
        // on paper. A blank cell prints and adds nothing; a text that cannot be read back adds
        // zero.
        auto bedrag = [&](int kolom, Currency& totaal) {
            const QString t = lijst_.tekst(r, kolom);
            if (t.trimmed().isEmpty())
                return;
            const QString tekst = FormatBedrag(s_, t);
            DetailKolommen.cel(p_, std::size_t(kolom), tekst);
            totaal += LeesBedrag(s_, tekst).value_or(Currency());
        };
        bedrag(KolDebet, totaalDebet);
        bedrag(KolCredit, totaalCredit);
    }

    // Prints the column totals, then the two totals and the balance as separate lines. The page
    // test is repeated between the steps, so the block can continue on a new page.
    void slot(Currency totaalDebet, Currency totaalCredit)
    {
        const int m = p_.PrintMarge;
        auto tweeStrepen = [&] {
            streep(8000, 8960);
            streep(9550, 10510);
        };
        p_.NewLine(0.5);
        tweeStrepen();
        p_.NewLine(0.5);
        test();
        o_.setFontBold(true);
        op(0, QStringLiteral("Totaaltelling grootboekmutaties"));
        // Formatted once and used twice: under the columns and again in the separate lines below.
        const QString debet = FormatBedrag(s_, totaalDebet);
        const QString credit = FormatBedrag(s_, totaalCredit);
        o_.CurrentX = m + 8000 + p_.GetRightAlignOffsetPlain(debet, QStringLiteral("Debetbedrag"), true);
        o_.Print(debet, false);
        o_.CurrentX = m + 9550 + p_.GetRightAlignOffsetPlain(credit, QStringLiteral("Creditbedrag"), true);
        regel(credit);
        o_.setFontBold(false);
        test();
        p_.NewLine(0.1);
        // Two rules a tenth of a line apart form the double underline below the totals.
        for (int i = 0; i < 2; ++i) {
            tweeStrepen();
            p_.NewLine(0.1);
        }
        test();
        p_.NewLine();
        test();
        p_.NewLine();
        test();
        auto bedragregel = [&](const QString& bijschrift, const QString& bedrag, const QString& achter) {
            op(0, bijschrift);
            o_.CurrentX = m + 3300 + p_.GetRightAlignOffset(bedrag, Bedragsjabloon, false);
            regel(bedrag + achter);
        };
        bedragregel(QStringLiteral("Totaaltelling debetmutaties"), debet, {});
        test();
        bedragregel(QStringLiteral("Totaaltelling creditmutaties"), credit, {});
        test();
        // The balance is printed without sign and the label carries the side: 100 debit against
        // 150 credit prints 50 with "cr.". Zero keeps "dt.".
        Currency saldo = totaalDebet - totaalCredit;
        QString zijde = QStringLiteral("dt.");
        if (saldo < Currency()) {
            saldo = -saldo;
            zijde = QStringLiteral("cr.");
        }
        p_.NewLine(0.5);
        streep(3000, 4055);
        p_.NewLine(0.5);
        test();
        bedragregel(QStringLiteral("Saldo grootboekmutaties"), FormatBedrag(s_, saldo), Spatie + zijde);
        test();
        p_.NewLine(0.1);
        for (int i = 0; i < 2; ++i) {
            streep(3000, 4055);
            p_.NewLine(0.1);
        }
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const common::RapportLijstModel& lijst_;
    const SelectieSamenvatting& sel_;
    QHash<QString, QString> dagboeken_;
    QString rekening_;
    // Has to stay the last member: kopblok reads rekening_ and sel_, and members are initialised
    // in the order of declaration.
    Rapportkop kop_ = kopblok();
};

} // namespace

// The totals end up in the report's own TotaalDebet and TotaalCredit, where they remain after the
// print. The unnamed arguments have no influence on the output.
void GrootboekDetailsRapport::Afdrukken(PrintService& p, int, int, bool)
{
    Run run(s_, p, lijst_, rekening, selectie);
    run.teken(TotaalDebet, TotaalCredit);
}

} // namespace tv::reports
