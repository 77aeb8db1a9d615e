/*
 * Prints the mutation list grouped by document, with a total under each document and a general
 * total at the end, and marks the printed mutations afterwards. Afdrukken makes a Run, whose teken
 * walks the list; regel prints a row and adds its amounts to the document sums and the general
 * sums, and a change of document number prints and clears the document sums. On a paper run the
 * rowids of the rows reached gather in teMarkeren_, which naVoltooideRun takes over and hands to
 * MarkeerAfgedrukt.
 */
#include "reports/JournaalpostenPrintenRapport.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Relaties.h"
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

// The values index the columns built in Kop and must keep their order. KRelatie and KFaktuur exist
// only in the wide layout, so cells for them may be printed only when breed_ is set.
enum Kolom { KPer, KDagboek, KBoekstuk, KDatum, KRekening, KOmschrijving, KDebet, KCredit, KRelatie, KFaktuur };

// These heads also serve as measures: the rules and the sums of the total lines end where the head
// text ends, so a longer head moves them too.
const QString Debetkop = QStringLiteral("Debetbedrag");
const QString Creditkop = QStringLiteral("Creditbedrag");
const QString NietInEvenwichtTekst = QStringLiteral(" - LET OP: niet in evenwicht!");

// The page frame under the standard page heading: the five selection lines, an empty line,
// a rule, the column headings and a rule. Layout 1 has the relation and invoice columns.
printing::Rapportkop Kop(const JournaalpostSelectieBlok& sel, bool breed)
{
    // The x values 8000 and 9500 of the amount columns return in regels and totaalRegel. Moving a
    // column here means changing them there.
    std::vector<printing::Kolom> kolommen{{.x = 0, .kop = QStringLiteral("Per.")},
                                          {.x = 350, .kop = QStringLiteral("Dagboek")},
                                          {.x = 2000, .kop = QStringLiteral("Boekstuk")},
                                          {.x = 2800, .kop = QStringLiteral("Boekdatum"), .uitlijning = Uitlijning::Rechts},
                                          {.x = 3750, .kop = QStringLiteral("Reknr.")},
                                          {.x = 4750, .kop = QStringLiteral("Omschrijving")},
                                          {.x = 8000, .kop = Debetkop, .uitlijning = Uitlijning::Rechts},
                                          {.x = 9500, .kop = Creditkop, .uitlijning = Uitlijning::Rechts}};
    if (breed) {
        kolommen.push_back({.x = 10800, .kop = QStringLiteral("Relnr")});
        kolommen.push_back({.x = 14800, .kop = QStringLiteral("Faktnr"), .uitlijning = Uitlijning::Rechts});
    }
    return printing::Rapportkop{
        .titel = sel.periode,
        .kolommen = printing::Kolommen(std::move(kolommen)),
        .opschrift = QStringLiteral("Periode-selectie"),
        .verder = {{QStringLiteral("Boekingsdatum-selectie"), sel.boekdatum},
                   {QStringLiteral("Dagboek-selectie"), sel.dagboek},
                   {QStringLiteral("Boekstuk-selectie"), sel.boekstuk},
                   {QStringLiteral("Grbnr.-selectie"), sel.grbnr}},
        .dubbelpuntX = 1700,
        .titelX = 2000,
        // The last selection line ends, then an empty line before the rule.
        .totLijn = {LegeRegel, LegeRegel},
        .naLijn = {1},
        .totTweedeLijn = {1},
        .naTweedeLijn = {1},
    };
}

