// The CSV viewer driven through its widgets: choosing a file and counting its records, the
// columns named by its header row, reading the records after it into the list, sorting by a
// column, the refusal of a file it does not read, the errors of a file that is gone, and the
// print on the recording canvas.
#include "printing/PrintTestSupport.h"
#include "common/Overdracht.h"
#include "support/PaginaDump.h"
#include "support/Vensterkeuring.h"
#include "support/Lijsten.h"
#include "support/Gevonden.h"
#include "support/Stiltemeter.h"

#include "banking/LeesCSV.h"
#include "banking/frmLeesCSV.h"
#include "common/RapportLijst.h"
#include "printing/frmPrintManager.h"
#include "shell/Dispatch.h"

#include <QtCore/QCollator>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <sys/stat.h>

namespace tv::test {
namespace {

using banking::frmLeesCSV;

class CsvViewer : public PrintTest {
protected:
    std::unique_ptr<frmLeesCSV> f;

    void TearDown() override
    {
        f.reset();
        EXPECT_TRUE(adm.ui.allShown());
    }
    QString schrijf(const QByteArray& inhoud, const QString& naam = QStringLiteral("adressen.csv"))
    {
        const QString pad = adm.root() + naam;
        QFile b(pad);
        EXPECT_TRUE(b.open(QIODevice::WriteOnly));
        b.write(inhoud);
        return pad;
    }
    void open()
    {
        f = std::make_unique<frmLeesCSV>(s);
        f->show();
        QApplication::processEvents();
    }
    // "Bl&aderen" with the file chosen (empty: the dialog cancelled).
    void kies(const QString& pad)
    {
        adm.ui.answerFile(pad);
        QTest::mouseClick(f->cmdBrowse(), Qt::LeftButton);
    }
    void lees() { QTest::mouseClick(f->cmdExecute(), Qt::LeftButton); }
    QStringList rij(int r) const
    {
        QStringList l;
        for (int k = 0; k < f->lvwCSV()->model()->columnCount(); ++k)
            l << cel(f->lvwCSV(), r, k);
        return l;
    }
    QStringList koppen() const
    {
        QStringList l;
        for (int k = 0; k < f->lvwCSV()->model()->columnCount(); ++k)
            l << f->lvwCSV()->model()->headerData(k, Qt::Horizontal).toString();
        return l;
    }
    std::vector<int> breedtes() const
    {
        std::vector<int> b;
        for (int k = 0; k < f->lvwCSV()->model()->columnCount(); ++k)
            b.push_back(common::KolomBreedteTwips(f->lvwCSV(), k));
        return b;
    }
};

TEST_F(CsvViewer, TheMenuEntryOpensTheViewer)
{
    EXPECT_EQ(aanwezig(shell::ZoekToolActie(QStringLiteral("ID_OpenenCSV-bestanden")), "shell::ZoekToolActie").formulier, QStringLiteral("frmLeesCSV"));
}

TEST_F(CsvViewer, TheHeaderRowNamesTheColumnsAndReadingShowsTheRecordsAfterIt)
{
    open();
    EXPECT_TRUE(f->cmdBrowse()->isEnabled());
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    const QString pad = schrijf("Naam,Adres,Plaats\r\nBerg,Dorpsstraat 1,Ede\r\n\r\nVeen,Kerkpad 2\r\n");
    kies(pad);
    EXPECT_EQ(f->usertext(0)->text(), pad);
    EXPECT_TRUE(f->usertext(0)->isReadOnly());
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("3"));
    EXPECT_FALSE(f->cmdBrowse()->isEnabled());
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_EQ(breedtes(), (std::vector<int>{480, 600, 720}));
    EXPECT_EQ(koppen(), QStringList({"Naam", "Adres", "Plaats"}));
    EXPECT_EQ(aantalRijen(f->lvwCSV()), 0);

