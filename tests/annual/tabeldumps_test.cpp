// The annual report's tables written out line by line and held against golden files in
// tests/fixtures/annual/: the routing of every rubric code, the steps of the screen totals,
// the field grid of every screen and every workbook cell map, of both kinds. Each file was read
// once by hand against the report's own tables; a figure that lands in the wrong box, a step
// that adds the wrong range or a cell that moves changes a line of one of them. Beside them the
// properties the tables must keep whatever their figures: every routed code once, every field
// a total step reads written before it, every workbook cell written once.
//
// After a deliberate change of a table: TV_UPDATE_GOLDEN=1 writes the files anew; read every
// changed line against the report's tables before committing it.
#include "annual/Soortregels.h"
#include "annual/Werkmapkaart.h"
#include "support/OoxmlLezer.h"
#include "support/PaginaDump.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <map>
#include <set>

namespace tv::test {
namespace {

using annual::Soort;
using annual::Soortregels;
using annual::Totaalstap;

const QString Map = QStringLiteral("annual");

QString Kind(Soort s) { return s == Soort::Gemeente ? QStringLiteral("gemeente") : QStringLiteral("diaconie"); }

QString JaNee(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// Every field of a step's range or list, in the order it reads them.
std::vector<int> Leest(const Totaalstap& s)
{
    using B = Totaalstap::Bewerking;
    switch (s.bewerking) {
    case B::Verschil: return {s.a, s.b};
    case B::Som:
    case B::Optellen: {
        std::vector<int> v;
        for (int n = s.a; n <= s.b; ++n)
            v.push_back(n);
        return v;
    }
    case B::HakenSom: return s.velden;
    case B::Nul: return {};
    }
    return {};
}

// One line per routed code in the tables' order, the columns of the routing's arguments.
QString RouteringDump(const Soortregels& r)
{
    QString t = QStringLiteral("# Code | OpeningField | ClosingField | NewGroup | WithBudget | BudgetField | "
                               "PrevYearField | MutationField1 | MutationField2 | ExtraField\n");
    for (const QString& code : r.routeringcodes()) {
        const annual::Routering* x = r.routering(code);
        if (!x) {
            t += code + QStringLiteral(" | (listed, not routed)\n");
            continue;
        }
        t += QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10\n")
                 .arg(code)
                 .arg(x->OpeningField)
                 .arg(x->ClosingField)
                 .arg(JaNee(x->NewGroup), JaNee(x->WithBudget))
                 .arg(x->BudgetField)
                 .arg(x->PrevYearField)
                 .arg(x->MutationField1)
                 .arg(x->MutationField2)
                 .arg(x->ExtraField);
    }
    return t;
}

// One line per step in the order they run.
QString TotaalDump(const Soortregels& r)
{
    using B = Totaalstap::Bewerking;
    QString t = QStringLiteral("# Step | operation | fields | target\n");
    int n = 0;
    for (const Totaalstap& s : r.totaalstappen) {
        QString regel = QString::number(++n) + QStringLiteral(" | ");
        switch (s.bewerking) {
        case B::Verschil: regel += QStringLiteral("difference | %1 - %2 | %3").arg(s.a).arg(s.b).arg(s.doel); break;
        case B::Som: regel += QStringLiteral("sum | %1 to %2 | %3").arg(s.a).arg(s.b).arg(s.doel); break;
        case B::Optellen: regel += QStringLiteral("add to running total | %1 to %2 | %3").arg(s.a).arg(s.b).arg(s.doel); break;
        case B::HakenSom: {
            QStringList v;
            for (int f : s.velden)
                v << QString::number(f);
            regel += QStringLiteral("sum, negative in <> | %1 | %2").arg(v.join(u' ')).arg(s.doel);
            break;
        }
        case B::Nul: regel += QStringLiteral("running total to 0 | | "); break;
        }
        t += regel + u'\n';
    }
    return t;
}

QString Kolomnaam(annual::Kolomkop k) { return annual::Kolomkoptekst(k, QStringLiteral("Y")); }

QString Celtekst(const annual::Cel& c)
{
    if (c.veld == 0)
        return QStringLiteral("-");
    QString v;
    switch (c.vulling) {
    case annual::Vulling::Rubriek: v = QStringLiteral("rubric"); break;
    case annual::Vulling::Saldo: v = QStringLiteral("balance"); break;
    case annual::Vulling::Totaal: v = QStringLiteral("total"); break;
    case annual::Vulling::Invoer: v = QStringLiteral("typed"); break;
    case annual::Vulling::Niets: v = QStringLiteral("zero"); break;
    }
    return QString::number(c.veld) + u' ' + v + (c.invoer ? QStringLiteral(" takes typing") : QString());
}

// Per screen its sections, per section its column captions and its rows: caption, the field of
// each column and how it is filled, the drill-down button and what it opens.
QString VeldrasterDump(const Soortregels& r)
{
    QString t = QStringLiteral("# Screen, section, columns; then per row: caption | field of each column | marks\n");
    for (const annual::AlgemeenVeld& a : r.algemeen)
        t += QStringLiteral("general | %1 | \"%2\" | %3 | max %4%5%6%7\n")
                 .arg(a.veld)
                 .arg(a.label, a.veldsoort.isEmpty() ? QStringLiteral("any") : a.veldsoort)
                 .arg(a.maxLengte)
                 .arg(a.verborgen ? QStringLiteral(" hidden") : QString(), a.vergrendeld ? QStringLiteral(" locked") : QString(),
                      a.breed ? QStringLiteral(" wide") : QString());
    for (const annual::Scherm& s : r.schermen) {
        t += QStringLiteral("== screen %1 %2 \"%3\" title \"%4\"\n").arg(s.nummer).arg(s.sleutel, s.menuTekst, s.titel);
        for (const annual::Sectie& sec : s.secties) {
            QStringList k;
            for (annual::Kolomkop c : sec.kolommen)
                k << Kolomnaam(c);
            t += QStringLiteral("-- section \"%1\" | %2%3\n")
                     .arg(sec.kop, k.join(QStringLiteral(" | ")),
                          sec.kolomkoppen ? QString() : QStringLiteral(" | captions not shown"));
            for (const annual::Rij& rij : sec.rijen) {
                QStringList c;
                for (const annual::Cel& cel : rij.cellen)
                    c << Celtekst(cel);
                QString merk;
                if (rij.knop >= 0)
                    merk += QStringLiteral(" button %1 opens \"%2\"").arg(rij.knop).arg(r.knopCode(rij.knop));
                if (rij.totaal)
                    merk += QStringLiteral(" total");
                if (rij.verborgen)
                    merk += QStringLiteral(" hidden");
                t += QStringLiteral("\"%1\" | %2 |%3\n").arg(rij.kop, c.join(QStringLiteral(" | ")), merk);
            }
        }
    }
    return t;
}

QString Bron(annual::Celbron b)
{
    using C = annual::Celbron;
    switch (b) {
    case C::Bedragtekst: return QStringLiteral("amount text of box");
    case C::Veldtekst: return QStringLiteral("text of box");
    case C::Bedrag: return QStringLiteral("amount of box");
    case C::MinBedrag: return QStringLiteral("amount negated of box");
    case C::Naam: return QStringLiteral("name");
    case C::Woonplaats: return QStringLiteral("place");
    case C::Begroting: return QStringLiteral("budget of rubric");
    case C::Rekening: return QStringLiteral("figure of rubric");
    case C::VorigJaar: return QStringLiteral("last year's figure of rubric");
    }
    return {};
}

QString Modus(annual::Exportmodus m)
{
    switch (m) {
    case annual::Exportmodus::Beide: return QStringLiteral("both");
    case annual::Exportmodus::Totaal: return QStringLiteral("total");
    case annual::Exportmodus::Detail: return QStringLiteral("detail");
    }
    return {};
}

QString Kolomletter(int kolom) { return Celnaam(1, kolom).chopped(1); }

// What an account row of a block writes besides its description in B: the church's by the
// rubric's family, the deacons' both columns.
QString Detailregel(Soort soort, const annual::Detailblok& b)
{
    QStringList k;
    for (int kolom : annual::DetailKolommen(soort, b.rubriek, b.kolomBegin, b.kolomTwee))
        k << (kolom ? Kolomletter(kolom) : QStringLiteral("-"));
    if (soort == Soort::Diaconie)
        return k.join(u' ');
    using D = annual::Detailvorm;
    QString vorm;
    switch (annual::DetailvormVan(b.rubriek)) {
    case D::Wijziging: vorm = QStringLiteral("opening; a decrease, an increase"); break;
    case D::WijzigingG:
    case D::WijzigingH:
    case D::WijzigingTwee: vorm = QStringLiteral("opening; the change"); break;
    case D::EindTwee: vorm = QStringLiteral("opening; closing"); break;
    case D::Begin: vorm = QStringLiteral("opening"); break;
    case D::SlotBegin: vorm = QStringLiteral("closing; opening"); break;
    case D::Geen: vorm = QStringLiteral("description only"); break;
    }
    return k.join(u' ') + QStringLiteral(" (") + vorm + u')';
}

// Per sheet every cell and block in the order of writing.
QString WerkmapDump(Soort soort)
{
    QString t = QStringLiteral("# Sheet; then per cell: cell | source | box or rubric | export | below zero into\n"
                               "# and per block of account rows: rows from | rubric | KolomBegin KolomTwee | room | export |\n"
                               "# the columns each account row writes besides B\n");
    for (const annual::Bladkaart& k : annual::Werkmapkaarten(soort)) {
        t += QStringLiteral("== sheet %1 \"%2\"\n").arg(k.blad).arg(annual::Bladnaam(soort, k.blad));
        for (const annual::Kaartstap& stap : k.stappen) {
            if (const auto* c = std::get_if<annual::Kaartcel>(&stap)) {
                QString waar = c->veld ? QString::number(c->veld) : QString();
                if (!c->rubriek.isEmpty())
                    waar += (waar.isEmpty() ? QString() : QStringLiteral(" ")) + c->rubriek;
                t += QStringLiteral("%1 | %2 | %3 | %4 | %5\n")
                         .arg(Celnaam(c->rij, c->kolom), Bron(c->bron), waar, Modus(c->modus),
                              c->kolomNegatief ? Kolomletter(c->kolomNegatief) : QString());
            } else {
                const auto& b = std::get<annual::Detailblok>(stap);
                t += QStringLiteral("rows from %1 | %2 | %3 %4 | room %5 | %6 | account rows write %7\n")
                         .arg(b.rij)
                         .arg(b.rubriek, b.kolomBegin ? Kolomletter(b.kolomBegin) : QStringLiteral("-"),
                              b.kolomTwee ? Kolomletter(b.kolomTwee) : QStringLiteral("-"))
                         .arg(b.ruimte)
                         .arg(Modus(b.modus), Detailregel(soort, b));
            }
        }
    }
    return t;
}

// The comment lines ("## ...") at the head of a golden file: they stay when the file is
// written anew, and the dump is compared after them.
QString Kop(const QString& naam)
{
    QFile f(QStringLiteral(TV_FIXTURES_DIR "/annual/") + naam + QStringLiteral(".txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString kop;
    for (const QString& regel : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (!regel.startsWith(QStringLiteral("## ")))
            break;
        kop += regel + u'\n';
    }
    return kop;
}

::testing::AssertionResult AlsGolden(const QString& dump, const QString& naam)
{
    return KomtOvereenMetGolden(Kop(naam) + dump, naam, Map);
}

const Soort Soorten[] = {Soort::Gemeente, Soort::Diaconie};

TEST(AnnualTables, TheRoutingOfEveryRubricCodeIsAsItsGoldenFileReads)
{
    for (Soort s : Soorten)
        EXPECT_TRUE(AlsGolden(RouteringDump(Soortregels::Voor(s)), QStringLiteral("routering_") + Kind(s)));
}

TEST(AnnualTables, TheStepsOfTheScreenTotalsAreAsTheirGoldenFileReads)
{
    for (Soort s : Soorten)
        EXPECT_TRUE(AlsGolden(TotaalDump(Soortregels::Voor(s)), QStringLiteral("totaalstappen_") + Kind(s)));
}

TEST(AnnualTables, TheFieldGridOfEveryScreenIsAsItsGoldenFileReads)
{
    for (Soort s : Soorten)
        EXPECT_TRUE(AlsGolden(VeldrasterDump(Soortregels::Voor(s)), QStringLiteral("veldraster_") + Kind(s)));
}

TEST(AnnualTables, EveryWorkbookCellMapIsAsItsGoldenFileReads)
{
    for (Soort s : Soorten)
        EXPECT_TRUE(AlsGolden(WerkmapDump(s), QStringLiteral("werkmapkaart_") + Kind(s)));
}

TEST(AnnualTables, EveryRoutedCodeStandsInExactlyOneRowOfTheTables)
{
    for (Soort s : Soorten) {
        const Soortregels& r = Soortregels::Voor(s);
        std::map<QString, int> keer;
        for (const QString& code : r.routeringcodes())
            ++keer[code];
        for (const auto& [code, n] : keer)
            EXPECT_EQ(n, 1) << Kind(s).toStdString() << " " << code.toStdString();
        // Every code the routing knows comes from a row of the tables, extra columns included.
        for (auto it = r.routeringen().begin(); it != r.routeringen().end(); ++it)
            EXPECT_EQ(keer.count(it.key()), 1u) << Kind(s).toStdString() << " routes " << it.key().toStdString()
                                                << " without a row of its own";
        EXPECT_EQ(std::size_t(r.routeringen().size()), keer.size()) << Kind(s).toStdString();
    }
}

TEST(AnnualTables, EveryFieldATotalStepReadsIsWrittenByTheRoutingOrAnEarlierStep)
{
    for (Soort s : Soorten) {
        const Soortregels& r = Soortregels::Voor(s);
        // Written before the totals: the routing's fields, the boxes typed or filled by the
        // balance of single accounts, and those the zero pass only sets to "0". A range may
        // pass over numbers the kind's form lacks (the deacons' buildings 20 and 21): they
        // read as nothing.
        std::set<int> geschreven;
        for (auto it = r.routeringen().begin(); it != r.routeringen().end(); ++it) {
            const annual::Routering& x = it.value();
            for (int v : {x.OpeningField, x.ClosingField, x.BudgetField, x.PrevYearField, x.MutationField1,
                          x.MutationField2, x.ExtraField})
                if (v)
                    geschreven.insert(v);
        }
        std::set<int> totaalvelden;
        for (const annual::Scherm& sch : r.schermen)
            for (const annual::Sectie& sec : sch.secties)
                for (const annual::Rij& rij : sec.rijen)
                    for (const annual::Cel& c : rij.cellen)
                        if (c.veld) {
                            if (c.vulling == annual::Vulling::Totaal)
                                totaalvelden.insert(c.veld);
                            else if (c.vulling != annual::Vulling::Rubriek)
                                geschreven.insert(c.veld);
                        }
        int n = 0;
        for (const Totaalstap& stap : r.totaalstappen) {
            ++n;
            for (int v : Leest(stap))
                EXPECT_TRUE(geschreven.count(v) || !r.bestaat(v))
                    << Kind(s).toStdString() << " step " << n << " reads field " << v
                    << ", which neither the routing nor an earlier step writes";
            if (stap.doel)
                geschreven.insert(stap.doel);
        }
        // And every total box of the screens is the target of a step.
        for (int v : totaalvelden)
            EXPECT_TRUE(geschreven.count(v)) << Kind(s).toStdString() << " total box " << v << " has no step";
    }
}

TEST(AnnualTables, EveryWorkbookCellIsWrittenOnceInEachExport)
{
    for (Soort s : Soorten)
        for (annual::Exportmodus modus : {annual::Exportmodus::Totaal, annual::Exportmodus::Detail}) {
            if (s == Soort::Diaconie && modus == annual::Exportmodus::Detail)
                continue; // the deacons' export has one mode
            for (const annual::Bladkaart& k : annual::Werkmapkaarten(s)) {
                std::map<QString, int> keer;
                for (const annual::Kaartstap& stap : k.stappen) {
                    const auto* c = std::get_if<annual::Kaartcel>(&stap);
                    if (!c || (s == Soort::Gemeente && c->modus != annual::Exportmodus::Beide && c->modus != modus))
                        continue;
                    ++keer[Celnaam(c->rij, c->kolom)];
                    if (c->kolomNegatief)
                        ++keer[Celnaam(c->rij, c->kolomNegatief)];
                }
                for (const auto& [cel, n] : keer)
                    EXPECT_EQ(n, 1) << Kind(s).toStdString() << " sheet " << k.blad << " cell " << cel.toStdString()
                                    << " (" << (modus == annual::Exportmodus::Totaal ? "total" : "detail") << ")";
            }
        }
}

} // namespace
} // namespace tv::test
