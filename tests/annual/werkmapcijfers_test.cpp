// The figures of the exported workbook as a reader sees them: every cost and income figure
// of the workspace in a cell of the workbook made with the program's own template, an account
// whose figure would have no cell refused by name, and every formula of the saved workbook
// holding the value it gives over the cells (computed here, and where LibreOffice is
// installed also read through it). The golden dump: a workspace whose boxes hold their own
// numbers exported into the program's own template, its cells as text in tests/fixtures.
#include "annual/JaarrapportFixture.h"

#include "annual/PknSjabloon.h"
#include "annual/Rubriekcontrole.h"
#include "annual/Werkbladvullers.h"
#include "annual/Werkmapexport.h"
#include "annual/Werkmapkaart.h"
#include "common/Ansi.h"
#include "common/SessieKern.h"
#include "platform/workbook/XlsxSjabloon.h"
#include "support/Buitenbestanden.h"
#include "support/LeesBestand.h"
#include "support/OoxmlLezer.h"
#include "support/PaginaDump.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <cmath>
#include <set>

namespace tv::test {
namespace {

using annual::Exportuitkomst;

// The codes of the shipped scheme of the kind, the cemetery appendix left out.
QStringList SchemaCodes(Soort soort)
{
    QFile f(QStringLiteral(TV_BIN_DIR "/Data/") + annual::SchemaBestandsnaam(soort));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QStringList regels = common::Tekstregels(common::VanAnsi(f.readAll()));
    const qsizetype bijlage = regels.indexOf(QStringLiteral("Bijlage Begraafplaats:"));
    if (bijlage >= 0)
        regels = regels.mid(0, bijlage);
    return annual::SchemaCodes(regels, annual::SchemaTitel(soort)).value_or(QStringList());
}

// A formula's value over the workbook's cells, for the forms the program's own template
// writes: SUM of a range of the own sheet, a cell of the own or another sheet, and those
// joined by + and -. Nothing for any other form.
std::optional<double> Reken(const OoxmlWerkmap& wm, const OoxmlBlad& blad, const QString& formule, int diepte = 0);

std::optional<double> Celwaarde(const OoxmlWerkmap& wm, const OoxmlBlad& blad, int rij, int kolom, int diepte)
{
    const OoxmlCel* c = blad.cel(rij, kolom);
    if (!c)
        return 0.0;
    if (!c->formule.isEmpty())
        return diepte > 20 ? std::nullopt : Reken(wm, blad, c->formule, diepte + 1);
    if (c->isLeeg())
        return 0.0;
    if (!c->isGetal())
        return std::nullopt;
    return c->getal();
}

std::optional<double> Reken(const OoxmlWerkmap& wm, const OoxmlBlad& blad, const QString& formule, int diepte)
{
    static const QRegularExpression Som(QStringLiteral("^SUM\\((?:'([^']+)'!)?([A-Z]+[0-9]+):([A-Z]+[0-9]+)\\)$"));
    static const QRegularExpression Ander(QStringLiteral("^'([^']+)'!([A-Z]+[0-9]+)$"));
    static const QRegularExpression Cel(QStringLiteral("^[A-Z]+[0-9]+$"));
    QString f = formule.trimmed();
    if (f.startsWith(u'='))
        f.remove(0, 1);
    double totaal = 0;
    qsizetype begin = 0;
    int teken = 1;
    bool inNaam = false; // inside a quoted sheet name, whose "+" joins nothing
    for (qsizetype i = 0; i <= f.size(); ++i) {
        if (i < f.size() && f[i] == u'\'')
            inNaam = !inNaam;
        if (i < f.size() && (inNaam || (f[i] != u'+' && f[i] != u'-')))
            continue;
        const QString term = f.mid(begin, i - begin).trimmed();
        std::optional<double> v;
        if (const auto m = Som.match(term); m.hasMatch()) {
            const OoxmlBlad* bron = m.captured(1).isEmpty() ? &blad : wm.blad(m.captured(1));
            if (!bron)
                return std::nullopt;
            const auto [r1, k1] = Celpositie(m.captured(2));
            const auto [r2, k2] = Celpositie(m.captured(3));
            double s = 0;
            for (int r = r1; r <= r2; ++r)
                for (int k = k1; k <= k2; ++k) {
                    const OoxmlCel* c = bron->cel(r, k);
                    if (!c || (c->formule.isEmpty() && !c->isGetal()))
                        continue;
                    const std::optional<double> x = Celwaarde(wm, *bron, r, k, diepte);
                    if (!x)
                        return std::nullopt;
                    s += *x;
                }
            v = s;
        } else if (const auto a = Ander.match(term); a.hasMatch()) {
            const OoxmlBlad* ander = wm.blad(a.captured(1));
            if (!ander)
                return std::nullopt;
            const auto [r, k] = Celpositie(a.captured(2));
            v = Celwaarde(wm, *ander, r, k, diepte);
        } else if (Cel.match(term).hasMatch()) {
            const auto [r, k] = Celpositie(term);
            v = Celwaarde(wm, blad, r, k, diepte);
        }
        if (!v)
            return std::nullopt;
        totaal += teken * *v;
        if (i < f.size())
            teken = f[i] == u'+' ? 1 : -1;
        begin = i + 1;
    }
    return totaal;
}

// Every formula cell of the workbook whose kept value is not what its formula gives.
QStringList Afwijkend(const OoxmlWerkmap& wm, int& formules)
{
    QStringList fout;
    for (const OoxmlBlad& b : wm.bladen)
        for (const auto& [plek, c] : b.cellen) {
            if (c.formule.isEmpty())
                continue;
            ++formules;
            const std::optional<double> v = Reken(wm, b, c.formule);
            const QString naam = b.naam + u'!' + Celnaam(plek.first, plek.second) + QStringLiteral(" =") + c.formule;
            if (!v)
                fout << naam + QStringLiteral(": niet te berekenen");
            else if (!c.isGetal() || std::abs(c.getal() - *v) > 1e-9)
                fout << naam + QStringLiteral(": ") + c.waarde + QStringLiteral(" in plaats van ") + QString::number(*v);
        }
    return fout;
}

// The run as the window starts it into the kind's own template, read back from the file.
class WorkbookExportFixture : public AnnualReportTest {
protected:
    WorkbookExportFixture()
    {
        s.database().execute(QStringLiteral("DELETE FROM UserGegevens"));
        s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, Naam, Woonplaats) "
                                            "VALUES ('2012', 'Protestantse Gemeente', 'Ede')"));
    }
    QString p(const QString& naam) const { return dir.filePath(naam); }

    // The run as the window starts it, both checks before it, into the kind's own template.
    Exportuitkomst exporteer(JaarrapportWerkruimte& w, bool totaal = true)
    {
        const QString sjabloon = p(QStringLiteral("jaar.xlsx"));
        EXPECT_TRUE(annual::SchrijfPknSjabloon(w.soort(), sjabloon));
        const annual::Exportgegevens g = annual::LeesExportgegevens(s, s.database(), totaal);
        annual::Exportomgeving o;
        o.soort = w.soort();
        o.aantalRekeningen = 1;
        o.GekozenBestand = sjabloon;
        o.stappen = annual::Exportstappen(w.soort());
        o.maakApp = [this] { return std::make_unique<workbook::XlsxSjabloon>(s.MonDecimaalTeken); };
        o.vervangen = [](const QString&) { return true; };
        o.voorcontrole = [&] { return annual::Exportcontrole(w, g); };
        std::array<bool, 20> vinkjes{};
        return annual::ExportNaarExcel(o, w, g, vinkjes);
    }
    QString uitvoer() const { return p(QStringLiteral("jaar-A.xlsx")); }

    QTemporaryDir dir;
};

