// The sheet fillers of the PKN workbooks: every cell each kind and mode writes into the
// program's own template, found by comparing the result with the template cell by cell; the
// values of the notes, income, cost and cemetery sheets; the church's per-account rows and the
// room check before any workbook work; the deacons' notes sheets with a recording writer of
// their bank accounts and a recording cost filler.
#include "annual/JaarrapportFixture.h"

#include "annual/PknSjabloon.h"
#include "annual/Werkbladvullers.h"
#include "annual/Werkmapexport.h"
#include "annual/Werkmapkaart.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/workbook/XlsxSjabloon.h"
#include "support/LeesBestand.h"
#include "support/Mapinhoud.h"
#include "support/OoxmlLezer.h"
#include "support/OpnameExcel.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>
#include <set>

namespace tv::test {
namespace {

using annual::Exportstap;
using annual::Exportuitkomst;
using common::CrLf;
using workbook::Celwaarde;

using Celset = std::map<int, std::set<QString>>;

// The rows first to last of each range.
std::vector<int> Rijen(std::initializer_list<std::pair<int, int>> reeksen)
{
    // Both ends count: {21, 21} gives one row and {11, 15} gives five. Ranges come out in the
    // order given and overlaps are not merged, so a list that is compared in full must name each
    // row once.
    std::vector<int> r;
    for (auto [van, tot] : reeksen)
        for (int i = van; i <= tot; ++i)
            r.push_back(i);
    return r;
}

// Each column letter with each row into the sheet's set.
void Voeg(Celset& c, int blad, const char* kolommen, const std::vector<int>& rijen)
{
    // The string is read one character at a time, each being a whole column letter, so a column
    // such as AA can't be passed here. "CE" with rows 11 and 17 adds C11, C17, E11 and E17; a cell
    // added twice counts once.
    for (const char* k = kolommen; *k; ++k)
        for (int rij : rijen)
            c[blad].insert(QStringLiteral("%1%2").arg(QChar(*k)).arg(rij));
}

// The cells whose type, value or formula differ between the two workbooks, per sheet; a
// formula's value aside.
Celset Verschil(const OoxmlWerkmap& voor, const OoxmlWerkmap& na)
{
    Celset c;
    // A differing number of sheets is recorded as a failure but doesn't stop the comparison; the
    // loop's bound is the smaller of the two counts, so neither list is read past its end.
    EXPECT_EQ(voor.bladen.size(), na.bladen.size());
    for (std::size_t i = 0; i < std::min(voor.bladen.size(), na.bladen.size()); ++i) {
        // The positions of both workbooks are joined first. Walking one side alone would miss
        // either a cell that the export added or one that it dropped.
        std::set<std::pair<int, int>> plekken;
        for (const auto& [plek, cel] : voor.bladen[i].cellen)
            plekken.insert(plek);
        for (const auto& [plek, cel] : na.bladen[i].cellen)
            plekken.insert(plek);
        for (const auto& plek : plekken) {
            const OoxmlCel* a = voor.bladen[i].cel(plek.first, plek.second);
            const OoxmlCel* b = na.bladen[i].cel(plek.first, plek.second);
            // A position missing on one side is compared as an empty cell, so both pointers may be
            // null without special cases below.
            const OoxmlCel leeg;
            const OoxmlCel& x = a ? *a : leeg;
            const OoxmlCel& y = b ? *b : leeg;
            // A formula keeps its formula and takes the value it gives (checked by the
            // workbook figures' tests): only a changed formula counts here.
            if (!x.formule.isEmpty() && x.formule == y.formule)
                continue;
            // A number that turned into text with the same characters counts as a change. An empty
            // cell that took an empty text does not, since value and formula are equal and the
            // type is not looked at for an empty original. A cell overwritten with exactly what it
            // held stays unseen too. The key is i + 1 because the sheets are numbered from 1.
            if (x.waarde != y.waarde || x.formule != y.formule || (x.isTekst() != y.isTekst() && !x.isLeeg()))
                c[int(i) + 1].insert(Celnaam(plek.first, plek.second));
        }
    }
    return c;
}

// The general information's cells, the same on both forms.
void AlgemeneInfo(Celset& c)
{
    // The assignment replaces whatever the set of sheet 2 held, so this has to run before anything
    // else is added to that sheet. The next line adds D144 to D155 to the four cells.
    c[2] = {"C14", "C22", "D25", "D157"};
    Voeg(c, 2, "D", Rijen({{144, 155}}));
}

// The rows of the church's cost sheet, and those of them without column D.
const std::vector<int> LastenRijen = Rijen({{11, 15}, {18, 22}, {25, 29}, {32, 36}, {39, 43}, {46, 48}, {51, 53},
                                            {58, 62}, {65, 69}, {72, 74}, {77, 79}, {83, 91}, {96, 100}, {102, 106},
                                            {109, 113}, {117, 122}, {126, 129}, {134, 137}, {140, 143}, {146, 149},
                                            {152, 155}, {159, 169}, {173, 179}, {184, 185}, {189, 190}, {194, 195},
                                            {199, 199}, {203, 208}, {210, 219}});
// These sixteen are part of the 138 rows above, which leaves 122 rows with a D cell.
const std::set<int> LastenZonderD = {83, 84, 85, 86, 87, 88, 89, 90, 175, 176, 177, 178, 184, 185, 189, 190};

// Every cell the church's export in total mode writes (00.40's change below zero).
Celset GemeenteTotaal()
{
    Celset c;
    AlgemeneInfo(c);
    // Row 38 has its change in F instead of G because the test that uses this set makes that
    // change negative; with zero or a positive change the cell would be G38. Row 20 has no J cell
    // in either case.
    Voeg(c, 3, "E", {11, 20, 30, 38, 48, 56, 63, 70});
    Voeg(c, 3, "G", {11, 20, 30, 48, 56, 63, 70});
    Voeg(c, 3, "F", {38});
    Voeg(c, 3, "J", {11, 30, 38, 48, 56, 63, 70});
    Voeg(c, 4, "EG", {12, 16, 20, 24, 28, 32});
    c[5] = {"F10", "G10", "G25", "H25", "L25"};
    Voeg(c, 6, "DEH", {11, 27, 43});
    c[7] = {"D11", "C11"};
    Voeg(c, 8, "DC", {10, 29});
    Voeg(c, 9, "FE", {10, 21, 36, 46});
    c[10] = {"E9", "C24", "C28", "C30", "C32"};
    Voeg(c, 11, "CDEF", {11, 17, 23, 27});
    Voeg(c, 12, "CDEF", {11, 20});
    Voeg(c, 13, "GHL", {9, 24});
    c[14] = {"C9", "D9"};
    Voeg(c, 15, "CD", {9, 27, 33, 39, 45});
    // C and E take 28 rows and D only 17 of them. The difference is rows 11 to 17, 23 and 25 to
    // 27, where the export leaves column D as the template has it.
    Voeg(c, 17, "CE", Rijen({{11, 17}, {21, 21}, {23, 23}, {25, 28}, {32, 34}, {38, 45}, {49, 50}, {54, 55}}));
    Voeg(c, 17, "D", Rijen({{21, 21}, {28, 28}, {32, 34}, {38, 45}, {49, 50}, {54, 55}}));
    Voeg(c, 18, "CE", LastenRijen);
    // The cost rows minus those without D, so a row added to LastenRijen gets all three columns
    // unless it is also put in LastenZonderD.
    std::vector<int> metD;
    std::copy_if(LastenRijen.begin(), LastenRijen.end(), std::back_inserter(metD),
                 [](int r) { return !LastenZonderD.count(r); });
    Voeg(c, 18, "D", metD);
    Voeg(c, 23, "CD", {11, 14, 24, 25, 26, 27, 29, 30, 33});
    return c;
}

// The cells of the deacons' "Lasten" in the order of writing, as its golden cell map lists
// them (tests/fixtures/annual/werkmapkaart_diaconie.txt, read against the sheet's table).
QStringList LastenCellen()
{
    // The expected cells come from a stored text file and not from the export's own table, so a
    // mistake in that table can't confirm itself. A missing file gives an empty text, which the
    // expectation below reports.
    const QString dump = QString::fromUtf8(leesBestand(QStringLiteral(TV_FIXTURES_DIR "/annual/werkmapkaart_diaconie.txt")));
    EXPECT_FALSE(dump.isEmpty()) << "no golden cell map of the deacons' workbook";
    QStringList c;
    bool lasten = false;
    for (const QString& regel : dump.split(u'\n')) {
        // Each "== " heading switches the collecting on or off, so it ends by itself at the next
        // sheet. The space after 18 keeps a number that merely begins with 18 from matching.
        if (regel.startsWith(QStringLiteral("== ")))
            lasten = regel.startsWith(QStringLiteral("== sheet 18 "));
        else if (lasten && !regel.isEmpty() && !regel.startsWith(u'#'))
            c << regel.section(QStringLiteral(" | "), 0, 0);
    }
    return c;
}

// Every cell the deacons' export writes besides its bank accounts' rows.
Celset Diaconie()
{
    Celset c;
    AlgemeneInfo(c);
    // Unlike the church's set, no row moves between two columns by sign: the change goes to F
    // whatever its sign.
    Voeg(c, 3, "EFJ", {10, 16, 22, 29});
    Voeg(c, 4, "EF", {12, 17, 22, 24});
    c[5] = {"F10", "G10", "G26", "H26", "L26"};
    Voeg(c, 6, "DEH", {10, 26, 42});
    c[7] = {"D11", "C11"};
    Voeg(c, 8, "DC", {10, 29});
    // Row 21 is absent here because the bank accounts start there. A test adds B, F and E of as
    // many rows from 21 on as it has accounts.
    Voeg(c, 9, "FE", {10, 36, 46});
    c[10] = {"E9", "C24", "C28", "C30", "C32"};
    Voeg(c, 11, "CDEF", {12, 18, 24, 30});
    Voeg(c, 12, "CDEF", {12, 21});
    Voeg(c, 13, "GHL", {9, 24});
    c[14] = {"C9", "D9"};
    Voeg(c, 15, "CD", {10, 32, 37, 42});
    Voeg(c, 17, "CE", Rijen({{11, 14}, {18, 18}, {20, 20}, {22, 25}, {29, 31}, {35, 41}, {45, 48}, {50, 50}, {52, 57}}));
    Voeg(c, 17, "D", Rijen({{18, 18}, {25, 25}, {29, 31}, {35, 41}, {45, 48}, {50, 50}, {52, 57}}));
    for (const QString& cel : LastenCellen())
        c[18].insert(cel);
    return c;
}

// Two sets are compared as text so that a failure shows the cells of each sheet side by side.
// Sheets come in number order and cells in text order, so D144 stands before D25; both sides are
// sorted alike. A sheet with an empty set still gives a line, so indexing a sheet without adding a
// cell would make two otherwise equal sets differ.
QString Tekst(const Celset& c)
{
    QStringList l;
    for (const auto& [blad, cellen] : c) {
        QStringList k(cellen.begin(), cellen.end());
        l << QStringLiteral("%1: %2").arg(blad).arg(k.join(u' '));
    }
    return l.join(u'\n');
}

// A writer of the deacons' bank-account rows that notes each call with the writes before it.
struct Saldorijenopname {
    struct Aanroep {
        QString rubriek;
        int kolomBegin = 0, kolomEind = 0, startRij = 0;
        // The number of writes already recorded when the call came. Write i of the recording came
        // before the call exactly when i is smaller than this.
        std::size_t schrijvenVoor = 0;
    };
    std::vector<Aanroep> aanroepen;
    // Has to be set before the run for schrijvenVoor to mean anything; while it is null each call
    // notes 0.
    const OpnameExcel* excel = nullptr;