// Holds the state of a single print: the document in hand, the sums and the names looked up.
// Nothing resets the general sums, so each print needs a new Run.
class Run {
public:
    Run(Session& s, PrintService& p, const RapportLijstModel& lijst, const JournaalpostSelectieBlok& sel, bool breed)
        : s_(s), p_(p), o_(p.PrintUitvoer()), lijst_(lijst), kop_(Kop(sel, breed)), breed_(breed)
    {
        // Read once into a table, so that printing a row needs no query for its journal.
        for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s.database()))
            dagboeken_.insert(d.DagboekKode, d.Omschrijving.left(15));
    }

    // Prints every row; `bereikt` hears the index of each row as it is reached.
    void teken(const std::function<void(int)>& bereikt)
    {
        o_.CurrentY = 0;
        kop_.bovenaan(p_);
        const int n = lijst_.aantal();
        p_.UpdatePercentage(0);
        // With an empty list the number stays empty, and the two total blocks below still print,
        // with zero sums.
        if (n > 0)
            huidig_ = lijst_.tekst(0, KolJpBoekstuk);
        for (int i = 1; i <= n; ++i) {
            if (bereikt)
                bereikt(i - 1);
            // Rounded to the nearest whole: row 2 of 3 gives 66.67 and so 67. The loop does not
            // run for an empty list, so n is never zero here.
            p_.UpdatePercentage(int(std::lround(double(i) / double(n) * 100)));
            bladTest();
            const QString stuk = lijst_.tekst(i - 1, KolJpBoekstuk);
            // The first row has no document before it to total.
            if (!begonnen_) {
                huidig_ = stuk;
            } else if (BoekstukWaarde(huidig_) != BoekstukWaarde(stuk)) {
                // Numbers are compared by value, not as text, so "12" and "12A" both count as 12
                // and share one total, labelled with the text of the first of them. The total must
                // come before huidig_ changes, because its label uses it.
                documentTotaal();
                huidig_ = stuk;
                p_.NewLine();
                // A row is never split over two pages.
                bladTest();
            }
            p_.DrawArcering(p_.PrintMarge, afronden(o_.CurrentY), o_.ScaleWidth() - p_.PrintMarge, i,
                            afronden(o_.TextHeight(QStringLiteral("X"))));
            regel(i - 1);
            begonnen_ = true;
            p_.NewLine();
        }
        p_.UpdatePercentage(100);
        // No change of number follows the last document, so its total is printed here.
        documentTotaal();
        generaalTotaal();
    }