class WorkbookFigures : public WorkbookExportFixture, public ::testing::WithParamInterface<Soort> {
protected:
    Soort soort() const { return GetParam(); }
};


TEST_P(WorkbookFigures, TheOwnTemplatesBalanceSheetShowsEveryGroupsClosingAndOpeningInBothModes)
{
    // Assets: opening debit, a debit or credit of the year.
    const bool gemeente = soort() == Soort::Gemeente;
    rekening("0010", gemeente ? "00.10" : "00.30", euro(1000), {}, euro(200), {});
    rekening("0020", gemeente ? "00.20" : "00.60", euro(500), {}, {}, euro(100));
    rekening("0110", "01.10", euro(300), {}, {}, {});
    rekening("0210", "02.10", euro(50), {}, euro(25), {});
    rekening("0220", "02.20", euro(40), {}, {}, euro(10));
    rekening("0310", "03.10", euro(70), {}, euro(5), {});
    rekening("0710", "07.10", euro(20), {}, euro(10), {});
    rekening("1010", "10.10", euro(60), {}, {}, euro(20));
    rekening("1110", "11.10", euro(15), {}, euro(5), {});
    rekening("1210", "12.10", euro(900), {}, euro(100), {});
    rekening("1220", "12.20", euro(100), {}, euro(50), {});
    // Liabilities: opening credit.
    rekening("2010", "20.10", {}, euro(1500), {}, {});
    rekening("2110", "21.10", {}, euro(400), euro(30), euro(100));
    rekening("2210", "22.10", {}, euro(200), {}, {});
    rekening("2310", "23.10", {}, euro(800), euro(100), {});
    rekening("2410", "24.10", {}, euro(100), {}, euro(50));
    rekening("2510", "25.10", {}, euro(55), euro(5), {});
    struct Regel {
        const char* kop;
        double eind, begin;
    };
    const std::vector<Regel> verwacht = {
        {"00 - onroerende zaken", 1600, 1500},
        {"01 - installaties en inventarissen", 300, 300},
        {"02 - financi\u00eble activa", 105, 90},
        {"03 - beleggingen", 75, 70},
        {"07 - voorraden", 30, 20},
        {"10 - debiteuren", 40, 60},
        {"11 - kortlopende vorderingen en overl.financi\u00eble activa", 20, 15},
        {"12 - geldmiddelen", 1150, 1000},
        {"totaal activa", 3320, 3055},
        // The reserves' closing: what the assets leave after the other liabilities.
        {"20 - reserves", 1750, 1500},
        {"21 - fondsen", 470, 400},
        {"22 - voorzieningen", 200, 200},
        {"23 - hypotheken en leningen", 700, 800},
        {"24 - crediteuren", 150, 100},
        {"25 - kortlopende schulden en overl. passiva", 50, 55},
        {"totaal passiva", 3320, 3055},
    };
    auto w = ingelezen(soort());
    w->GegevensIngelezen = true;
    for (bool totaal : {true, false}) {
        QFile::remove(uitvoer());
        ASSERT_EQ(exporteer(*w, totaal).melding, annual::GeslaagdTekst(uitvoer()));
        const OoxmlWerkmap wm(uitvoer());
        const OoxmlBlad& balans = wm.blad(16);
        EXPECT_EQ(balans.naam, QStringLiteral("Balans"));
        std::vector<Regel> gelezen;
        for (const auto& [plek, c] : balans.cellen) {
            const OoxmlCel* eind = balans.cel(plek.first, 3);
            const OoxmlCel* begin = balans.cel(plek.first, 4);
            if (plek.second == 1 && eind && begin && eind->isGetal())
                gelezen.push_back({nullptr, eind->getal(), begin->getal()});
        }
        ASSERT_EQ(gelezen.size(), verwacht.size()) << totaal;
        std::size_t i = 0;
        for (const auto& [plek, c] : balans.cellen) {
            if (plek.second != 1 || !balans.cel(plek.first, 3) || !balans.aanwezigeCel(plek.first, 3).isGetal())
                continue;
            EXPECT_EQ(c.waarde, QString::fromUtf8(verwacht[i].kop)) << totaal;
            EXPECT_EQ(gelezen[i].eind, verwacht[i].eind) << verwacht[i].kop << " " << totaal;
            EXPECT_EQ(gelezen[i].begin, verwacht[i].begin) << verwacht[i].kop << " " << totaal;
            ++i;
        }
    }
}