    annual::Diaconiedelen delen()
    {
        // The lambda keeps a pointer to this recorder, so the recorder must outlive the steps
        // built from these parts. It writes no cells, and the cost part after it shows tick 18
        // without writing either, so sheet 9 holds just the cells of the export's own steps.
        return {[this](annual::Bladvulling&, const QString& r, int b, int e, int rij) {
                    aanroepen.push_back({r, b, e, rij, excel ? excel->schrijven.size() : 0});
                },
                [](annual::Bladvulling& v) { v.ToonVinkje(18); }};
    }
};

class SheetFillers : public AnnualReportTest {
protected:
    SheetFillers()
    {
        // The table is emptied first so that the row below is the one the export data can find;
        // its name is expected back in C14 of sheet 2.
        s.database().execute(QStringLiteral("DELETE FROM UserGegevens"));
        s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, Naam, Woonplaats) "
                                            "VALUES ('2012', 'Protestantse Gemeente', 'Ede')"));
    }
    QString p(const QString& naam) const { return dir.filePath(naam); }

    // The run with the kind's own steps unless others are given; every tick in `vinkjes`.
    Exportuitkomst exporteer(JaarrapportWerkruimte& w, bool totaal, std::function<std::unique_ptr<workbook::ExcelApp>()> app,
                             std::vector<Exportstap> stappen = {}, const QString& bestand = {})
    {
        // Read anew for each run, so accounts or settings changed between two runs of one test are
        // taken into account. `totaal` chooses between totals and one row per account.
        const annual::Exportgegevens g = annual::LeesExportgegevens(s, s.database(), totaal);
        annual::Exportomgeving o;
        o.soort = w.soort();
        o.aantalRekeningen = 1;
        // Without a name the run uses the path where sjabloon() puts its template, and the tests
        // expect the result beside it as jaar-A.xlsx.
        o.GekozenBestand = bestand.isEmpty() ? p("jaar.xlsx") : bestand;
        o.stappen = stappen.empty() ? annual::Exportstappen(w.soort()) : std::move(stappen);
        o.maakApp = std::move(app);
        // No test here expects to be asked about replacing a file, so the question itself fails
        // the test and the answer is no. A test that leaves a jaar-A.xlsx behind must remove it
        // before a run that gets this far.
        o.vervangen = [](const QString& vraag) {
            ADD_FAILURE() << vraag.toStdString();
            return false;
        };
        o.voorcontrole = [&] { return annual::Ruimtecontrole(w, g); };
        // The ticks are shared by all runs of a test. Clearing them makes what a test reads
        // afterwards belong to its last run alone.
        vinkjes.fill(false);
        w.GegevensIngelezen = true; // as the form's import leaves it
        Exportuitkomst u = annual::ExportNaarExcel(o, w, g, vinkjes);
        // The busy mark has to be down again after a refusal or a failed write as well as after
        // success, and this checks it for each run of the fixture.
        EXPECT_FALSE(w.VerwerkingBezig);
        return u;
    }
    std::function<std::unique_ptr<workbook::ExcelApp>()> xlsx()
    {
        // A new workbook program is made at each call, with the decimal sign of the session, which
        // decides how a text such as 1234,56 becomes a number.
        return [this] { return std::make_unique<workbook::XlsxSjabloon>(s.MonDecimaalTeken); };
    }
    QString sjabloon(Soort soort)
    {
        // Has to be called before a run with xlsx(), which opens this very path. The recording
        // runs open no real file and can do without it.
        const QString pad = p("jaar.xlsx");
        EXPECT_TRUE(annual::SchrijfPknSjabloon(soort, pad));
        return pad;
    }
    // The boxes of the general page as the form's load, the user and the member count leave them.
    static void algemeen(JaarrapportWerkruimte& w)
    {
        // Each box gets its own number as text. Left empty, the boxes would write empty texts,
        // which Verschil does not count as a change, and the cells of sheet 2 would drop out of
        // the comparison.
        for (int n = 2; n <= 16; ++n)
            w.zetVeld(n, QString::number(n));
    }
    static std::map<QString, Celwaarde> blad(const OpnameExcel& e, int n) { return e.blad(n); }
    static QString waarde(const std::map<QString, Celwaarde>& b, const char* cel)
    {
        // Three outcomes stay apart: "<geen>" for a cell that was not written, an empty string for
        // one written with an empty text, and a leading # for one written as a number. So "#-1250"
        // and "-1250" are different results.
        auto it = b.find(QLatin1String(cel));
        if (it == b.end())
            return QStringLiteral("<geen>");
        return it->second.soort == Celwaarde::Soort::Getal ? QStringLiteral("#") + common::PlatteBedragTekst(it->second.getal, u'.')
                                                           : it->second.tekst;
    }

    // One filler on sheet `blad` of a recording workbook: the ticks it showed and the refusal
    // that ended it, if any.
    struct Vulling {
        // Ticks in the order they were shown. Those shown before a refusal stay in the list, so an
        // empty list with a refusal means the filler stopped before its tick.
        std::vector<int> getoond;
        std::optional<QString> fout;
    };
    Vulling vul(JaarrapportWerkruimte& w, OpnameExcel& excel, int blad, const std::function<void(annual::Bladvulling&)>& f)
    {
        // The filler is called directly, without the room check and the other steps, in total
        // mode.
        const annual::Exportgegevens g = annual::LeesExportgegevens(s, s.database(), true);
        auto wm = excel.Open(QStringLiteral("jaar.xlsx"));
        Vulling u;
        annual::Bladvulling v{.ExcelBlad = &wm->Sheets(blad), .w = w, .g = g, .ToonVinkje = [&](int n) { u.getoond.push_back(n); }};
        // Just a refusal by the workbook is turned into a result. Any other exception leaves the
        // helper and fails the test.
        try {
            f(v);
        } catch (const workbook::ExcelFout& e) {
            u.fout = e.omschrijving();
        }
        return u;
    }
    static QStringList cellen(const OpnameExcel& e, int blad)
    {
        // The cells in order of writing, with a cell written twice listed twice. The map that
        // blad() gives shows neither.
        QStringList l;
        for (const Celopname& c : e.schrijven)
            if (c.blad == blad)
                l << c.cel();
        return l;
    }

    QTemporaryDir dir;
    // Indexed by the tick's own number, hence a size of 20 for a highest tick of 19.
    std::array<bool, 20> vinkjes{};
};