private:
    // Called before a row and around the total blocks. A new page starts with the whole heading
    // again, so the columns stay readable.
    void bladTest()
    {
        if (p_.IsPageFull(5))
            kop_.nieuwBlad(p_);
    }

    void cel(Kolom k, const QString& t) { kop_.kolommen.cel(p_, std::size_t(k), t); }

    void regel(int r)
    {
        cel(KPer, lijst_.tekst(r, KolJpPeriode));
        const LijstRij& rij = lijst_.rij(r);
        // The journal is taken from the cell's number rather than its text, since the descriptions
        // are keyed by number.
        const int dagboek = int(rij.cellen[KolJpDagboek].alsGetal());
        cel(KDagboek, QString::number(dagboek) + u'-' + dagboeken_.value(dagboek, QStringLiteral("n/a")));
        cel(KBoekstuk, lijst_.tekst(r, KolJpBoekstuk));
        cel(KDatum, lijst_.tekst(r, KolJpBoekdatum));
        cel(KRekening, lijst_.tekst(r, KolJpRekening));
        cel(KOmschrijving, lijst_.tekst(r, KolJpOmschrijving));
        bedrag(KDebet, lijst_.tekst(r, KolJpDebet), boekstukDebet_, generaalDebet_);
        bedrag(KCredit, lijst_.tekst(r, KolJpCredit), boekstukCredit_, generaalCredit_);
        if (breed_) {
            const QString relnr = lijst_.tekst(r, KolJpRelatie);
            cel(KRelatie, relnr);
            if (!relnr.trimmed().isEmpty()) {
                const QString naam = bedrijfsnaam(relnr);
                if (!naam.isNull()) {
                    const double y = o_.CurrentY;
                    // The name starts after the room for a relation number: with PositiesRelnr at
                    // 6 that is the width of seven X's. A negative setting counts as 0 and leaves
                    // one.
                    o_.CurrentX = p_.PrintMarge + kop_.kolommen[KRelatie].x +
                                  o_.TextWidth(QString(qMax(0, s_.PositiesRelnr) + 1, u'X'));
                    o_.Print(naam, false);
                    // Puts the height back, so that the invoice number lands on the same line as
                    // the rest of the row.
                    o_.CurrentY = y;
                }
            }
            cel(KFaktuur, lijst_.tekst(r, KolJpFaktuur));
        }
    }

    // An amount cell: printed as the list shows it and added as printed (to the cent).
    void bedrag(Kolom k, const QString& tekst, Currency& stuk, Currency& generaal)
    {
        // A row has at most one side filled; the empty cell prints nothing and adds nothing.
        if (tekst.trimmed().isEmpty())
            return;
        const QString t = FormatBedrag(s_, tekst);
        cel(k, t);
        // Reading the printed text back makes the totals equal the sum of the figures on paper.
        // Text that cannot be read as an amount adds zero.
        const Currency c = LeesBedrag(s_, t).value_or(Currency());
        stuk += c;
        generaal += c;
    }

    // The company name of a relation, or a null text when there is none of that number.
    QString bedrijfsnaam(const QString& relnr)
    {
        // Misses are kept too, as null texts, so an unknown number is looked up once per print and
        // not on every row.
        auto it = relaties_.constFind(relnr);
        if (it != relaties_.constEnd())
            return *it;
        const auto relatie = tabellen::LeesRelatie(s_.database(), relnr);
        const QString naam = relatie ? relatie->bedrijfsnaam : QString();
        relaties_.insert(relnr, naam);
        return naam;
    }

    // Draws a rule under each amount column, from the given start to the right end of its head. A
    // start of 7800 lets the debit rule begin 200 before the column.
    void regels(int debetVan, int creditVan)
    {
        int tot = p_.PrintMarge + 8000 + afronden(o_.TextWidth(Debetkop));
        p_.DrawHorizontalLine(p_.PrintMarge + debetVan, tot);
        tot = p_.PrintMarge + 9500 + afronden(o_.TextWidth(Creditkop));
        p_.DrawHorizontalLine(p_.PrintMarge + creditVan, tot);
    }

    // The label and the two bold sums of a total line, the credit sum ending the line.
    void totaalRegel(const QString& label, Currency debet, Currency credit)
    {
        o_.setFontBold(true);
        o_.CurrentX = p_.PrintMarge;
        o_.Print(label, false);
        const QString d = FormatBedrag(s_, debet);
        o_.CurrentX = p_.PrintMarge + 8000 + p_.GetRightAlignOffsetPlain(d, Debetkop, true);
        o_.Print(d, false);
        const QString c = FormatBedrag(s_, credit);
        o_.CurrentX = p_.PrintMarge + 9500 + p_.GetRightAlignOffsetPlain(c, Creditkop, true);
        o_.Print(c, true);
        o_.setFontBold(false);
    }

    // Closes the document in hand: a rule, the sums, and a double rule made of two lines a tenth
    // of a line apart.
    void documentTotaal()
    {
        bladTest();
        p_.NewLine(0.5);
        regels(7800, 9300);
        p_.NewLine(0.5);
        // The sums hold the listed rows only. When the selection leaves out some mutations of a
        // document, for instance by account range, the warning can appear for a document that
        // balances as a whole.
        const bool nietInEvenwicht = !(boekstukDebet_ - boekstukCredit_).isZero();
        QString label = QStringLiteral("Totaaltelling journaalpost : ") + Spatie + huidig_;
        if (nietInEvenwicht)
            label += Spatie + Spatie + NietInEvenwichtTekst;
        totaalRegel(label, boekstukDebet_, boekstukCredit_);
        p_.NewLine(0.1);
        for (int k = 0; k < 2; ++k) {
            regels(7800, 9300);
            p_.NewLine(0.1);
        }
        bladTest();
        o_.setFontBold(false);
        // Only the document sums start again; the general sums run on to the end of the print.
        boekstukDebet_ = {};
        boekstukCredit_ = {};
    }

    // Its sums were built row by row in bedrag, next to the document sums, so it must come after
    // the last row.
    void generaalTotaal()
    {
        p_.NewLine();
        p_.NewLine(0.5);
        regels(7500, 9300);
        p_.NewLine(0.5);
        bladTest();
        const bool nietInEvenwicht = !(generaalDebet_ - generaalCredit_).isZero();
        const QString label = nietInEvenwicht ? QStringLiteral("Totaalgeneraal journaalposten ") + Spatie + Spatie +
                                                    NietInEvenwichtTekst
                                              : QStringLiteral("Totaalgeneraal journaalposten");
        totaalRegel(label, generaalDebet_, generaalCredit_);
        bladTest();
        p_.NewLine(0.1);
        for (int k = 0; k < 2; ++k) {
            regels(7500, 9200);
            p_.NewLine(0.1);
        }
        bladTest();
        o_.setFontBold(false);
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const RapportLijstModel& lijst_;
    // Built per run, because it carries the selection texts and the chosen layout.
    const printing::Rapportkop kop_;
    const bool breed_;
    QHash<int, QString> dagboeken_;
    QHash<QString, QString> relaties_;
    // The number as text, for the label of the total; comparisons go through BoekstukWaarde.
    QString huidig_;
    bool begonnen_ = false;
    Currency boekstukDebet_, boekstukCredit_, generaalDebet_, generaalCredit_;
};

} // namespace