// The sum of the numbers of a column over the rubric rows of a sheet (rows whose caption in
// column A begins with a rubric code): the totals under the blocks left out.
double Kolomsom(const OoxmlBlad& b, int kolom)
{
    static const QRegularExpression Rubriek(QStringLiteral("^[0-9]{2}\\.[0-9]{2}"));
    double s = 0;
    for (const auto& [plek, c] : b.cellen) {
        if (plek.second != kolom || !c.isGetal())
            continue;
        const OoxmlCel* kop = b.cel(plek.first, 1);
        if (kop && Rubriek.match(kop->waarde).hasMatch())
            s += c.getal();
    }
    return s;
}

TEST_P(WorkbookFigures, EveryCostAndIncomeFigureOfTheWorkspaceIsInTheWorkbooksCells)
{
    // One account on every cost and income code of the shipped chart: this year a debit
    // (costs) or credit (income) of 100 + i, a budget of 10 + i and last year's 1000 + i.
    // The rows without this year's column leave it to the PKN's workbook, which derives it
    // from its notes sheets; the program's own template has no source for these.
    const QStringList zonderD =
        soort() == Soort::Gemeente
            ? QStringList{"42.10", "42.30", "42.40", "42.50", "42.60", "42.70", "42.90", "42.98",
                          "48.40", "48.50", "53.10", "53.20", "54.10", "54.20"}
            : QStringList{"42.30", "42.60", "42.70", "42.98", "48.40", "48.50", "53.10", "53.20", "54.10", "54.20"};
    double kosten = 0, baten = 0, begroting = 0, vorigJaar = 0;
    int i = 0;
    for (const QString& code : SchemaCodes(soort())) {
        const QChar groep = code.front();
        if (groep != u'4' && groep != u'5' && groep != u'8')
            continue;
        ++i;
        const QString nr = QString(code).remove(u'.');
        const bool bate = groep == u'8';
        rekening(nr, code, {}, {}, bate ? Currency{} : euro(100 + i), bate ? euro(100 + i) : Currency{});
        budget(nr, QStringLiteral("2012"), 1, euro(10 + i), bate);
        vorigJaarRekening(nr, code, bate ? Currency{} : euro(1000 + i), bate ? euro(1000 + i) : Currency{});
        if (!zonderD.contains(code))
            (bate ? baten : kosten) += 100 + i;
        begroting += 10 + i;
        vorigJaar += 1000 + i;
    }
    ASSERT_GT(i, 100);
    auto w = ingelezen(soort());
    w->GegevensIngelezen = true;
    const Exportuitkomst u = exporteer(*w);
    ASSERT_EQ(u.melding, annual::GeslaagdTekst(uitvoer()));
    const OoxmlWerkmap wm(uitvoer());
    const OoxmlBlad& batenblad = wm.blad(17);
    const OoxmlBlad& lastenblad = wm.blad(18);
    EXPECT_EQ(Kolomsom(batenblad, 4), baten);
    EXPECT_EQ(Kolomsom(lastenblad, 4), kosten);
    EXPECT_EQ(Kolomsom(batenblad, 3) + Kolomsom(lastenblad, 3), begroting);
    EXPECT_EQ(Kolomsom(batenblad, 5) + Kolomsom(lastenblad, 5), vorigJaar);
}

