#include "reports/GrootboekDetailsRapport.h"

#include "common/Bedrag.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "ledger/DagboekTabel.h"
#include "printing/PrintService.h"

#include <QtCore/QHash>
#include <cmath>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The columns of a row and their heads: x from the left indent, where the value stands
// (a value may be placed apart from its head), and the template whose right edge a
// right-aligned value ends on.
struct Kolom {
    int kopX;
    const char* kop;
    int waardeX;
    const char* rechtsOp; // nullptr: left-aligned at waardeX
};
constexpr std::array<Kolom, AantalGrootboekDetailKolommen> Kolommen{{
    {0, "Per.", 0, nullptr},
    {350, "Dagboek", 350, nullptr},
    {1475, "Kostenplaats", 1500, nullptr},
    {2500, "Boekstuk", 2500, nullptr},
    {3300, "Boekdatum", 3300, "XXXXXXXXX"},
    {4500, "Omschrijving", 4500, nullptr},
    {8000, "Debetbedrag", 8000, "Debetbedrag"},
    {9550, "Creditbedrag", 9550, "Creditbedrag"},
}};
const QString Bedragsjabloon = QStringLiteral("XXXXXXXXX");

// Rounds halves to the even number, as the progress figure is rounded.
int rondHalfEven(double v) { return int(std::nearbyint(v)); }

class Run {
public:
    Run(Session& s, PrintService& p, const common::RapportLijstModel& lijst, const DetailRekening& r,
        const SelectieSamenvatting& sel)
        : s_(s), p_(p), o_(p.PrintUitvoer()), lijst_(lijst), sel_(sel),
          rekening_(r.GrootboekReknr + Spatie + QStringLiteral(" - ") + r.Omschrijving.toUpper())
    {
        for (const ledger::DagboekRij& d : ledger::LeesDagboeken(s.database()))
            dagboeken_.insert(QString::number(d.DagboekKode), d.Omschrijving);
    }

    void teken(Currency& totaalDebet, Currency& totaalCredit)
    {
        const int m = p_.PrintMarge;
        totaalDebet = Currency();
        totaalCredit = Currency();
        p_.UpdatePercentage(0);
        kop();
        const int n = lijst_.aantal();
        for (int teller = 1; teller <= n; ++teller) {
            p_.UpdatePercentage(rondHalfEven(double(teller) / n * 100));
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
    void leegRegel() { o_.Print(QString(), true); }
    void streep(int x1, int x2)
    {
        int eind = p_.PrintMarge + x2;
        p_.DrawHorizontalLine(p_.PrintMarge + x1, eind);
    }

    void kopregel(const QString& bijschrift, const QString& waarde, bool vet = false)
    {
        op(0, bijschrift);
        op(1700, QStringLiteral(":"));
        o_.CurrentX = p_.PrintMarge + 1950;
        o_.setFontBold(vet);
        regel(waarde);
        o_.setFontBold(false);
    }

    // The page heading, the account head, a rule and the column heads.
    void kop()
    {
        p_.PrintPageHeader();
        o_.setFontBold(false);
        kopregel(QStringLiteral("Grootboekrekeningnr."), rekening_, true);
        kopregel(QStringLiteral("Kostenplaats-selectie"), sel_.kostenplaats);
        kopregel(QStringLiteral("Periode-selectie"), sel_.periode);
        kopregel(QStringLiteral("Dagboek-selectie"), sel_.dagboek);
        kopregel(QStringLiteral("Boekstuknr-selectie"), sel_.boekstuk);
        p_.NewLine();
        p_.DrawHorizontalLine();
        leegRegel();
        for (std::size_t k = 0; k < Kolommen.size(); ++k) {
            op(Kolommen[k].kopX, QString::fromUtf8(Kolommen[k].kop));
            if (k + 1 == Kolommen.size())
                regel(QString());
        }
        leegRegel();
        p_.DrawHorizontalLine();
        leegRegel();
    }

    // A new page when fewer than three lines are left.
    void test()
    {
        if (std::floor(o_.CurrentY) + 3 * o_.TextHeight() > p_.PaginaHoogte) {
            o_.NewPage();
            o_.CurrentX = p_.PrintLinks;
            o_.CurrentY = p_.PrintBoven;
            kop();
        }
    }

    void rechts(const Kolom& k, const QString& t)
    {
        o_.CurrentX = p_.PrintMarge + k.waardeX + p_.GetRightAlignOffset(t, QString::fromUtf8(k.rechtsOp), false);
        o_.Print(t, false);
    }

    void rij(int r, Currency& totaalDebet, Currency& totaalCredit)
    {
        const QString periode = lijst_.tekst(r, KolPeriode);
        if (!periode.isEmpty())
            op(Kolommen[KolPeriode].waardeX, PadLeftZeros(qint32(leadingNumber(periode)), 2));
        const QString dagboek = lijst_.tekst(r, KolDagboek);
        const auto d = dagboeken_.constFind(dagboek);
        op(Kolommen[KolDagboek].waardeX,
           dagboek + QStringLiteral("-") + (d == dagboeken_.constEnd() ? QStringLiteral("n/a") : d->left(9)));
        const QString kp = lijst_.tekst(r, KolKostenplaats);
        const qint32 kpNr = qint32(leadingNumber(kp));
        op(Kolommen[KolKostenplaats].waardeX, kpNr == 0 ? kp : PadLeftZeros(kpNr, 2));
        op(Kolommen[KolBoekstuk].waardeX, lijst_.tekst(r, KolBoekstuk));
        rechts(Kolommen[KolBoekdatum], lijst_.tekst(r, KolBoekdatum));
        op(Kolommen[KolOmschrijving].waardeX, lijst_.tekst(r, KolOmschrijving));
        auto bedrag = [&](int kolom, Currency& totaal) {
            const QString t = lijst_.tekst(r, kolom);
            if (t.trimmed().isEmpty())
                return;
            const QString tekst = FormatBedrag(s_, t);
            rechts(Kolommen[std::size_t(kolom)], tekst);
            totaal += LeesBedrag(s_, tekst).value_or(Currency());
        };
        bedrag(KolDebet, totaalDebet);
        bedrag(KolCredit, totaalCredit);
    }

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
        const QString debet = FormatBedrag(s_, totaalDebet);
        const QString credit = FormatBedrag(s_, totaalCredit);
        o_.CurrentX = m + 8000 + p_.GetRightAlignOffsetPlain(debet, QStringLiteral("Debetbedrag"), true);
        o_.Print(debet, false);
        o_.CurrentX = m + 9550 + p_.GetRightAlignOffsetPlain(credit, QStringLiteral("Creditbedrag"), true);
        regel(credit);
        o_.setFontBold(false);
        test();
        p_.NewLine(0.1);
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
};

} // namespace

void GrootboekDetailsRapport::Afdrukken(PrintService& p, int, int, bool)
{
    Run run(s_, p, lijst_, rekening, selectie);
    run.teken(TotaalDebet, TotaalCredit);
}

} // namespace tv::reports