QString MarkerenMisluktMelding()
{
    return QStringLiteral("De mutaties zijn afgedrukt, maar konden niet als afgedrukt worden gemarkeerd.") + CrLf +
           CrLf + QStringLiteral("Bij een volgende selectie van nieuwe mutaties worden ze opnieuw getoond.");
}

// Tests the rows of the list and not the rowids, so a list with nothing to mark can still be
// printed.
bool JournaalpostenPrintenRapport::voorafControle(Session& s, QWidget* parent)
{
    if (lijst_.aantal() > 0)
        return true;
    s.MsgBox(QStringLiteral("Er zijn geen gegevens aangetroffen om af te drukken."), ui::vbInformation, s.MeldingTitel,
             parent);
    return false;
}

void JournaalpostenPrintenRapport::Afdrukken(PrintService& p, int iMethod, int, bool blnPrintPreview)
{
    // An earlier run may have stopped before naVoltooideRun emptied this; its rowids must not be
    // marked with those of the new run.
    teMarkeren_.clear();
    Run run(s_, p, lijst_, selectie, iMethod == 1);
    // A paper run keeps the rowids of the rows it reached; they are marked only once the
    // document has ended without error.
    run.teken([&](int rij) {
        // List row and rowid belong together by index, so both must stay in the same order. A
        // preview gathers nothing, and a row without a rowid is passed over.
        if (!blnPrintPreview && std::size_t(rij) < rowids.size() && rowids[std::size_t(rij)] != 0)
            teMarkeren_.push_back(rowids[std::size_t(rij)]);
    });
}

void JournaalpostenPrintenRapport::naVoltooideRun(PrintService&)
{
    std::vector<std::int64_t> ids;
    // The swap empties the member before the database is touched, so a second call finds nothing
    // to mark, even after a failure.
    ids.swap(teMarkeren_);
    if (ids.empty())
        return;
    try {
        MarkeerAfgedrukt(s_, ids);
    } catch (const std::exception&) {
        // The pages are already printed by now, so a failed marking is reported to the user and
        // not thrown on.
        s_.MsgBox(MarkerenMisluktMelding(), ui::vbExclamation, s_.MeldingTitel, ouder);
    }
}

} // namespace tv::reports