TEST_P(WorkbookFigures, AFigureWithoutACellRefusesTheExportNamingEveryAccount)
{
    // 40.10 and 43.10 (church) and 84.10 (deacons) are group codes the workspace counts in its
    // group, and the workbook has no row of them.
    if (soort() == Soort::Gemeente) {
        rekening("4010", "40.10", {}, {}, euro(1800), {}, QStringLiteral("Kerkgebouw"));
        rekening("4310", "43.10", {}, {}, euro(4500), {}, QStringLiteral("Predikant"));
    } else {
        rekening("8410", "84.10", {}, {}, {}, euro(800), QStringLiteral("Door te zenden collecten"));
    }
    rekening("4011", "40.11", {}, {}, euro(100), {});
    rekening("4020", "43.20", {}, {}, {}, {}); // no amount: nothing to lose
    auto w = ingelezen(soort());
    w->GegevensIngelezen = true;
    const QString rekeningen = soort() == Soort::Gemeente ? QStringLiteral("4010 Kerkgebouw (40.10)\r\n4310 Predikant (43.10)")
                                                          : QStringLiteral("8410 Door te zenden collecten (84.10)");
    for (bool totaal : {true, false}) {
        const Exportuitkomst u = exporteer(*w, totaal);
        EXPECT_EQ(u.melding, QStringLiteral("De Excel-werkmap heeft geen plaats voor de bedragen van deze grootboekrekeningen; er "
                                            "is niets geëxporteerd:\r\n")
                                 + rekeningen
                                 + QStringLiteral("\r\n\r\nGeef deze rekeningen een PKN-rubriek die de werkmap kent en open "
                                                  "de jaarrapportage opnieuw."));
        EXPECT_EQ(u.knoppen, ui::vbInformation);
        EXPECT_FALSE(QFile::exists(uitvoer()));
    }
}