    // As many rows as records: the header row is no row of its own.
    lees();
    ASSERT_EQ(aantalRijen(f->lvwCSV()), 3);
    EXPECT_EQ(koppen(), QStringList({"Naam", "Adres", "Plaats"}));
    EXPECT_EQ(rij(0), QStringList({"Berg", "Dorpsstraat 1", "Ede"}));
    EXPECT_EQ(rij(1), QStringList({"", "", ""})) << "an empty line is an empty row";
    EXPECT_EQ(rij(2), QStringList({"Veen", "Kerkpad 2", ""}));
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();

    // Two clicks on a head sort both ways; a click on another head flips the order again.
    klikLijstKop(f->lvwCSV(), 0);
    EXPECT_EQ(kolomTeksten(f->lvwCSV(), 0), QStringList({"", "Berg", "Veen"}));
    klikLijstKop(f->lvwCSV(), 0);
    EXPECT_EQ(kolomTeksten(f->lvwCSV(), 0), QStringList({"Veen", "Berg", ""}));
    klikLijstKop(f->lvwCSV(), 2);
    EXPECT_EQ(kolomTeksten(f->lvwCSV(), 2), QStringList({"", "", "Ede"}));
    EXPECT_EQ(koppen(), QStringList({"Naam", "Adres", "Plaats"})) << "sorting moves no name";
}

// A Dutch bank's file: separated by ";", amounts with a decimal comma, quoted fields (one with
// a line break and one with a doubled quote), UTF-8 with a byte-order mark.
TEST_F(CsvViewer, ASemicolonFileWithQuotesShowsItsColumnsAndWholeAmounts)
{
    open();
    kies(schrijf("\xef\xbb\xbf\"Datum\";\"Naam\";\"Af Bij\";\"Bedrag (EUR)\";\"Mededelingen\"\r\n"
                 "\"20260301\";\"Verhuur zaal\";\"Bij\";\"200,00\";\"Factuur 20260001\r\nmaart\"\r\n"
                 "\"20260302\";\"Caf\xc3\xa9 \"\"De Kroon\"\"\";\"Af\";\"12,50\";\"\"\r\n"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("2")) << "the line break inside quotes ends no record";
    EXPECT_EQ(breedtes(), (std::vector<int>{600, 480, 720, 1440, 1440}));
    EXPECT_EQ(koppen(), QStringList({"Datum", "Naam", "Af Bij", "Bedrag (EUR)", "Mededelingen"}));
    lees();
    ASSERT_EQ(aantalRijen(f->lvwCSV()), 2);
    EXPECT_EQ(rij(0), QStringList({"20260301", "Verhuur zaal", "Bij", "200,00", "Factuur 20260001\r\nmaart"}));
    EXPECT_EQ(rij(1), QStringList({"20260302", QStringLiteral("Café \"De Kroon\""), "Af", "12,50", ""}));
}

// A header row that leaves a column unnamed, and a record that reaches past it: those columns
// are "Kolom" and their number, the added one as wide as that caption.
TEST_F(CsvViewer, AColumnTheHeaderRowDoesNotNameIsNumbered)
{
    open();
    kies(schrijf("Naam,,Plaats\r\nBerg,1,Ede,x\r\n"));
    EXPECT_EQ(koppen(), QStringList({"Naam", "Kolom 2", "Plaats"}));
    lees();
    EXPECT_EQ(koppen(), QStringList({"Naam", "Kolom 2", "Plaats", "Kolom 4"}));
    EXPECT_EQ(breedtes(), (std::vector<int>{480, 0, 720, 840}));
    EXPECT_EQ(rij(0), QStringList({"Berg", "1", "Ede", "x"}));
}

// A file too large, a named pipe and a folder are refused as files the viewer does not read,
// naming the file, not as a failure of the program; another file can be chosen then.
TEST_F(CsvViewer, AFileItDoesNotReadIsRefusedNamingItAndAnotherCanBeChosen)
{
    const QString groot = schrijf("a;b\r\n", QStringLiteral("groot.csv"));
    {
        QFile b(groot);
        ASSERT_TRUE(b.resize(banking::MaxCsvBestand + 1)); // sparse: nothing is written to the disk
    }
    const QString pijp = adm.root() + QStringLiteral("pijp.csv");
    ASSERT_EQ(mkfifo(QFile::encodeName(pijp).constData(), 0600), 0);
    const std::pair<QString, QString> gevallen[] = {
        {groot, QStringLiteral("Het bestand is te groot om in te lezen.")},
        {pijp, QStringLiteral("Het gekozen bestand is geen gewoon bestand.")},
        {adm.root(), QStringLiteral("Het gekozen bestand is geen gewoon bestand.")},
    };
    for (const auto& [pad, reden] : gevallen) {
        open();
        adm.ui.expectMessage(reden + QStringLiteral("\r\n\r\n") + pad);
        kies(pad);
        ASSERT_TRUE(adm.ui.allShown()) << pad.toStdString();
        EXPECT_EQ(adm.ui.lastShown().text, reden + QStringLiteral("\r\n\r\n") + pad);
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
        EXPECT_EQ(adm.ui.lastShown().title, s.MeldingTitel);
        EXPECT_TRUE(f->cmdBrowse()->isEnabled());
        EXPECT_TRUE(f->usertext(0)->text().isEmpty());
        EXPECT_FALSE(f->usertext(0)->isReadOnly());
        EXPECT_TRUE(f->usertext(1)->text().isEmpty());
        EXPECT_FALSE(f->cmdExecute()->isEnabled());
        EXPECT_EQ(f->lvwCSV()->model()->columnCount(), 0);

        kies(schrijf("Naam,Plaats\r\nBerg,Ede\r\n"));
        EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("1"));
        EXPECT_TRUE(f->cmdExecute()->isEnabled());
    }

    // Grown past the limit between "Bl&aderen" and "&Inlezen": refused, the list stays empty
    // and "&Inlezen" can be pressed again.
    const QString pad = schrijf("Naam,Plaats\r\nBerg,Ede\r\n");
    {
        QFile b(pad);
        ASSERT_TRUE(b.resize(banking::MaxCsvBestand + 1));
    }
    adm.ui.expectMessage(QStringLiteral("Het bestand is te groot om in te lezen.\r\n\r\n") + pad);
    lees();
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(aantalRijen(f->lvwCSV()), 0);
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
}

TEST_F(CsvViewer, AFileOfOnlyItsFirstLineLeavesReadingOff)
{
    open();
    kies(schrijf("Naam,Adres,Plaats"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
}

TEST_F(CsvViewer, ACancelledChoiceLeavesTheViewerAsItWas)
{
    open();
    kies(QString());
    EXPECT_TRUE(f->cmdBrowse()->isEnabled());
    EXPECT_TRUE(f->usertext(0)->text().isEmpty());
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
}

TEST_F(CsvViewer, AFileThatIsGoneShowsTheErrorBoxAndLosesNothing)
{
    open();
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\nHet bestand is niet aangetroffen."));
    kies(adm.root() + QStringLiteral("weg.csv"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutmelding"));
    EXPECT_EQ(adm.ui.lastShown().flags & 0x70, ui::vbCritical);
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    f.reset();

    // Removed between "Bl&aderen" and "&Inlezen": the list stays empty and can be read later.
    open();
    const QString pad = schrijf("a,b\r\n1,2\r\n");
    kies(pad);
    QFile::rename(pad, pad + QStringLiteral(".weg"));
    adm.ui.expectMessage(QStringLiteral("Het bestand is niet aangetroffen."));
    lees();
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(aantalRijen(f->lvwCSV()), 0);
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    QFile::rename(pad + QStringLiteral(".weg"), pad);
    lees();
    EXPECT_EQ(aantalRijen(f->lvwCSV()), 1);
}

TEST_F(CsvViewer, LongerLinesWideLinesAndLongFilesLoad)
{
    open();
    QByteArray inhoud = "a,b\nx,y,zzz\n";
    inhoud += QByteArray(149, ',') + "\n";
    for (int i = 0; i < 40000; ++i)
        inhoud += "r" + QByteArray::number(i) + ",caf\xe9\n";
    kies(schrijf(inhoud));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("40002"));
    lees();
    EXPECT_EQ(aantalRijen(f->lvwCSV()), 40002);
    EXPECT_EQ(f->lvwCSV()->model()->columnCount(), 150) << "a line with more fields adds columns";
    EXPECT_EQ(common::KolomBreedteTwips(f->lvwCSV(), 2), 840) << "as wide as its caption, Kolom 3";
    EXPECT_EQ(cel(f->lvwCSV(), 2, 1), QStringLiteral("café"));
}

// A sort of many lines lets the window paint while it ranks and orders them, and orders every
// line: each text after the one before it, as the list compares them (words, without case).
TEST_F(CsvViewer, ASortOfManyLinesLetsTheWindowPaintAndOrdersEveryLine)
{
    open();
    QByteArray inhoud = "Naam,Plaats\n";
    for (int i = 0; i < 40000; ++i)
        inhoud += (i % 3 ? "naam " : "Naam ") + QByteArray::number(std::int64_t(i) * 7919 % 40000) + ",Ede\n";
    kies(schrijf(inhoud));
    lees();
    ASSERT_EQ(aantalRijen(f->lvwCSV()), 40000);
    Stiltemeter meter;
    emit f->lvwCSV()->horizontalHeader()->sectionClicked(0);
    EXPECT_GT(meter.beurten(), 0);
    QCollator c(QLocale(QLocale::Dutch, QLocale::Netherlands));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    const QStringList kolom = kolomTeksten(f->lvwCSV(), 0);
    ASSERT_EQ(kolom.size(), 40000);
    int verkeerd = 0;
    for (qsizetype i = 1; i < kolom.size(); ++i)
        verkeerd += c.compare(kolom[i - 1], kolom[i]) > 0;
    EXPECT_EQ(verkeerd, 0);
    EXPECT_EQ(kolom.front(), QStringLiteral("Naam 0"));
}

TEST_F(CsvViewer, ThePrintDialogOffersBothLayouts)
{
    open();
    kies(schrijf("a,b\r\n1,2\r\n"));
    lees();
    QStringList aangeboden;
    QString context;
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        context = s.overdracht.DialoogContext;
        for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
            aangeboden << d.lstAfdrukken()->item(i)->text();
    };
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    EXPECT_EQ(context, QStringLiteral("leescsv"));
    EXPECT_EQ(aangeboden, QStringList({"Overzicht CSV-bestand (A4)", "Overzicht CSV-bestand (Landscape)"}));
}

// Two pages: the header row's names cut to their columns (a column of width 0 without one), a
// value running into the next column and two values of one place over each other, even rows
// shaded, and the rows of the second page one line lower under one more rule.
TEST_F(CsvViewer, ThePrintMatchesItsGoldenPages)
{
    s.PrintArcering = true;
    catalog.a4.hoogte = 5200;
    open();
    QByteArray inhoud = "Naam,Adres,Plaats,,K\r\n";
    for (int i = 1; i <= 18; ++i)
        inhoud += "Lid " + QByteArray::number(i) + ",Een lang adres dat doorloopt " + QByteArray::number(i) + ",Ede,x,y\r\n";
    kies(schrijf(inhoud));
    lees();
    s.PrintOrientatie = 1;
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    RecordingCanvas& c = laatsteRun();
    EXPECT_EQ(c.pages(), 2);
    // The file's folder differs per run.
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c).replace(adm.root(), QStringLiteral("/map/")), QStringLiteral("leescsv")));

    // The second layout through the print dialog prints in landscape.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(1);
        emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(1));
        QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
    };
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    ASSERT_FALSE(catalog.geopend.empty());
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 2);
}

} // namespace
} // namespace tv::test