TEST_F(SheetFillers, TheChurchTotalExportWritesExactlyItsCellsAndKeepsEveryOtherCellOfTheTemplate)
{
    // The order matters: the example accounts must be in the database before ingelezen() reads
    // them, and the boxes are overwritten after that, since the import fills the workspace.
    voorbeeld();
    auto w = ingelezen();
    algemeen(*w);
    w->zetVeld(28, QStringLiteral("-5.000")); // 00.40 decreased
    w->zetVeld(25, QStringLiteral("-5.000")); // 00.10 decreased: its change still goes to G
    // The chosen file stays as the template wrote it, because the export saves under the name with
    // -A. That is why the same path can serve as the "before" side below.
    const QString jaar = sjabloon(Soort::Gemeente);
    const Exportuitkomst u = exporteer(*w, true, xlsx());
    ASSERT_EQ(u.melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
    const OoxmlWerkmap voor(jaar), na(p("jaar-A.xlsx"));
    // Equality works in both directions: a cell written by mistake fails the test just as a
    // forgotten one does.
    EXPECT_EQ(Tekst(Verschil(voor, na)), Tekst(GemeenteTotaal()));

    // The template's formulas where the export leaves D alone are still there.
    auto formule = [](const OoxmlWerkmap& m, int blad, const char* cel) {
        // A missing cell gives an empty formula. The first expectation in the loop below demands
        // one that is not empty, so two missing cells can't pass as equal.
        const OoxmlCel* c = m.blad(blad).cel(QLatin1String(cel));
        return c ? c->formule : QString();
    };
    for (const char* cel : {"D11", "D17", "D23", "D25", "D27"}) {
        EXPECT_FALSE(formule(voor, 17, cel).isEmpty()) << cel;
        EXPECT_EQ(formule(na, 17, cel), formule(voor, 17, cel)) << cel;
    }
    EXPECT_FALSE(formule(na, 18, "D175").isEmpty());

    const OoxmlBlad& b3 = na.blad(3);
    // The boxes hold text with a thousands separator, "-5.000", and the file must hold the number
    // -5000, which the template's formulas can add up.
    EXPECT_TRUE(b3.aanwezigeCel("F38").isGetal());
    EXPECT_EQ(b3.aanwezigeCel("F38").waarde, QStringLiteral("-5000"));
    EXPECT_EQ(b3.aanwezigeCel("G11").waarde, QStringLiteral("-5000"));
    EXPECT_EQ(na.blad(2).aanwezigeCel("C14").waarde, QStringLiteral("Protestantse Gemeente"));
    for (int i = 2; i <= 19; ++i)
        EXPECT_TRUE(vinkjes[std::size_t(i)]) << i;
}

TEST_F(SheetFillers, TheChurchNotesTakeTheBoxesAsTheirMapsSay)
{
    voorbeeld();
    auto w = ingelezen();
    struct Geval {
        const char* mutatie0040;
        const char* f38;
        const char* g38;
    };
    // The change of 00.40 goes to F when it is below zero and to G otherwise, and the other column
    // is not written at all. Zero belongs to G: "0" gives G38 = 0 and no F38.
    for (const Geval& g : {Geval{"-5.000", "-5000", "<geen>"}, Geval{"7.500", "<geen>", "7500"}, Geval{"0", "<geen>", "0"}}) {
        SCOPED_TRACE(g.mutatie0040);
        w->zetVeld(28, QLatin1String(g.mutatie0040));
        w->zetVeld(52, QLatin1String(g.mutatie0040)); // 01.20 on sheet 4 splits the same way
        // 00.10 does not split: its negative change is expected in G11 in all three cases,
        // whatever the two boxes above hold.
        w->zetVeld(25, QStringLiteral("-5.000"));
        w->zetVeld(156, QStringLiteral("1.250"));
        w->zetVeld(161, QStringLiteral("0"));
        w->zetVeld(167, QStringLiteral("1.200"));
        w->zetVeld(169, QStringLiteral("900"));
        w->zetVeld(90, QString()); // an interest box emptied
        // A new recorder for each case, so that an F38 written in the first case can't be found in
        // the second.
        OpnameExcel excel;
        ASSERT_EQ(exporteer(*w, true, OpnameMaker(excel)).melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
        const auto b3 = blad(excel, 3), b4 = blad(excel, 4);
        EXPECT_EQ(waarde(b3, "F38"), QLatin1String(g.f38));
        EXPECT_EQ(waarde(b3, "G38"), QLatin1String(g.g38));
        EXPECT_EQ(waarde(b4, "F16"), QLatin1String(g.f38));
        EXPECT_EQ(waarde(b4, "G16"), QLatin1String(g.g38));
        EXPECT_EQ(waarde(b3, "G11"), QStringLiteral("-5000"));
        EXPECT_EQ(waarde(b3, "J20"), QStringLiteral("<geen>"));
        const auto b11 = blad(excel, 11);
        // The withdrawal of 1.250 is written as a number with its sign turned, -1250, while a
        // withdrawal of zero stays 0 on sheet 12. F11 is written with an empty text, which differs
        // from being left out.
        EXPECT_EQ(waarde(b11, "E11"), QStringLiteral("#-1250"));
        EXPECT_EQ(waarde(b11, "F11"), QString());
        EXPECT_EQ(waarde(blad(excel, 12), "E11"), QStringLiteral("#0"));
        EXPECT_EQ(waarde(blad(excel, 14), "C9"), QStringLiteral("1200"));
        EXPECT_EQ(waarde(blad(excel, 14), "D9"), QStringLiteral("900"));
        // The reserves' opening total on sheet 10.
        EXPECT_EQ(waarde(blad(excel, 10), "E9"), QString(w->veld(123)).remove(u'.'));
    }
}

TEST_F(SheetFillers, TheIncomeAndCostSheetsTakeEachRubricsTotals)
{
    // The amounts after the rubric are opening debit, opening credit, debit and credit. Income
    // counts credit as positive: 1000 credit on 81.10 gives D21 = 1000 and 300 debit on 81.90
    // gives D28 = -300. Costs count the other way: 250 debit on 40.11 gives 250 and 40 credit on
    // 40.12 gives -40.
    rekening("8110", "81.10", {}, {}, {}, euro(1000));
    rekening("8190", "81.90", {}, {}, euro(300), {});
    budget("8190", "2012", 1, euro(-50), true);
    budget("8110", "2012", 1, euro(2000), true);
    vorigJaarRekening("8110", "81.10", {}, euro(400));
    rekening("8210", "82.10", {}, {}, {}, euro(1234567));
    // 80.10 gets an amount on purpose, although D11 on the income sheet must stay unwritten. The
    // absence then comes from the sheet's table and not from a lack of figures.
    rekening("8010", "80.10", {}, {}, {}, euro(600));
    rekening("4011", "40.11", {}, {}, euro(250), {});
    rekening("4012", "40.12", {}, {}, {}, euro(40));
    rekening("4210", "42.10", {}, {}, euro(11), {});
    rekening("4299", "42.99", {}, {}, euro(100), {});
    rekening("4610", "46.10", {}, {}, euro(777), {});
    rekening("5860", "58.60", {}, {}, euro(60), {});
    rekening("5861", "58.61", {}, {}, euro(61), {});
    auto w = ingelezen();
    OpnameExcel excel;
    ASSERT_EQ(exporteer(*w, true, OpnameMaker(excel)).melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
    const auto baten = blad(excel, 17);
    const std::vector<std::pair<const char*, const char*>> batenCellen = {
        {"C21", "2000"},   {"D21", "1000"}, {"E21", "400"}, {"C28", "-50"}, {"D28", "-300"}, {"E28", "0"},
        {"D32", "1234567"}, {"C33", "0"},   {"D33", "0"},   {"E33", "0"},   {"E11", "0"},    {"D11", "<geen>"},
        {"D17", "<geen>"}, {"D23", "<geen>"}, {"D27", "<geen>"},
    };
    for (const auto& [cel, w] : batenCellen)
        EXPECT_EQ(waarde(baten, cel), QLatin1String(w)) << cel;
    // 28 rows with C and E and 17 rows with D, 73 cells in all, so a cell outside the list above
    // can't slip in unnoticed.
    EXPECT_EQ(baten.size(), 28u * 2 + 17);

    const auto lasten = blad(excel, 18);
    const std::vector<std::pair<const char*, const char*>> lastenCellen = {
        {"D11", "250"},  {"D12", "-40"},      {"D83", "<geen>"}, {"E83", "0"},        {"D91", "100"},
        {"D208", "60"},  {"D210", "61"},      {"C209", "<geen>"}, {"D219", "0"},       {"D220", "<geen>"},
    };
    for (const auto& [cel, w] : lastenCellen)
        EXPECT_EQ(waarde(lasten, cel), QLatin1String(w)) << cel;
    std::set<int> rijen;
    for (const auto& [cel, w] : lasten) {
        rijen.insert(Celpositie(cel).first);
        EXPECT_NE(w.tekst, QStringLiteral("777")) << cel.toStdString(); // 46.10 has no row
    }
    // Comparing the sets catches both a missing row and an extra one. The count below it fixes the
    // size of the table itself, so a change to LastenRijen has to be made on purpose.
    EXPECT_EQ(rijen, std::set<int>(LastenRijen.begin(), LastenRijen.end()));
    EXPECT_EQ(rijen.size(), 138u);
}

TEST_F(SheetFillers, TheCemeteryTakesItsEighteenBoxesAsTheyStand)
{
    rekening("4010", "40.10", {}, {}, euro(250), {});
    auto w = ingelezen();
    // The order in which they are written: C and D together for rows 11 and 14, then the whole of
    // C from row 24 on, then the whole of D.
    const char* cellen[] = {"C11", "D11", "C14", "D14", "C24", "C25", "C26", "C27", "C29",
                            "C30", "C33", "D24", "D25", "D26", "D27", "D29", "D30", "D33"};
    {
        OpnameExcel excel;
        // Run in detail mode here and in total mode further down, since this sheet gets its
        // eighteen boxes in both.
        ASSERT_EQ(exporteer(*w, false, OpnameMaker(excel)).melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
        std::vector<QString> volgorde;
        for (const Celopname& c : excel.schrijven)
            if (c.blad == 23) {
                volgorde.push_back(c.cel());
                EXPECT_EQ(c.waarde, Celwaarde::Tekst("0")) << c.cel().toStdString();
            }
        EXPECT_EQ(volgorde, std::vector<QString>(std::begin(cellen), std::end(cellen)));
        EXPECT_TRUE(vinkjes[19]);
        // Its last cell refused: tick 19 stays hidden and nothing is saved.
        OpnameExcel geweigerd;
        // The recorder refuses the write with this number, counted from 1 over the whole run. The
        // total of the complete run is therefore its last write, which is D33 on sheet 23.
        geweigerd.weigerSchrijven = int(excel.schrijven.size());
        EXPECT_EQ(exporteer(*w, false, OpnameMaker(geweigerd)).melding, annual::NietGeexporteerdTekst());
        EXPECT_FALSE(vinkjes[19]);
        EXPECT_TRUE(vinkjes[18]);
        EXPECT_TRUE(geweigerd.opgeslagen.isEmpty());
    }
    // Three kinds of text: one with a thousands dot, one with a decimal comma and an empty one. In
    // the file the first becomes the number 12345 in C11 and the second 1234.56 in C24; the empty
    // one is written to D24 as an empty text.
    w->zetVeld(239, QStringLiteral("12.345"));
    w->zetVeld(311, QStringLiteral("1234,56"));
    w->zetVeld(323, QString());
    {
        OpnameExcel excel;
        exporteer(*w, true, OpnameMaker(excel));
        EXPECT_EQ(waarde(blad(excel, 23), "D24"), QString());
    }
    const QString jaar = sjabloon(Soort::Gemeente);
    ASSERT_EQ(exporteer(*w, true, xlsx()).melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
    const OoxmlWerkmap uit(p("jaar-A.xlsx"));
    const OoxmlBlad& b = uit.blad(23);
    EXPECT_TRUE(b.aanwezigeCel("C11").isGetal());
    EXPECT_EQ(b.aanwezigeCel("C11").getal(), 12345.0);
    EXPECT_EQ(b.aanwezigeCel("C24").getal(), 1234.56);
}

// The church's accounts of 00.10 through its accumulator: what a row shows of each.
TEST_F(SheetFillers, TheChurchsAccountRowsListEveryAccountWithAmountsInItsRubricsColumns)
{
    // 0010 falls by 200, which shows in F as -200, while 0011 rises by 200, which shows in G. 0012
    // opens with 500 credit and shows 500 in E without a sign, and has no change cell because
    // nothing moved.
    rekening("0010", "00.10", euro(1000), {}, {}, euro(200), QStringLiteral("Kerk"));
    rekening("0011", "00.10", euro(800), {}, euro(200), {}, QStringLiteral("Toren"));
    rekening("0012", "00.10", {}, euro(500), {}, {}, QStringLiteral("Pastorie"));
    // Opening nothing and moving 100 both ways comes to nothing, so 0013 gets no row. 0014 has the
    // same amounts but also a budget, and that alone earns it row 14 with an opening of 0.
    rekening("0013", "00.10", {}, {}, euro(100), euro(100), QStringLiteral("Nul"));
    rekening("0014", "00.10", {}, {}, euro(100), euro(100), QStringLiteral("Begroot"));
    // A workspace without the usual import, so that the test can feed the lines to the accumulator
    // itself. The lines are read first because the loop below runs over them.
    auto w = werkruimte();
    w->LeesImportRegels(s.database());
    QHash<QString, annual::Jaarbudget> budget;
    budget.insert(QStringLiteral("0014"), {euro(300), {}, euro(300), {}});
    w->ZetBudgetten(budget);
    // The five lines, the last with the budget its rubric would take.
    bool nieuw = true;
    for (std::size_t i = 0; i < w->ImportRegels.size(); ++i)
        w->AddRubriekRegel(i, 17, 33, QStringLiteral("00.10"), nieuw, i == 4, 0, 0, 0, 0);
    const annual::Exportgegevens g = annual::LeesExportgegevens(s, s.database(), false);
    OpnameExcel excel;
    auto werkmap = excel.Open({});
    annual::Bladvulling v{&werkmap->Sheets(3), *w, g, {}};
    annual::ExportDetailRegels(v, QStringLiteral("00.10"), 11, 5, 0, 0, 0, {});
    QStringList rijen;
    for (const Celopname& c : excel.schrijven)
        rijen << c.cel() + u'=' + (c.waarde.soort == Celwaarde::Soort::Getal ? common::PlatteBedragTekst(c.waarde.getal, u'.') : c.waarde.tekst);
    // The account that is left out takes up no row: Begroot follows Pastorie directly in row 14.
    EXPECT_EQ(rijen, (QStringList{"B11=Kerk", "E11=1000", "F11=-200", "B12=Toren", "E12=800", "G12=200", "B13=Pastorie",
                                  "E13=500", "B14=Begroot", "E14=0"}));

    // Unknown to the chart under its key: "-".
    annual::Exportgegevens zonder = g;
    // The description is looked up when the rows are written, so replacing the lookup is enough
    // and the accumulated lines can be used again.
    zonder.omschrijving = [](const QString&) { return std::nullopt; };
    OpnameExcel andere;
    auto andereWerkmap = andere.Open({});
    annual::Bladvulling u{&andereWerkmap->Sheets(3), *w, zonder, {}};
    annual::ExportDetailRegels(u, QStringLiteral("00.10"), 11, 5, 0, 0, 0, {});
    // The first write of a row is its description in column B.
    EXPECT_EQ(andere.schrijven.front().waarde, Celwaarde::Tekst("-"));
}

TEST_F(SheetFillers, TheChurchDetailExportWritesAccountRowsAndOnlyTheFiguresBesideTheBalances)
{
    voorbeeld();
    rekening("0110", "01.10", euro(400), {}, euro(100), {}, QStringLiteral("Orgel"));
    rekening("0710", "07.10", euro(50), {}, euro(25), {}, QStringLiteral("Voorraad"));
    rekening("1010", "10.10", euro(70), {}, {}, euro(20), QStringLiteral("Debiteuren"));
    rekening("1210", "12.10", euro(900), {}, euro(100), {}, QStringLiteral("Kas"));
    rekening("2410", "24.10", {}, euro(300), euro(100), euro(50), QStringLiteral("Crediteuren"));
    auto w = ingelezen();
    OpnameExcel detail, totaal;
    ASSERT_EQ(exporteer(*w, false, OpnameMaker(detail)).melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
    // Run on the same workspace after the detail run, which shows as well that a first export
    // leaves the workspace fit for a second.
    exporteer(*w, true, OpnameMaker(totaal));
    auto cellen = [&](int n) {
        QStringList l;
        for (const Celopname& c : detail.schrijven)
            if (c.blad == n)
                l << c.cel() + u'=' + (c.waarde.soort == Celwaarde::Soort::Getal ? common::PlatteBedragTekst(c.waarde.getal, u'.') : c.waarde.tekst);
        return l;
    };
    EXPECT_EQ(cellen(4), (QStringList{"B12=Orgel", "E12=400", "G12=100"}));
    // Opening and closing balance per account: 50 plus 25 debit gives 75, on sheet 8 70 less 20
    // credit gives 50, and on sheet 9 900 plus 100 gives 1000. The description is written first,
    // then the opening, then the closing.
    EXPECT_EQ(cellen(7), (QStringList{"B11=Voorraad", "D11=50", "C11=75"}));
    EXPECT_EQ(cellen(8), (QStringList{"B10=Debiteuren", "D10=70", "C10=50"}));
    EXPECT_EQ(cellen(9), (QStringList{"B10=Kas", "F10=900", "E10=1000"}));
    // In this mode the balances come from the account rows, so a sheet without accounts in its
    // rubrics keeps just the figures that no account row can supply.
    EXPECT_EQ(cellen(5), (QStringList{"L25=0"}));
    EXPECT_EQ(cellen(6), (QStringList{"H11=0", "H27=0", "H43=0"}));
    // Sheet 3: the rents, and 00.10's account.
    EXPECT_EQ(cellen(3), (QStringList{"J11=480", "B11=Rekening", "E11=1000", "G11=200", "J30=0", "J38=0", "J48=0", "J56=0",
                                      "J63=0", "J70=0"}));
    // Funds: the additions, withdrawals and interest before the rows, not the opening.
    const QStringList b11 = cellen(11);
    EXPECT_EQ(b11.mid(0, 5), (QStringList{"D11=30", "E11=-10", "F11=0", "B11=Rekening", "C11=100"}));
    EXPECT_EQ(cellen(13), (QStringList{"H9=0", "L9=0", "H24=0", "L24=0"}));
    // The creditors' closing balance in C and their opening in D, as the total export's
    // columns hold this year's closing and last year's.
    EXPECT_EQ(cellen(14), (QStringList{"B9=Crediteuren", "C9=250", "D9=300"}));
    // The reserves' sheet does not look at the mode.
    auto blad10 = [](const OpnameExcel& e) {
        std::vector<Celopname> l;
        std::copy_if(e.schrijven.begin(), e.schrijven.end(), std::back_inserter(l), [](const Celopname& c) { return c.blad == 10; });
        std::vector<std::pair<QString, Celwaarde>> p;
        for (const Celopname& c : l)
            p.emplace_back(c.cel(), c.waarde);
        return p;
    };
    // Compared with the order of writing and the kind of each value, which a comparison of the
    // maps from blad() would not show in full.
    EXPECT_EQ(blad10(detail), blad10(totaal));
    EXPECT_EQ(blad10(detail).size(), 5u);
}

TEST_F(SheetFillers, MoreAccountsThanARubricsRowsAreRefusedBeforeAnyWorkbookWork)
{
    // Ten accounts, 0010 to 0019, for the nine rows of 00.10. The tenth has spaces around its
    // description, and the message is expected to show it without them.
    for (int i = 0; i < 10; ++i)
        rekening(QStringLiteral("00%1").arg(10 + i), "00.10", euro(100 + i), {}, {}, {},
                 i == 9 ? QStringLiteral("  Kerkgebouw Oost ") : QStringLiteral("Kerk"));
    auto w = ingelezen();
    schrijfBestand(p("jaar-A.xlsx"), "oud"); // the question about it would come after the check
    const auto voor = mapInhoud(dir.path());
    OpnameExcel excel;
    const Exportuitkomst u = exporteer(*w, false, OpnameMaker(excel));
    EXPECT_EQ(u.melding, QStringLiteral("Rubriek 00.10 heeft 10 specificaties; het werkblad heeft ruimte voor 9.") + CrLf
                             + "Grootboekrekening 0019 (Kerkgebouw Oost) en de volgende passen er niet meer op." + CrLf
                             + "Kies 'Exporteren- totaal'.");
    EXPECT_EQ(u.knoppen, ui::vbInformation);
    EXPECT_FALSE(u.menuEnPrintenAan);
    // No workbook was opened and the folder is as it was, with the old jaar-A.xlsx still in it and
    // no question asked about it.
    EXPECT_TRUE(excel.geopend.isEmpty());
    EXPECT_EQ(mapInhoud(dir.path()), voor);
    // The total export lists no account: it runs.
    QFile::remove(p("jaar-A.xlsx"));
    EXPECT_EQ(exporteer(*w, true, OpnameMaker(excel)).melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
}

TEST_F(SheetFillers, TooManyAccountsOnASheetsLastBlockEndWithTheFailureTextAndNoFile)
{
    // Eleven accounts on 00.80. The room check lets this rubric through, so the run does open the
    // workbook and ends while sheet 3 is being filled: the general failure text, tick 2 shown and
    // tick 3 not.
    for (int i = 0; i < 11; ++i)
        rekening(QStringLiteral("08%1").arg(10 + i), "00.80", euro(100), {}, {}, {});
    auto w = ingelezen();
    sjabloon(Soort::Gemeente);
    // Taken after the template is written, so the comparison shows that the broken run leaves the
    // template as it was and no half-filled file beside it.
    const auto voor = mapInhoud(dir.path());
    const Exportuitkomst u = exporteer(*w, false, xlsx());
    EXPECT_EQ(u.melding, annual::NietGeexporteerdTekst());
    EXPECT_EQ(mapInhoud(dir.path()), voor);
    EXPECT_FALSE(vinkjes[3]);
    EXPECT_TRUE(vinkjes[2]);
}

TEST_F(SheetFillers, TheDeaconsExportWritesExactlyItsCellsAndHandsTheBankAccountsOver)
{
    voorbeeldDiaconie();
    // One bank account, so exactly one row, 21, is added to the expected cells. With an opening of
    // 100 and no movement, F and E both show 100.
    rekening("1220", "12.20", euro(100), {}, {}, {});
    auto w = ingelezen(Soort::Diaconie);
    algemeen(*w);
    const QString jaar = sjabloon(Soort::Diaconie);
    const Exportuitkomst u = exporteer(*w, true, xlsx());
    ASSERT_EQ(u.melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
    Celset verwacht = Diaconie();
    verwacht[9].insert({"B21", "F21", "E21"});
    const OoxmlWerkmap uit(p("jaar-A.xlsx"));
    EXPECT_EQ(Tekst(Verschil(OoxmlWerkmap(jaar), uit)), Tekst(verwacht));
    for (int i = 2; i <= 18; ++i)
        EXPECT_TRUE(vinkjes[std::size_t(i)]) << i;
    // The deacons' workbook ends at sheet 18, so the last tick stays hidden even after a complete
    // run.
    EXPECT_FALSE(vinkjes[19]);
    EXPECT_EQ(uit.blad(9).aanwezigeCel("B21").waarde, QStringLiteral("Rekening"));
    EXPECT_EQ(uit.blad(9).aanwezigeCel("F21").waarde, QStringLiteral("100"));
    EXPECT_EQ(uit.blad(9).aanwezigeCel("E21").waarde, QStringLiteral("100"));
}

TEST_F(SheetFillers, TheDeaconsExpenseSheetWritesItsTablesCellsInOrderAsTotalsOfAbsoluteWholeUnits)
{
    voorbeeldDiaconie();
    // The amounts are chosen for their form: one that would show thousands separators, a budget
    // with cents that must be cut and not rounded (250,60 becomes 250), and two accounts in one
    // rubric with opposite signs.
    rekening("4133", "41.33", {}, {}, euro(1234567), {});
    rekening("4162", "41.62", {}, {}, euro(10), {});
    budget("4162", "2012", 1, Currency::fromCents(25060));
    rekening("4171", "41.71", {}, {}, euro(100), {});
    rekening("4172", "41.71", {}, {}, {}, euro(40));
    auto w = ingelezen(Soort::Diaconie);
    OpnameExcel excel;
    const Vulling u = vul(*w, excel, 18, annual::diaconie::ExportLasten);
    EXPECT_FALSE(u.fout);
    EXPECT_EQ(u.getoond, std::vector<int>{18});
    const QStringList verwacht = LastenCellen();
    // The count is checked before the lists are compared, so a golden file read wrongly is told
    // apart from a filler that writes the wrong cells.
    ASSERT_EQ(verwacht.size(), 324);
    EXPECT_EQ(cellen(excel, 18), verwacht);
    const auto b = blad(excel, 18);
    // The filler hands over text for each cell, so the plain strings below carry no # mark.
    for (const auto& [cel, c] : b)
        EXPECT_EQ(c.soort, Celwaarde::Soort::Tekst) << cel.toStdString();
    const std::pair<const char*, const char*> waarden[] = {
        {"C11", "100"},     {"D11", "100"}, {"E11", "150"}, // a budget of 100,50 adds 100; last year's 150
        {"D12", "200"},     {"C14", "0"},   {"D14", "0"},   {"E14", "0"}, // a rubric without lines: its zeros
        {"D13", "1234567"},                                 // without the thousands separator
        {"C19", "250"},     {"D19", "10"},                  // a budget of 250,60 adds 250
        {"D25", "140"},                                     // 100 and -40: absolute values
        {"C113", "0"},      {"E113", "0"},  {"D113", "<geen>"}, // 48.20 has no D, whatever its lines
        {"C185", "0"},      {"E185", "0"},
    };
    for (const auto& [cel, w8] : waarden)
        EXPECT_EQ(waarde(b, cel), QLatin1String(w8)) << cel;

    // The expense codes without a row change no cell, and the map never sums them.
    const QStringList zonderRij = {"41.70", "41.80", "41.90", "43.10", "43.40", "46.30", "46.40"};
    // Taking each step as a cell throws if the map holds another kind of step, so the loop also
    // establishes that this sheet consists of cells alone.
    for (const annual::Kaartstap& stap : annual::Werkmapkaart(Soort::Diaconie, 18)->stappen)
        EXPECT_FALSE(zonderRij.contains(std::get<annual::Kaartcel>(stap).rubriek));
    for (int i = 0; i < zonderRij.size(); ++i)
        rekening(QStringLiteral("49%1").arg(i), zonderRij[i], {}, {}, euro(500 + i), {});
    // A second workspace is read after the seven accounts are added; the first one still holds the
    // old lines. Each account has its own amount, 500 to 506, and none may change a value on the
    // sheet.
    auto meer = ingelezen(Soort::Diaconie);
    OpnameExcel excel2;
    vul(*meer, excel2, 18, annual::diaconie::ExportLasten);
    // Has to stop the test when it fails, because the loop below uses one index for both
    // recordings.
    ASSERT_EQ(excel2.schrijven.size(), excel.schrijven.size());
    for (std::size_t i = 0; i < excel.schrijven.size(); ++i)
        EXPECT_EQ(excel2.schrijven[i].waarde, excel.schrijven[i].waarde) << excel.schrijven[i].cel().toStdString();
}

TEST_F(SheetFillers, ARefusedWriteOnTheDeaconsExpenseSheetStopsItThereAndTheRunSavesNothing)
{
    voorbeeldDiaconie();
    auto w = ingelezen(Soort::Diaconie);
    const QStringList alle = LastenCellen();
    OpnameExcel vol;
    ASSERT_EQ(exporteer(*w, true, OpnameMaker(vol)).melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
    const auto eerste18 = std::find_if(vol.schrijven.begin(), vol.schrijven.end(), [](const Celopname& c) { return c.blad == 18; });
    // The number of writes the sheets before 18 take in a complete run. Adding n to it aims a
    // refusal at the n-th cell of sheet 18 within a whole export.
    const int voor = int(eerste18 - vol.schrijven.begin());
    // The very first cell and one well inside the sheet: with n = 1 nothing is recorded on it,
    // with n = 100 the first 99 cells are.
    for (int n : {1, 100}) {
        OpnameExcel excel;
        excel.weigerSchrijven = n;
        const Vulling u = vul(*w, excel, 18, annual::diaconie::ExportLasten);
        EXPECT_TRUE(u.fout) << n;
        EXPECT_TRUE(u.getoond.empty()) << n;
        EXPECT_EQ(cellen(excel, 18), alle.mid(0, n - 1)) << n;

        OpnameExcel run;
        run.weigerSchrijven = voor + n;
        EXPECT_EQ(exporteer(*w, true, OpnameMaker(run)).melding, annual::NietGeexporteerdTekst()) << n;
        EXPECT_TRUE(run.opgeslagen.isEmpty()) << n;
        EXPECT_EQ(cellen(run, 18).size(), n - 1);
        // The tick of sheet 17 shows that the run got as far as the cost sheet; that of 18 is held
        // back because a filler shows it after its last cell.
        EXPECT_TRUE(vinkjes[17]);
        EXPECT_FALSE(vinkjes[18]);
    }
}

TEST_F(SheetFillers, TheDeaconsBankAccountsTakeOneRowEachWithTheirDescriptionAndUnsignedWholeAmounts)
{
    // 300 credit at the start and 450 debit during the year: the opening of -300 shows as 300 in F
    // and the closing of 150 in E.
    rekening("1201", "12.20", {}, euro(300), euro(450), {}, QStringLiteral("Bank"));
    // Sits between two accounts of 12.20 but belongs to another rubric. It must neither appear nor
    // leave a gap in the rows.
    rekening("1202", "10.10", euro(50), {}, {}, {}, QStringLiteral("Kas"));
    // Cents are cut off each amount separately: the opening of 12,50 gives 12, and the closing of
    // 13,50 gives 13. The spaces at the end of the description are kept.
    rekening("1203", "12.20", Currency::fromCents(1250), {}, Currency::fromCents(100), {}, QStringLiteral("Spaarrekening      "));
    // An account without any amount still gets a row here, unlike on the church's sheets, and its
    // description stays text although it begins like a formula.
    rekening("1204", "12.20", {}, {}, {}, {}, QStringLiteral("=1+1"));
    rekening("1205", "12.20", euro(70), {}, {}, {}, QStringLiteral("Weg"));
    auto w = ingelezen(Soort::Diaconie);
    // Removed from the chart after the import, so the line exists but its description can no
    // longer be found; the row then shows "-" with its amounts.
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr = '1205'"));
    OpnameExcel excel;
    // Column 6 (F) takes the opening, column 5 (E) the closing, and 21 is the first row. The
    // filler shows no tick, since it fills just a part of its sheet.
    const Vulling u = vul(*w, excel, 9, [](annual::Bladvulling& v) { annual::diaconie::ExportDetailRegels(v, "12.20", 6, 5, 21); });
    EXPECT_FALSE(u.fout);
    EXPECT_TRUE(u.getoond.empty());
    using W = Celwaarde;
    const std::vector<std::pair<QString, W>> verwacht = {
        {"B21", W::Tekst("Bank")},                {"F21", W::Getal(euro(300))}, {"E21", W::Getal(euro(150))},
        {"B22", W::Tekst("Spaarrekening      ")}, {"F22", W::Getal(euro(12))},  {"E22", W::Getal(euro(13))},
        {"B23", W::Tekst("=1+1")},                {"F23", W::Getal({})},        {"E23", W::Getal({})},
        {"B24", W::Tekst("-")},                   {"F24", W::Getal(euro(70))},  {"E24", W::Getal(euro(70))},
    };
    ASSERT_EQ(excel.schrijven.size(), verwacht.size());
    for (std::size_t i = 0; i < verwacht.size(); ++i) {
        EXPECT_EQ(excel.schrijven[i].cel(), verwacht[i].first) << i;
        EXPECT_EQ(excel.schrijven[i].waarde, verwacht[i].second) << verwacht[i].first.toStdString();
    }
    OpnameExcel leeg;
    // A rubric without accounts writes nothing at all, not even an empty row.
    vul(*w, leeg, 9, [](annual::Bladvulling& v) { annual::diaconie::ExportDetailRegels(v, "12.99", 6, 5, 21); });
    EXPECT_TRUE(leeg.schrijven.empty());
}

TEST_F(SheetFillers, FifteenBankAccountsFillTheirRowsOfTheTemplate)
{
    // Two digits with a leading zero make the accounts 1201 to 1215, so their order as text is
    // also their order as numbers, which the row check below relies on.
    for (int i = 1; i <= 15; ++i)
        rekening(QStringLiteral("12%1").arg(i, 2, 10, QChar(u'0')), "12.20", euro(i), {}, {}, {}, QStringLiteral("Bank %1").arg(i));
    auto w = ingelezen(Soort::Diaconie);
    sjabloon(Soort::Diaconie);
    ASSERT_EQ(exporteer(*w, true, xlsx()).melding, annual::GeslaagdTekst(p("jaar-A.xlsx")));
    const OoxmlWerkmap uit(p("jaar-A.xlsx"));
    // Account i stands in row 20 + i, so the fifteen fill rows 21 to 35, right up to row 36 where
    // the next figures of the sheet stand.
    for (int i = 1; i <= 15; ++i) {
        ASSERT_TRUE(uit.blad(9).cel(20 + i, 2)) << i;
        EXPECT_EQ(uit.blad(9).aanwezigeCel(20 + i, 2).waarde, QStringLiteral("Bank %1").arg(i));
        EXPECT_EQ(uit.blad(9).aanwezigeCel(20 + i, 6).waarde, QString::number(i));
    }
}

TEST_F(SheetFillers, TheDeaconsCellsTakeTextNumbersAndTotalsWithoutSigns)
{
    voorbeeldDiaconie();
    // Two accounts of one rubric on opposite sides: 100 debit and 30 credit give 130 in D35,
    // because absolute amounts are added and do not cancel.
    rekening("8310", "83.10", {}, {}, euro(100), {});
    rekening("8311", "83.10", {}, {}, {}, euro(30));
    auto w = ingelezen(Soort::Diaconie);
    w->zetVeld(19, QStringLiteral("-1.234"));
    w->zetVeld(27, QStringLiteral("-1.500"));
    w->zetVeld(402, QStringLiteral("2.000"));
    w->zetVeld(124, QStringLiteral("777"));
    w->zetVeld(156, QStringLiteral("1.250"));
    OpnameExcel excel;
    Saldorijenopname rijen;
    // Linked to the workbook recorder before the run, so the call can be placed among the writes
    // of sheet 9.
    rijen.excel = &excel;
    ASSERT_EQ(exporteer(*w, true, OpnameMaker(excel), annual::Exportstappen(Soort::Diaconie, rijen.delen())).melding,
              annual::GeslaagdTekst(p("jaar-A.xlsx")));
    const auto b3 = blad(excel, 3);
    EXPECT_EQ(waarde(b3, "E10"), QStringLiteral("-1234"));
    // F10 is an amount cell of the notes: the field's amount as it stands, its sign kept.
    EXPECT_EQ(waarde(b3, "F10"), QStringLiteral("#-1500"));
    EXPECT_EQ(waarde(b3, "J22"), QStringLiteral("2000"));
    EXPECT_EQ(waarde(blad(excel, 10), "E9"), QStringLiteral("777"));
    // The same box, 156, that the church writes as the number -1250 goes in here as text without a
    // sign.
    EXPECT_EQ(waarde(blad(excel, 11), "E12"), QStringLiteral("1250"));
    const auto b17 = blad(excel, 17);
    EXPECT_EQ(waarde(b17, "D35"), QStringLiteral("130"));
    EXPECT_EQ(waarde(b17, "C29"), QStringLiteral("0"));
    for (const char* cel : {"D11", "D14", "D20", "D22", "D24"})
        EXPECT_EQ(waarde(b17, cel), QStringLiteral("<geen>")) << cel;
    // Sheet 9: 12.10, then the bank accounts, then 12.30 and 12.40.
    ASSERT_EQ(rijen.aanroepen.size(), 1u);
    QStringList negen;
    for (std::size_t i = 0; i < excel.schrijven.size(); ++i)
        if (excel.schrijven[i].blad == 9)
            negen << (i < rijen.aanroepen[0].schrijvenVoor ? QStringLiteral("voor ") : QStringLiteral("na ")) + excel.schrijven[i].cel();
    EXPECT_EQ(negen, (QStringList{"voor F10", "voor E10", "na F36", "na E36", "na F46", "na E46"}));
}

TEST_F(SheetFillers, SixteenBankAccountsOfTheDeaconsAreRefusedNamingTheSixteenth)
{
    // None of the sixteen has an amount, yet all count, as each would get a row.
    for (int i = 1; i <= 16; ++i)
        rekening(QStringLiteral("12%1").arg(i, 2, 10, QChar(u'0')), "12.20", {}, {}, {}, {},
                 QStringLiteral("Bank %1").arg(i));
    auto w = ingelezen(Soort::Diaconie);
    ASSERT_EQ(w->AantalSpecificatieRegels(), 16);
    // Unlike the church's message, there is no advice to export totals: the deacons' bank accounts
    // are listed in both modes, and this very run is a total one.
    const QString tekst = QStringLiteral("Rubriek 12.20 heeft 16 specificaties; het werkblad heeft ruimte voor 15.") + CrLf
                          + "Grootboekrekening 1216 (Bank 16) en de volgende passen er niet meer op.";
    OpnameExcel excel;
    EXPECT_EQ(exporteer(*w, true, OpnameMaker(excel)).melding, tekst);
    EXPECT_TRUE(excel.geopend.isEmpty());
    // Once more with the real writer and an existing template, to show that the refusal leaves the
    // files on disk untouched too.
    sjabloon(Soort::Diaconie);
    const auto voor = mapInhoud(dir.path());
    EXPECT_EQ(exporteer(*w, true, xlsx()).melding, tekst);
    EXPECT_EQ(mapInhoud(dir.path()), voor);
}

// The church's window: the mode of the button pressed first reaches the fillers, and the
// room check refuses before the workbook is opened.
class ChurchWorkbook : public AnnualReportWindowTest {};

TEST_F(ChurchWorkbook, TheDetailButtonListsTheAccountsAndTooManyAreRefusedWithTheInformationIcon)
{
    QTemporaryDir dir;
    const QString jaar = dir.filePath(QStringLiteral("jaar.xlsx"));
    // Nine accounts are exactly what the rows 11 to 19 can hold, so the first export succeeds with
    // its last account in B19.
    for (int i = 0; i < 9; ++i)
        rekening(QStringLiteral("00%1").arg(10 + i), "00.10", euro(100 + i), {}, {}, {}, QStringLiteral("Kerk %1").arg(i));
    // One pass through a new window. The export button only sets the mode; the browse button
    // starts the run. The answer to the file dialog and the expected message must therefore be in
    // place before that second click.
    auto exporteer = [&](int knop, const QString& melding, int knoppen) {
        OpnameExcel excel;
        auto f = open();
        importeer(*f);
        f->zetExport(annual::Exportstappen(Soort::Gemeente), OpnameMaker(excel));
        klik(f->cmdExport(knop));
        t.ui.answerFile(jaar);
        t.ui.expectMessage(melding);
        klik(f->cmdBrowse());
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.lastShown().flags, knoppen);
        // What the run wrote on sheet 3; an empty map means that it was refused before writing
        // there.
        return excel.blad(3);
    };
    // From the window the result goes to the session's data folder, not beside the chosen file.
    const QString nieuw = QDir(s.DataPad).filePath(QStringLiteral("jaar-A.xlsx"));
    const auto detail = exporteer(1, annual::GeslaagdTekst(nieuw), ui::vbOKOnly);
    EXPECT_EQ(detail.at(QStringLiteral("B19")), Celwaarde::Tekst("Kerk 8"));
    EXPECT_EQ(detail.count(QStringLiteral("G11")), 0u);
    // The tenth account, added between two exports; it is noticed because each pass opens a new
    // window and imports again.
    rekening("0019", "00.10", euro(500), {}, {}, {}, QStringLiteral("Kerkgebouw Oost"));
    const auto geweigerd = exporteer(1,
                                     QStringLiteral("Rubriek 00.10 heeft 10 specificaties; het werkblad heeft ruimte voor 9.")
                                         + CrLf + "Grootboekrekening 0019 (Kerkgebouw Oost) en de volgende passen er niet meer op."
                                         + CrLf + "Kies 'Exporteren- totaal'.",
                                     ui::vbInformation);
    EXPECT_TRUE(geweigerd.empty());
    const auto totaal = exporteer(0, annual::GeslaagdTekst(nieuw), ui::vbOKOnly);
    EXPECT_EQ(totaal.count(QStringLiteral("B19")), 0u);
    // The total mode writes the change of 00.10 even when it is zero, while the detail mode leaves
    // out G11 for an account without movement.
    EXPECT_EQ(totaal.at(QStringLiteral("G11")), Celwaarde::Tekst("0"));
}

// The deacons' two buttons on the window, into the deacons' own template.
class DeaconsWorkbook : public AnnualReportWindowTest {};

TEST_F(DeaconsWorkbook, BothButtonsFillTheTemplateAlikeWithTheExpenseSheetAndTheBankAccounts)
{
    voorbeeldDiaconie();
    rekening("4135", "41.31", {}, {}, {}, {});
    // Joins the example's budget for the same row: 100,50 counts as 100, and with 1150 that makes
    // the 1250 expected in C11.
    budget("4135", "2012", 1, euro(1150));
    rekening("1201", "12.20", {}, euro(300), euro(450), {}, QStringLiteral("Bank"));
    rekening("1202", "12.20", euro(20), {}, {}, {}, QStringLiteral("=1+1"));
    rekening("1230", "12.30", euro(400), {}, euro(100), {});
    QTemporaryDir dir;
    const QString sjabloon = dir.filePath(QStringLiteral("sjabloon.xlsx"));
    ASSERT_TRUE(annual::SchrijfPknSjabloon(Soort::Diaconie, sjabloon));
    std::vector<QString> uit;
    QString vak106, vak111;
    for (int knop : {0, 1}) {
        const QString jaar = dir.filePath(QStringLiteral("jaar%1.xlsx").arg(knop));
        const QString nieuw = QDir(s.DataPad).filePath(QStringLiteral("jaar%1-A.xlsx").arg(knop));
        // Each button gets its own copy under its own name, so the second run neither meets the
        // first result nor asks to replace it.
        ASSERT_TRUE(QFile::copy(sjabloon, jaar));
        auto f = open(Soort::Diaconie);
        importeer(*f);
        klik(f->cmdExport(knop));
        t.ui.answerFile(jaar);
        t.ui.expectMessage(annual::GeslaagdTekst(nieuw));
        klik(f->cmdBrowse());
        EXPECT_TRUE(t.ui.allShown());
        for (int i = 2; i <= 18; ++i)
            EXPECT_TRUE(f->PictVink(i)->isVisible()) << i;
        EXPECT_FALSE(f->PictVink(19)->isVisible());
        // Kept from the window because it closes with each pass of the loop. The cells hold plain
        // digits, so the thousands separator is taken out before the comparison.
        vak106 = common::RemoveChar(f->werkruimte().veld(106), s.MonDuizendTeken);
        vak111 = common::RemoveChar(f->werkruimte().veld(111), s.MonDuizendTeken);
        uit.push_back(nieuw);
    }
    const OoxmlWerkmap voor(sjabloon), a(uit[0]), b(uit[1]);
    // The deacons' two buttons must give the same workbook, so an empty text is expected.
    // Everything below then needs to look at the first result alone.
    EXPECT_EQ(Tekst(Verschil(a, b)), QString());
    // Sheet 2's boxes are empty on a window just opened: their empty texts change no cell.
    Celset verwacht = Diaconie(), veranderd = Verschil(voor, a);
    // Two bank accounts take rows 21 and 22, each with a description, an opening and a closing
    // balance.
    verwacht[9].insert({"B21", "F21", "E21", "B22", "F22", "E22"});
    verwacht.erase(2);
    veranderd.erase(2);
    EXPECT_EQ(Tekst(veranderd), Tekst(verwacht));

    const OoxmlBlad& lasten = a.blad(18);
    ASSERT_TRUE(lasten.cel("C11"));
    EXPECT_TRUE(lasten.aanwezigeCel("C11").isGetal());
    EXPECT_EQ(lasten.aanwezigeCel("C11").waarde, QStringLiteral("1250"));
    // The totals stay formulas beside the filled cells, and the workbook's mark for a full
    // recalculation makes the spreadsheet program work them out when it opens the file.
    EXPECT_EQ(lasten.aanwezigeCel("C16").formule, QStringLiteral("SUM(C11:C15)"));
    EXPECT_TRUE(a.deel(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));
    const OoxmlBlad& negen = a.blad(9);
    EXPECT_TRUE(negen.aanwezigeCel("B21").isTekst());
    EXPECT_EQ(negen.aanwezigeCel("B21").waarde, QStringLiteral("Bank"));
    EXPECT_EQ(negen.aanwezigeCel("F21").waarde, QStringLiteral("300"));
    EXPECT_EQ(negen.aanwezigeCel("E21").waarde, QStringLiteral("150"));
    EXPECT_TRUE(negen.aanwezigeCel("B22").isTekst());
    EXPECT_TRUE(negen.aanwezigeCel("B22").formule.isEmpty());
    EXPECT_EQ(negen.aanwezigeCel("B22").waarde, QStringLiteral("=1+1"));
    // Without this, an empty box and an empty cell would agree and the two comparisons below would
    // prove nothing.
    ASSERT_FALSE(vak106.isEmpty());
    EXPECT_EQ(negen.aanwezigeCel("F36").waarde, vak106);
    EXPECT_EQ(negen.aanwezigeCel("E36").waarde, vak111);

    // The template's "Lasten": the export's cells unlocked, every other locked.
    const QStringList invoer = LastenCellen();
    const OoxmlBlad& leeg = voor.blad(18);
    EXPECT_TRUE(leeg.beveiligd);
    for (const auto& [plek, c] : leeg.cellen) {
        const QString naam = Celnaam(plek.first, plek.second);
        // Checked for each cell the template has, so both a locked input cell and an unlocked
        // other cell fail.
        EXPECT_EQ(voor.vergrendeld(c.stijl), !invoer.contains(naam)) << naam.toStdString();
    }
    // The loop above sees just cells that exist, so an input cell missing from the template would
    // escape it; this catches that.
    for (const QString& cel : invoer)
        EXPECT_TRUE(leeg.cel(cel)) << cel.toStdString();
}

} // namespace
} // namespace tv::test