TEST_P(WorkbookFigures, EveryFormulaOfTheSavedWorkbookHoldsTheValueItGivesOverTheCells)
{
    if (soort() == Soort::Gemeente) {
        rekening("0010", "00.10", euro(1000), {}, euro(200), {});
        rekening("0011", "00.10", euro(300), {}, {}, euro(50));
        rekening("4011", "40.11", {}, {}, euro(250), euro(30));
        budget("4011", "2012", 1, euro(300));
        rekening("4410", "44.10", {}, {}, euro(5), euro(5));
        rekening("4210", "42.10", {}, {}, euro(70), {});
        rekening("8030", "80.30", {}, {}, euro(20), euro(500));
        rekening("8110", "81.10", {}, {}, {}, euro(60));
        rekening("2110", "21.10", {}, euro(100), euro(10), euro(30));
        rekening("1220", "12.20", euro(900), {}, euro(100), {});
        rekening("5610", "56.10", {}, {}, euro(300), {});
        vorigJaarRekening("4011", "40.11", euro(100), {});
    } else {
        voorbeeldDiaconie();
    }
    auto w = ingelezen(soort());
    w->GegevensIngelezen = true;
    for (bool totaal : {true, false}) {
        QFile::remove(uitvoer());
        ASSERT_EQ(exporteer(*w, totaal).melding, annual::GeslaagdTekst(uitvoer()));
        const OoxmlWerkmap wm(uitvoer());
        int formules = 0;
        EXPECT_EQ(Afwijkend(wm, formules).join(u'\n').toStdString(), "");
        EXPECT_GT(formules, 50);
    }
}

// The cells of the exported workbook as text, sheet by sheet: every cell the export changed
// against the template and every formula with the value it keeps ("D16 =SUM(D11:D15) -> 12").
QString Werkmapdump(const OoxmlWerkmap& sjabloon, const OoxmlWerkmap& uit)
{
    QString d;
    for (std::size_t i = 0; i < uit.bladen.size(); ++i) {
        const OoxmlBlad& b = uit.bladen[i];
        d += QStringLiteral("== blad %1 %2 ==\n").arg(i + 1).arg(b.naam);
        for (const auto& [plek, c] : b.cellen) {
            const OoxmlCel* oud = i < sjabloon.bladen.size() ? sjabloon.bladen[i].cel(plek.first, plek.second) : nullptr;
            const QString naam = Celnaam(plek.first, plek.second);
            if (!c.formule.isEmpty())
                d += naam + QStringLiteral(" =") + c.formule + QStringLiteral(" -> ") + c.waarde + u'\n';
            else if (!oud || oud->waarde != c.waarde || oud->isTekst() != c.isTekst())
                d += naam + u' ' + (c.isTekst() ? u'"' + c.waarde + u'"' : c.waarde) + u'\n';
        }
    }
    return d;
}

// The box-index workspace: every box holds its own number, and every cost and income code of
// the shipped chart one account of that number (40.11: 4011) with a budget of 1 and last
// year's 2, so each cell of the workbook names where it comes from.
TEST_P(WorkbookFigures, TheBoxIndexWorkspaceFillsTheProgramsOwnTemplateAsTheGoldenDumpSays)
{
    for (const QString& code : SchemaCodes(soort())) {
        const QChar groep = code.front();
        if (groep != u'4' && groep != u'5' && groep != u'8')
            continue;
        const QString nr = QString(code).remove(u'.');
        const Currency bedrag = euro(nr.toInt());
        const bool bate = groep == u'8';
        rekening(nr, code, {}, {}, bate ? Currency{} : bedrag, bate ? bedrag : Currency{}, QStringLiteral("Rekening ") + nr);
        budget(nr, QStringLiteral("2012"), 1, euro(1), bate);
        vorigJaarRekening(nr, code, bate ? Currency{} : euro(2), bate ? euro(2) : Currency{});
    }
    auto w = ingelezen(soort());
    w->GegevensIngelezen = true;
    for (int n : w->regels().velden())
        if (n > 1 && n < 999)
            w->zetVeld(n, QString::number(n));
    ASSERT_EQ(exporteer(*w).melding, annual::GeslaagdTekst(uitvoer()));
    const OoxmlWerkmap sjabloon(p(QStringLiteral("jaar.xlsx"))), uit(uitvoer());
    EXPECT_TRUE(KomtOvereenMetGolden(Werkmapdump(sjabloon, uit), soort() == Soort::Gemeente
                                                                    ? QStringLiteral("werkmap_gemeente_vakindex")
                                                                    : QStringLiteral("werkmap_diaconie_vakindex")));
}

// LibreOffice shows the kept values of a workbook as they stand (its setting for workbooks of
// this format is never to compute on opening): every total it reads is the sum of its block.
TEST_P(WorkbookFigures, LibreOfficeReadsEveryTotalOfTheExportedWorkbook)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    TV_PAKKET_NODIG(soffice.isEmpty() ? QStringLiteral("LibreOffice (soffice, which ./dev installs) is not installed; the totals are not read through it")
                                      : QString());
    if (soort() == Soort::Gemeente) {
        rekening("4011", "40.11", {}, {}, euro(24000), {});
        rekening("4012", "40.12", {}, {}, euro(1740), {});
        rekening("8030", "80.30", {}, {}, {}, euro(900));
    } else {
        voorbeeldDiaconie();
    }
    auto w = ingelezen(soort());
    w->GegevensIngelezen = true;
    ASSERT_EQ(exporteer(*w).melding, annual::GeslaagdTekst(uitvoer()));
    const OoxmlWerkmap wm(uitvoer());

    QTemporaryDir csv;
    QProcess lo;
    lo.setWorkingDirectory(csv.path());
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + csv.filePath(QStringLiteral("profiel")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
                       QStringLiteral("--outdir"), csv.path(), uitvoer()});
    ASSERT_TRUE(lo.waitForFinished(180000)) << "soffice did not finish";
    ASSERT_EQ(lo.exitCode(), 0) << lo.readAllStandardError().toStdString();
    if (!QFile::exists(csv.filePath(QStringLiteral("jaar-A-Lasten.csv"))))
        GTEST_SKIP() << "this LibreOffice writes no file per sheet (7.2 or newer does); the totals are not read through it";
    int totalen = 0;
    for (const OoxmlBlad& b : wm.bladen) {
        QFile f(csv.filePath(QStringLiteral("jaar-A-") + b.naam + QStringLiteral(".csv")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList regels = QString::fromUtf8(f.readAll()).split(u'\n');
        for (const auto& [plek, c] : b.cellen) {
            if (!c.formule.startsWith(QLatin1String("SUM(")))
                continue;
            ASSERT_LT(plek.first - 1, regels.size());
            const QStringList velden = regels[plek.first - 1].trimmed().split(u',');
            ASSERT_LT(plek.second - 1, velden.size()) << b.naam.toStdString() << " " << Celnaam(plek.first, plek.second).toStdString();
            const std::optional<double> v = Reken(wm, b, c.formule);
            ASSERT_TRUE(v);
            EXPECT_EQ(QString(velden[plek.second - 1]).remove(u'"').toDouble(), *v)
                << b.naam.toStdString() << " " << Celnaam(plek.first, plek.second).toStdString();
            ++totalen;
        }
    }
    EXPECT_GT(totalen, 50);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkbookFigures, ::testing::Values(Soort::Gemeente, Soort::Diaconie),
                         [](const auto& i) { return i.param == Soort::Gemeente ? "Gemeente" : "Diaconie"; });

} // namespace
} // namespace tv::test
