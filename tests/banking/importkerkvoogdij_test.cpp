// The import of the national church chart of accounts: the reading of a chart file, the import
// driven through its screen (lengths, questions, the emptying, refusals that write nothing, a
// failure at each write) and the four prints on the recording canvas.
#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/PaginaDump.h"
#include "support/Vensterkeuring.h"
#include "support/Gevonden.h"
#include "support/Weigerbestanden.h"

#include "banking/ImportKerkvoogdij.h"
#include "banking/frmImportKerkvoogdij.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Query.h"
#include "shell/Dispatch.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <map>

namespace tv::test {
namespace {

using namespace banking;

// A click on an option or check box where a person clicks it: on its mark.
void KlikKeuze(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

QByteArray Schema(const QByteArray& regels, const QByteArray& kop = "REKENINGSCHEMA Gemeente")
{
    return kop + "\r\n" + regels;
}

TEST(ChurchChart, TheLinesOfAChartFile)
{
    // The place of the first ";" decides what a line is: as second character it makes a main
    // grouping, as third a sub grouping, and otherwise an account. Lines without one are headings
    // that switch the kind of the accounts after them, and they work without the colon or the last
    // letters too, as "Lastenrekening" shows.
    const QByteArray bestand = Schema("10.10;Voor elke markering\r\n"
                                      "Balansrekeningen\r\n"
                                      "1;Ac\ttiva\t\r\n"
                                      "12;Geldmiddelen\r\n"
                                      "Balansrekeningen:\r\n"
                                      "12.10;Kas\r\n"
                                      " 1;\tMet een\t spatie ervoor\r\n"
                                      ";Zonder code\r\n"
                                      "Lastenrekening\r\n"
                                      "41.865;Vijf cijfers\r\n"
                                      "41.70;Een omschrijving van veertig tekens lang!\r\n"
                                      "41.71;Met\ttwee\ttabs en verder nog wat tekst erbij\r\n"
                                      "41.72;Met een ; erin\r\n"
                                      "Batenrekeningen:\r\n"
                                      "8;Baten\r\n"
                                      "Bijlage Begraafplaats:\r\n"
                                      "86.10;Graven\r\n");
    // The 4 is the length of the account numbers and the false leaves out the cemetery appendix.
    const Schemalezing l = LeesKerkschema(bestand, Instantie::Gemeente, 4, false);
    ASSERT_FALSE(l.fout);
    ASSERT_EQ(l.hoofdverdichtingen.size(), 2u);
    EXPECT_EQ(l.hoofdverdichtingen[0].nummer, 1);
    EXPECT_EQ(l.hoofdverdichtingen[0].omschrijving, QStringLiteral("Activa")) << "a grouping's tabs go";
    EXPECT_EQ(l.hoofdverdichtingen[1].nummer, 8);
    ASSERT_EQ(l.subverdichtingen.size(), 2u);
    EXPECT_EQ(l.subverdichtingen[0].nummer, 12);
    // A sub grouping is linked to the main grouping by its first digit, 12 to 1.
    EXPECT_EQ(l.subverdichtingen[0].hoofdLink, 1);
    EXPECT_EQ(l.subverdichtingen[1].omschrijving, QStringLiteral("Met een spatie ervoor")) << "its \";\" is the third character";
    struct Verwacht {
        const char* reknr;
        const char* omschrijving;
        int soort, sub;
        const char* pknnr;
    };
    // An account number is the code without its dot, brought to the asked length: 41.865 becomes
    // 41865 and is cut to 4186, and its pknnr is cut along to 41.86. A line without a code becomes
    // 0000. The kind comes from the heading above the line and not from the first digit, which is
    // why 10.10 is profit and loss here and 12.10 is balance.
    const Verwacht verwacht[] = {
        {"1010", "Voor elke markering", 1, 0, "10.10"}, // before any marker: profit and loss
        {"1210", "Kas", 0, 12, "12.10"},
        {"0000", "Zonder code", 0, 0, "00.00"},
        {"4186", "Vijf cijfers", 1, 0, "41.86"},
        {"4170", "Een omschrijving van veertig t", 1, 0, "41.70"},
        {"4171", "Mettweetabs en verder nog wa", 1, 0, "41.71"}, // the tabs go after the cut to 30
        {"4172", "Met een ; erin", 1, 0, "41.72"},
    };
    ASSERT_EQ(l.rekeningen.size(), std::size(verwacht)) << "the appendix ends the chart when it is not taken";
    for (std::size_t i = 0; i < std::size(verwacht); ++i) {
        const SchemaRekening& r = l.rekeningen[i];
        EXPECT_EQ(r.reknr, QString::fromUtf8(verwacht[i].reknr)) << i;
        EXPECT_EQ(r.omschrijving, QString::fromUtf8(verwacht[i].omschrijving)) << i;
        EXPECT_EQ(r.soortRek, verwacht[i].soort) << i;
        EXPECT_EQ(r.pknnr, QString::fromUtf8(verwacht[i].pknnr)) << i;
    }
    EXPECT_EQ(l.rekeningen[2].subverdichting, 0) << "the sub grouping \" 1\" has no leading digit";

    // With six positions the numbers are filled up with zeros at the end instead of cut, so 86.10
    // becomes 861000. The appendix adds exactly one account to the seven.
    const Schemalezing metBijlage = LeesKerkschema(bestand, Instantie::Gemeente, 6, true);
    ASSERT_EQ(metBijlage.rekeningen.size(), std::size(verwacht) + 1);
    EXPECT_EQ(metBijlage.rekeningen.back().reknr, QStringLiteral("861000"));
    EXPECT_EQ(metBijlage.rekeningen.back().soortRek, 1);
    EXPECT_EQ(metBijlage.rekeningen[1].reknr, QStringLiteral("121000"));

    // This reading gives the account lines as the file has them: the same seven lines, but with
    // the code and the description uncut and the missing code left empty. Groupings and headings
    // are not in it.
    const auto origineel = LeesOrigineelSchema(bestand, false);
    ASSERT_EQ(origineel.size(), std::size(verwacht));
    EXPECT_EQ(origineel[3].code, QStringLiteral("41.865"));
    EXPECT_EQ(origineel[4].omschrijving, QStringLiteral("Een omschrijving van veertig tekens lang!"));
    EXPECT_EQ(origineel[2].code, QString());
    EXPECT_EQ(LeesOrigineelSchema(bestand, true).back().code, QStringLiteral("86.10"));
}

TEST(ChurchChart, AFileThatCannotBeImportedSaysWhyAndPlansNothing)
{
    const QString onjuist = OnjuistSchemaMelding;
    struct Geval {
        QByteArray bestand;
        Instantie instantie;
        QString melding;
    };
    const Geval gevallen[] = {
        {"  REKENINGSCHEMA Gemeente  \r\n41.10;A", Instantie::Gemeente, {}},
        {"\tREKENINGSCHEMA Gemeente\r\n41.10;A", Instantie::Gemeente, onjuist},
        {"REKENINGSCHEMA gemeente\r\n41.10;A", Instantie::Gemeente, onjuist},
        {"REKENINGSCHEMA Gemeente\r\n41.10;A", Instantie::Diaconie, onjuist},
        {"\r\nREKENINGSCHEMA Gemeente\r\n41.10;A", Instantie::Gemeente, onjuist},
        {"", Instantie::Gemeente, onjuist},
        {"REKENINGSCHEMA Gemeente\r\n4;Lasten\r\n41;Sub\r\n", Instantie::Gemeente, onjuist}, // no account
        {"REKENINGSCHEMA Gemeente\n41.10;A\n41.20;B", Instantie::Gemeente, {}},               // LF only
        {"REKENINGSCHEMA Gemeente\r41.10;A\r41.20;B", Instantie::Gemeente, {}},               // CR only
        {"REKENINGSCHEMA Gemeente\r\n41.10;A\r\n41.10;B", Instantie::Gemeente,
         QStringLiteral("Het rekeningschema bevat rekeningnummer 4110 twee keer (regel 2 en regel 3); het importeren wordt gestopt.")},
        {"REKENINGSCHEMA Gemeente\r\n41.865;A\r\n41.86;B", Instantie::Gemeente,
         QStringLiteral("Het rekeningschema bevat rekeningnummer 4186 twee keer (regel 2 en regel 3); het importeren wordt gestopt.")},
        {"REKENINGSCHEMA Gemeente\r\n4;A\r\n4;B\r\n41;C\r\n41.10;D\r\n41;E", Instantie::Gemeente,
         QStringLiteral("Het rekeningschema bevat hoofdverdichting 4 twee keer (regel 2 en regel 3);\r\n"
                        "Het rekeningschema bevat subverdichting 41 twee keer (regel 4 en regel 6); het importeren wordt gestopt.")},
        {"REKENINGSCHEMA Gemeente\r\n4;A\r\n4***;Een rekening als subtotaal", Instantie::Gemeente,
         QStringLiteral("Het rekeningschema bevat rekeningnummer 4*** twee keer (regel 2 en regel 3); het importeren wordt gestopt.")},
        {"REKENINGSCHEMA Gemeente\r\n41.10;" + QByteArray(100000, 'x'), Instantie::Gemeente, {}},
    };
    // An empty message in the table stands for a file that can be imported, so both results are
    // checked from the one column.
    for (const Geval& g : gevallen) {
        const Importvoorbereiding v = MaakImportplan(g.bestand, g.instantie, 4, false);
        EXPECT_EQ(v.fout, g.melding) << g.bestand.left(60).constData();
        EXPECT_EQ(v.plan.has_value(), g.melding.isEmpty()) << g.bestand.left(60).constData();
    }
    // The fixed seed gives the same thirty files at each run, so a failure can be repeated.
    QRandomGenerator rnd(11);
    for (int i = 0; i < 30; ++i) {
        // The header is valid, so the random bytes reach the reading of the lines instead of being
        // turned away at the first one.
        QByteArray b = "REKENINGSCHEMA Gemeente\r\n";
        for (int k = int(rnd.bounded(2000)); k > 0; --k)
            b += char(rnd.bounded(256));
        const Importvoorbereiding v = MaakImportplan(b, Instantie::Gemeente, 4, true);
        // Whatever the bytes hold, there is either a plan or a reason, not both and not neither.
        EXPECT_NE(v.plan.has_value(), !v.fout.isEmpty());
    }
    // 3 and 9 lie just outside the range, while 4 and 8 below are still accepted. A sign or a
    // letter after the digit refuses the text, but a blank before it does not.
    for (const char* l : {"3", "9", "x", "", "4x", "-4"})
        EXPECT_FALSE(LeesPositiesGrbnr(QString::fromUtf8(l))) << l;
    EXPECT_EQ(LeesPositiesGrbnr(QStringLiteral("4")), 4);
    EXPECT_EQ(LeesPositiesGrbnr(QStringLiteral(" 8")), 8);
}

// A chart of 3 main groupings, 12 sub groupings and 200 accounts, 41.86 among them.
QByteArray Tweehonderd()
{
    // The sections stand in a list because their order matters: the heading before a group of
    // accounts sets their kind.
    const QList<QPair<QByteArray, QByteArray>> secties = {
        {"Balansrekeningen:", "1"}, {"Lastenrekeningen:", "4"}, {"Batenrekeningen:", "8"}};
    const QMap<QByteArray, QList<QByteArray>> subs = {{"1", {"05", "10", "11", "12"}}, {"4", {"41", "42", "43", "44"}},
                                                    {"8", {"80", "81", "82", "83"}}};
    QByteArray b;
    int aantal = 0;
    for (const auto& [marker, hoofd] : secties) {
        b += marker + "\r\n" + hoofd + ";Hoofdgroep " + hoofd + "\r\n";
        for (const QByteArray& sub : subs[hoofd]) {
            b += sub + ";Subgroep " + sub + "\r\n";
            // Group 41 starts at 70 so that its seventeen accounts run from 41.70 to 41.86, the
            // account the tests look up. The other groups run from 10 to 26.
            const int van = sub == "41" ? 70 : 10;
            // Twelve groups of 17 would give 204 accounts. The count runs on over the groups and
            // stops at 200, so the last group, 83, gets 13.
            for (int k = 0; k < 17 && aantal < 200; ++k, ++aantal)
                b += sub + "." + QByteArray::number(van + k) + ";Rekening " + sub + "." + QByteArray::number(van + k) + "\r\n";
        }
    }
    return Schema(b);
}

class ChartImport : public PrintTest {
protected:
    std::unique_ptr<frmImportKerkvoogdij> f;

    ChartImport()
    {
        s.HuidigAdminNr = QStringLiteral("01");
        s.HuidigBoekjaar = QStringLiteral("2012");
        // The length starts at 5, a value the imports here do not choose, so finding 4 or 6
        // afterwards proves that the import wrote it. The blanks around the name below serve the
        // check that the screen shows it trimmed.
        Administratie(s).instellingen({.positiesGrbnr = 5});
        s.database().execute(QStringLiteral("UPDATE UserGegevens SET Naam = ' Hervormde Gemeente '"));
        schrijf(Instantie::Gemeente, Tweehonderd());
    }
    void TearDown() override
    {
        f.reset();
        // A message that a test announced but that was not shown makes the test fail here, also
        // where the test itself does not look.
        EXPECT_TRUE(adm.ui.allShown());
    }
    db::Database& d() { return s.database(); }
    void schrijf(Instantie i, const QByteArray& inhoud)
    {
        // The file is opened for writing from scratch, so a test can replace the chart of the
        // constructor. It is closed when the method ends, before the import reads it.
        QFile b(adm.dataDir() + SchemaBestandsnaam(i));
        // An ASSERT leaves only this method, not the test that called it, so the test runs on with
        // the file that was there.
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write(inhoud);
    }
    void open()
    {
        // The new screen is made before the old one is let go. Tests that open it again therefore
        // reset f first, so that two screens do not exist side by side.
        f = std::make_unique<frmImportKerkvoogdij>(s);
        f->show();
        QApplication::processEvents();
    }
    // Chooses the kind and the length and presses "&Uitvoeren".
    void voerUit(int keuze, const QString& lengte = QStringLiteral("4"), bool begraafplaats = false)
    {
        // The kind has to be clicked before the cemetery box: the box is disabled until the church
        // council is chosen, and choosing the deacons' board unticks it. A negative kind leaves
        // the choice as it stands.
        if (keuze >= 0)
            KlikKeuze(f->optKeuze(keuze));
        if (begraafplaats)
            KlikKeuze(f->chkBegraafplaats());
        f->usertext(3)->setText(lengte);
        QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
    }
    QString druk(int layout)
    {
        p.SetupPrinterPage();
        f->Afdrukken(layout, 1, false);
        // The temporary folder of the test is replaced by a fixed name, since the path would
        // otherwise differ at each run and no golden page could match. Without a print the text is
        // empty.
        return laatste() ? PaginaDump(laatsteRun()).replace(adm.root(), QStringLiteral("/map/")) : QString();
    }
    std::int64_t aantal(const QString& tabel)
    {
        auto q = d().query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabel));
        q.next();
        return q.integer(0);
    }
    // An administration with books: a chart, a journal, a relation, an open item, a mutation.
    void metBoeken(bool metSchema = true)
    {
        // With metSchema false the books stand without a chart, the case in which the import asks
        // whether it may add one. With it, there is a chart to overwrite and the import asks two
        // questions instead.
        Administratie a(s);
        if (metSchema)
            a.hoofdverdichting(1, QStringLiteral("Oud")).rekening(QStringLiteral("1000"), QStringLiteral("Kas"));
        a.dagboek(1, QStringLiteral("Kas"))
            .relatie(QStringLiteral("1234"), QStringLiteral("Jansen"))
            .openstaandePost(QStringLiteral("1234"), {.faktuurnr = QStringLiteral("F1"), .datum = QStringLiteral("20120301"),
                                                       .bedrag = Currency::fromUnits(10)})
            .mutatie(QStringLiteral("1000"), QStringLiteral("D"), Currency::fromUnits(5));
    }
};

// The charts the program ships: every cost account (the rubrics of 4 and 5, 56.10 among them)
// is booked debit and every income account credit, so journal entry proposes the side and the
// budget screen its kind; balance accounts have none. The financial assets' grouping keeps
// its diaeresis.
TEST(ShippedChart, EveryCostAndIncomeAccountHasItsBookingSide)
{
    for (Instantie i : {Instantie::Gemeente, Instantie::Diaconie}) {
        QFile f(QStringLiteral(TV_BIN_DIR "/Data/") + SchemaBestandsnaam(i));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        // The appendix is taken along, so the cemetery accounts are held to the same rule.
        const Importvoorbereiding v = MaakImportplan(f.readAll(), i, 4, true);
        ASSERT_TRUE(v.plan) << v.fout.toStdString();
        int vijf = 0;
        for (const Importrekening& r : v.plan->rekeningen) {
            // The import makes the subtotal accounts itself from the groupings; they have no code
            // from the file and no booking side of their own to check.
            if (r.pknnr.isEmpty())
                continue; // a subtotal
            const QChar g = r.GrootboekReknr.front();
            // Costs are 4 and 5, income is 8, and for any other first digit the side must be
            // empty, so a side given by mistake to a balance account fails too.
            const QString verwacht = g == u'4' || g == u'5' ? QStringLiteral("D") : g == u'8' ? QStringLiteral("C") : QString();
            EXPECT_EQ(r.BoekingsTeken, verwacht) << r.GrootboekReknr.toStdString();
            vijf += g == u'5' ? 1 : 0;
        }
        // Makes sure there are accounts of rubric 5 to check; a chart without them would pass the
        // loop without testing that rule.
        EXPECT_GT(vijf, 10);
        // The name may be a main or a sub grouping, as the two boards' charts need not place it
        // alike. A diaeresis lost in reading the file makes the comparison fail.
        bool financieel = false;
        for (const SchemaHoofdverdichting& h : v.plan->hoofdverdichtingen)
            financieel = financieel || h.omschrijving == QStringLiteral("Financiële activa");
        for (const SchemaSubverdichting& sub : v.plan->subverdichtingen)
            financieel = financieel || sub.omschrijving == QStringLiteral("Financiële activa");
        EXPECT_TRUE(financieel);
    }
}

// The charts the program ships: every account keeps a description of its own within the 30
// characters the import keeps, so no two accounts read alike.
TEST(ShippedChart, EveryAccountReadsDifferently)
{
    for (Instantie i : {Instantie::Gemeente, Instantie::Diaconie}) {
        QFile f(QStringLiteral(TV_BIN_DIR "/Data/") + SchemaBestandsnaam(i));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const Schemalezing l = LeesKerkschema(f.readAll(), i, 4, true);
        ASSERT_FALSE(l.fout) << l.fout->toStdString();
        // A chart read as nearly empty would have no double descriptions either, so the size is
        // checked first.
        ASSERT_GT(l.rekeningen.size(), 100u);
        std::map<QString, QString> gezien;
        for (const SchemaRekening& r : l.rekeningen) {
            // An emplace on a description already present changes nothing and points to the entry
            // there, so the message can name both accounts that share the text.
            const auto [plek, nieuw] = gezien.emplace(r.omschrijving, r.reknr);
            EXPECT_TRUE(nieuw) << r.reknr.toStdString() << " and " << plek->second.toStdString() << " both read \""
                               << r.omschrijving.toStdString() << '"';
        }
    }
}

TEST_F(ChartImport, TheMenuEntryAndTheOpenedScreen)
{
    EXPECT_EQ(aanwezig(shell::ZoekToolActie(QStringLiteral("ID_ImporterenKerkvoogdijgegevens")), "shell::ZoekToolActie").formulier,
              QStringLiteral("frmImportKerkvoogdij"));
    open();
    // The screen proposes 4 whatever the administration has; its own length was set to 5.
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("4"));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("Admnr.: 01 - 2012 - Hervormde Gemeente"));
    EXPECT_FALSE(f->chkBegraafplaats()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    // The inspection returns its findings as texts, and each becomes a failure of its own, so one
    // run shows them together.
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    int geimporteerd = 0;
    for (const QLabel* l : f->findChildren<QLabel*>())
        geimporteerd += l->text() == QStringLiteral("geïmporteerd!");
    EXPECT_EQ(geimporteerd, 3) << "the three result lines end in \"geïmporteerd!\"";
    // The deacons' board unticks and disables the cemetery box; the church council enables it.
    KlikKeuze(f->optKeuze(0));
    EXPECT_TRUE(f->chkBegraafplaats()->isEnabled());
    EXPECT_FALSE(f->chkBegraafplaats()->isChecked());
    // The box is ticked first, so that the change to the deacons' board has a tick to take away.
    // Going back to the church council enables the box again but does not bring the tick back.
    KlikKeuze(f->chkBegraafplaats());
    KlikKeuze(f->optKeuze(1));
    EXPECT_FALSE(f->chkBegraafplaats()->isEnabled());
    EXPECT_FALSE(f->chkBegraafplaats()->isChecked());
    KlikKeuze(f->optKeuze(0));
    EXPECT_TRUE(f->chkBegraafplaats()->isEnabled());
    EXPECT_FALSE(f->chkBegraafplaats()->isChecked());
}

TEST_F(ChartImport, AnEmptyAdministrationGetsTheChartItsSubtotalsAndTheLength)
{
    open();
    // No message is announced: without a chart and without books there is nothing to ask.
    voerUit(0);
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("200"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("3"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("12"));
    // 200 accounts and a subtotal account for each of the 3 main and 12 sub groupings.
    EXPECT_EQ(aantal(QStringLiteral("RekeningSchema")), 215);
    const auto r = tabellen::LeesRekening(d(), QStringLiteral("4186"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Hoofdverdichting, 4);
    EXPECT_EQ(r->Subverdichting, 41);
    // Main grouping 4, sub grouping 41 and the account number, filled with zeros to 3, 3 and 8
    // digits: 004, 041 and 00004186.
    EXPECT_EQ(r->HoofdSubReknr, QStringLiteral("00404100004186"));
    EXPECT_EQ(r->pknnr, QStringLiteral("41.86"));
    EXPECT_EQ(r->BoekingsTeken, QStringLiteral("D"));
    EXPECT_EQ(r->SoortRek, 1);
    EXPECT_EQ(r->BTWKODE, -1);
    EXPECT_FALSE(r->BTWRekening || r->Kostenplaats || r->SubAdmin || r->LiquiditeitsRekening);
    EXPECT_EQ(r->MutatieDatum, QStringLiteral("20120315"));
    EXPECT_EQ(aanwezig(tabellen::LeesRekening(d(), QStringLiteral("8110")), "tabellen::LeesRekening").BoekingsTeken, QStringLiteral("C"));
    EXPECT_EQ(aanwezig(tabellen::LeesRekening(d(), QStringLiteral("1210")), "tabellen::LeesRekening").SoortRek, 0);
    // A subtotal account is the number of its grouping filled with asterisks to the length of the
    // account numbers. It carries the fixed text 9 instead of a key built from groupings.
    for (const char* nr : {"1***", "05**", "41**"}) {
        const auto t = tabellen::LeesRekening(d(), QString::fromUtf8(nr));
        ASSERT_TRUE(t) << nr;
        EXPECT_EQ(t->HoofdSubReknr, QStringLiteral("9")) << nr;
        EXPECT_EQ(t->SoortRek, 0) << nr;
        EXPECT_TRUE(t->pknnr.isEmpty()) << nr;
    }
    EXPECT_EQ(aanwezig(tabellen::LeesRekening(d(), QStringLiteral("41**")), "tabellen::LeesRekening").Omschrijving, QStringLiteral("Subgroep 41"));
    EXPECT_EQ(tabellen::LeesUserGegevens(d()).PositiesGrbnr, 4);
    // The length has to change in the running session as well as in the table, or the open program
    // would go on with 5 positions.
    EXPECT_EQ(s.PositiesGrbnr, 4);
    // The print of the file's lines reads this path later, so the import must leave it pointing at
    // the file it took.
    EXPECT_EQ(s.WerkBestandPad, adm.dataDir() + SchemaBestandsnaam(Instantie::Gemeente));
    // One run per opened screen: the button and the length are closed off, and printing becomes
    // possible because there is now a chart from this run.
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->usertext(3)->isReadOnly());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
}

TEST_F(ChartImport, ALengthOfSixGivesSixPositionsAndOtherLengthsAreRefusedFirst)
{
    metBoeken();
    const QString voor = dumpDatabase(d());
    open();
    // The length is judged before the questions about overwriting, so just this one message is
    // announced although there is a chart. The button stays enabled, which lets the same screen be
    // used for the next length.
    for (const char* lengte : {"3", "9", "x"}) {
        adm.ui.expectMessage(PositiesGrbnrMelding);
        voerUit(0, QString::fromUtf8(lengte));
        ASSERT_TRUE(adm.ui.allShown()) << lengte;
        EXPECT_TRUE(f->cmdExecute()->isEnabled());
    }
    EXPECT_EQ(dumpDatabase(d()), voor);
    f.reset();
    // Taking away the chart but not the books turns this into the case of adding, with its single
    // question.
    d().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    d().execute(QStringLiteral("DELETE FROM Hoofdverdichting"));
    open();
    adm.ui.expectMessage(ToevoegenVraag, ui::vbYes);
    voerUit(0, QStringLiteral("6"));
    ASSERT_TRUE(adm.ui.allShown());
    // The code 41.86 filled up to six positions; the subtotals below get their asterisks up to the
    // same length.
    EXPECT_TRUE(tabellen::LeesRekening(d(), QStringLiteral("418600")));
    EXPECT_TRUE(tabellen::LeesRekening(d(), QStringLiteral("1*****")));
    EXPECT_TRUE(tabellen::LeesRekening(d(), QStringLiteral("41****")));
    EXPECT_EQ(s.PositiesGrbnr, 6);
    EXPECT_EQ(aantal(QStringLiteral("Dagboek")), 1) << "without a chart nothing is emptied";
    EXPECT_EQ(aantal(QStringLiteral("RelatieGegevens")), 1);
}

// Books without a chart: the chart is added to them only after a question; No closes the screen
// and writes nothing.
TEST_F(ChartImport, AddingToBooksWithoutAChartAsksFirst)
{
    metBoeken(false);
    const QString voor = dumpDatabase(d());
    open();
    adm.ui.expectMessage(ToevoegenVraag, ui::vbNo);
    voerUit(0);
    ASSERT_TRUE(adm.ui.allShown());
    // The second button is the default, so a bare Enter answers No and leaves the books alone.
    EXPECT_EQ(adm.ui.shown().back().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dumpDatabase(d()), voor);
    f.reset();
    // An administration without any books gets its chart without a question.
    for (const char* tabel : {"Dagboek", "RelatieGegevens", "OpenstaandePosten", "GrootboekMutaties"})
        d().execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabel));
    // Guards the step before it: were one of the tables still filled, the question would come
    // after all and the run below would test something else.
    ASSERT_FALSE(HeeftAndereGegevens(d()));
    open();
    voerUit(0);
    // The count runs from the start of the test, so the one message is the question of the first
    // half; the second import asked nothing.
    EXPECT_TRUE(adm.ui.shown().size() == 1u);
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("200"));
}

TEST_F(ChartImport, NoToEitherQuestionClosesAndChangesNothing)
{
    metBoeken();
    const QString voor = dumpDatabase(d());
    // The first round answers No at once, the second says Yes to overwriting and No to the
    // removal. Both must end the same way, with the screen closed and the database unchanged.
    for (int nee = 0; nee < 2; ++nee) {
        open();
        adm.ui.expectMessage(QStringLiteral("Er is reeds een rekeningschema aangetroffen - wilt u dit overschrijven ?"),
                             nee == 0 ? ui::vbNo : ui::vbYes);
        if (nee == 1)
            adm.ui.expectMessage(QStringLiteral("Alle gegevens worden verwijderd incl. eventueel gemaakte boekingen - is dit akkoord ?"),
                                 ui::vbNo);
        voerUit(0);
        ASSERT_TRUE(adm.ui.allShown());
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(dumpDatabase(d()), voor);
        f.reset();
    }
}

TEST_F(ChartImport, YesAndYesEmptyTheNineteenTablesAndKeepTheSettingsAndMembers)
{
    metBoeken();
    d().execute(QStringLiteral("INSERT INTO AdminGegevens (Boekjaar) VALUES ('2012')"));
    // The number of rows of each table that is not on the list to be emptied, joined into one
    // text. Comparing it before and after the import covers such tables without naming them, later
    // ones included.
    const auto gebleven = [&] {
        QString t;
        for (const QString& tabel : d().tableNames())
            if (!TeLegenTabellen().contains(tabel))
                t += tabel + u'=' + QString::number(aantal(tabel)) + u' ';
        return t;
    };
    const QString voor = gebleven();
    // The other board's chart, with one main grouping, one sub grouping and one account, so the
    // rows after the import can be counted by hand.
    schrijf(Instantie::Diaconie, Schema("Lastenrekeningen:\r\n5;Diaconaal\r\n50;Plaatselijk\r\n50.10;Hulp\r\n",
                                        "REKENINGSCHEMA Diaconie"));
    open();
    adm.ui.expectMessage(QStringLiteral("wilt u dit overschrijven ?"), ui::vbYes);
    adm.ui.expectMessage(QStringLiteral("is dit akkoord ?"), ui::vbYes);
    voerUit(1);
    ASSERT_TRUE(adm.ui.allShown());
    // The three chart tables are left out because the import fills them again after the emptying;
    // their new contents are checked below.
    for (const QString& tabel : TeLegenTabellen())
        if (tabel != QLatin1String("RekeningSchema") && tabel != QLatin1String("Hoofdverdichting") &&
            tabel != QLatin1String("Subverdichting")) {
            EXPECT_EQ(aantal(tabel), 0) << tabel.toStdString();
        }
    // The old account must be gone, as it would otherwise stand among the new ones.
    EXPECT_FALSE(tabellen::LeesRekening(d(), QStringLiteral("1000")));
    EXPECT_EQ(aantal(QStringLiteral("RekeningSchema")), 3) << "5010, 5*** and 50**";
    EXPECT_EQ(aantal(QStringLiteral("Hoofdverdichting")), 1);
    EXPECT_EQ(gebleven(), voor) << "UserGegevens, AdminGegevens and LedenGegevens keep their rows";
}

TEST_F(ChartImport, RefusedFilesAndAFailureAtEachWriteLeaveEveryTableAsItWas)
{
    metBoeken();
    const QString voor = dumpDatabase(d());
    // Refusals differ per case, so messages are let through here and their text is checked
    // afterwards with lastShown.
    adm.ui.allowAnything();
    // The two answers are set in the order in which the screen asks, and have to be set again for
    // each run.
    auto beide = [&] {
        adm.ui.expectMessage(QStringLiteral("wilt u dit overschrijven ?"), ui::vbYes);
        adm.ui.expectMessage(QStringLiteral("is dit akkoord ?"), ui::vbYes);
    };
    struct Geval {
        QByteArray bestand;
        QString melding;
    };
    // The questions come first and the file is judged after them, so both are answered Yes here
    // and still nothing may have been emptied when the file is refused.
    const Geval gevallen[] = {
        {"REKENINGSCHEMA Diaconie\r\n41.10;A\r\n", OnjuistSchemaMelding},
        {"\r\nREKENINGSCHEMA Gemeente\r\n41.10;A\r\n", OnjuistSchemaMelding},
        {Schema("41.10;A\r\n41.10;B\r\n"), QStringLiteral("rekeningnummer 4110 twee keer (regel 2 en regel 3)")},
    };
    for (const Geval& g : gevallen) {
        schrijf(Instantie::Gemeente, g.bestand);
        open();
        beide();
        voerUit(0);
        EXPECT_TRUE(adm.ui.lastShown().text.contains(g.melding)) << adm.ui.lastShown().text.toStdString();
        EXPECT_EQ(dumpDatabase(d()), voor);
        f.reset();
    }
    QFile::remove(adm.dataDir() + SchemaBestandsnaam(Instantie::Gemeente));
    open();
    beide();
    voerUit(0);
    EXPECT_EQ(adm.ui.lastShown().text, QStringLiteral("Het bestand met het rekeningschema voor de gemeente is niet aangetroffen!"));
    // Without its file the import cannot be tried again from this screen, unlike after a wrong
    // length, which leaves the button enabled.
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_EQ(dumpDatabase(d()), voor);
    f.reset();

    // A failure at any write of the import: the message, and every table as it was.
    schrijf(Instantie::Gemeente, Tweehonderd());
    const Importvoorbereiding v = MaakImportplan(Tweehonderd(), Instantie::Gemeente, 4, false);
    ASSERT_TRUE(v.plan);
    // The import is run here without the screen. A database error counts as a failed run and any
    // other exception goes up to the test. After each failure the dump must equal the one from
    // before, so emptying and filling have to succeed or be undone together.
    const int mislukt = faalBijElkeSchrijfactie(
        d(),
        [&] {
            try {
                VoerImportUit(d(), *v.plan, true, QStringLiteral("20120315"));
                return true;
            } catch (const db::DbError&) {
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dumpDatabase(d()), voor) << n; });
    EXPECT_EQ(mislukt, 19 + 15 + 215 + 1) << "19 emptyings, 15 groupings, 215 accounts and the settings";
    // The last run met no failure and its chart stays, which the part below builds on.
    EXPECT_EQ(aantal(QStringLiteral("RekeningSchema")), 215);

    // Through the screen, with the message of a failed run.
    Administratie(s).rekening(QStringLiteral("1000"), QStringLiteral("Kas"));
    // A new starting point is needed, because the successful run above replaced the books of the
    // first dump.
    const QString daarna = dumpDatabase(d());
    int schrijfacties = 0;
    // The hundredth of the 250 writes counted above falls well after the start, when rows have
    // already been changed and there is something to undo.
    d().setWriteHook([&](const QString&) {
        if (++schrijfacties == 100)
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
    });
    open();
    beide();
    voerUit(0);
    // The hook refers to a local counter and would go on interfering with later writes, so it is
    // taken away as soon as the run is over.
    d().setWriteHook({});
    EXPECT_TRUE(adm.ui.lastShown().text.startsWith(QStringLiteral("Een onverwachte fout is opgetreden !\r\n"
                                                                     "De administratie is niet gewijzigd.\r\n")))
        << adm.ui.lastShown().text.toStdString();
    EXPECT_TRUE(adm.ui.lastShown().text.endsWith(QStringLiteral("schrijffout")));
    EXPECT_EQ(dumpDatabase(d()), daarna);
    // A failed run must not look like a finished one: no printing and no counts in the result
    // fields.
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->usertext(0)->text().isEmpty());
}

// A chart file too large, or a named pipe or a folder in its place, is refused as such, naming
// the file, not as a failed run: after both questions nothing is emptied, and once the file is
// right the screen opened again imports it.
TEST_F(ChartImport, AChartFileTooLargeOrNoRegularFileIsRefusedNamingIt)
{
    metBoeken();
    const QString voor = dumpDatabase(d());
    const QString pad = adm.dataDir() + SchemaBestandsnaam(Instantie::Gemeente);
    // The previous case may have left a folder, which a plain file removal cannot take away, hence
    // the two ways.
    const auto weg = [&] { QFileInfo(pad).isDir() ? QDir(pad).removeRecursively() : QFile::remove(pad); };
    // The cases are functions and not ready-made files, because they use the same path and each
    // can be made only once the one before it is cleared.
    const std::function<Weigerbestand()> gevallen[] = {
        [&] { return TeGrootBestand(pad, MaxSchemaBestand, Tweehonderd()); },
        [&] { return PijpBestand(pad); },
        [&] { return MapBestand(pad); },
    };
    for (const auto& maak : gevallen) {
        weg();
        const Weigerbestand b = maak();
        SCOPED_TRACE(b.reden.toStdString());
        open();
        adm.ui.expectMessage(QStringLiteral("wilt u dit overschrijven ?"), ui::vbYes);
        adm.ui.expectMessage(QStringLiteral("is dit akkoord ?"), ui::vbYes);
        // The refusal is the third message, after both questions, so the emptying has to wait
        // until the file has been read.
        adm.ui.expectMessage(WeigerTekst(b));
        voerUit(0);
        ASSERT_TRUE(adm.ui.allShown());
        // Checks the message shown against the file and the title of the program's messages.
        ExpectWeigering(adm.ui, b, s.MeldingTitel);
        EXPECT_EQ(dumpDatabase(d()), voor);
        EXPECT_TRUE(f->usertext(0)->text().isEmpty());
        EXPECT_FALSE(f->cmdPrinten()->isEnabled());
        EXPECT_TRUE(f->cmdClose()->isEnabled());
        f.reset();
    }
    // The folder of the last case has to go first, or the good chart could not be written in its
    // place.
    weg();
    schrijf(Instantie::Gemeente, Tweehonderd());
    open();
    adm.ui.expectMessage(QStringLiteral("wilt u dit overschrijven ?"), ui::vbYes);
    adm.ui.expectMessage(QStringLiteral("is dit akkoord ?"), ui::vbYes);
    voerUit(0);
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("200"));
}

// The four prints: accounts with their groupings, the groupings both ways, the file's lines.
class ChartImportPrint : public ChartImport {
protected:
    ChartImportPrint()
    {
        s.PrintArcering = true;
        Administratie a(s);
        // The chart is put straight into the tables to get rows an import would not give: a name
        // of thirty wide letters that tests the column width and a main grouping without sub
        // groupings.
        a.hoofdverdichting(4, QString(30, u'W')).hoofdverdichting(7, QStringLiteral("Zonder subs"));
        a.subverdichting(41, QStringLiteral("Pastoraat"), 4).subverdichting(42, QStringLiteral("Afschrijvingen"), 4);
        // Main grouping 9 does not exist, so this sub grouping and account 9910 have nothing above
        // them. Account 1210 likewise names groupings 1 and 12 that are not in the tables. The
        // prints must cope with such links.
        a.subverdichting(99, QStringLiteral("Wees"), 9);
        a.rekening(QStringLiteral("4170"), QStringLiteral("Predikant"), {.soort = 1, .hoofd = 4, .sub = 41});
        a.rekening(QStringLiteral("4210"), QStringLiteral("Gebouwen"), {.soort = 1, .hoofd = 4, .sub = 42});
        a.rekening(QStringLiteral("1210"), QStringLiteral("Kas"), {.soort = 0, .hoofd = 1, .sub = 12});
        a.rekening(QStringLiteral("9910"), QStringLiteral("Wees"), {.soort = 1, .hoofd = 9, .sub = 99});
        // This file serves the fourth print. It has an account without a code, an empty line, a
        // line of blanks, a description longer than the import keeps and an appendix.
        schrijf(Instantie::Gemeente, Schema("Balansrekeningen:\r\n1;Activa\r\n12;Geldmiddelen\r\n12.10;Kas\r\n;Zonder code\r\n"
                                            "\r\n   \r\nLastenrekeningen:\r\n41.70;Predikant met een omschrijving langer dan "
                                            "dertig tekens\r\nBijlage Begraafplaats:\r\n86.10;Graven\r\n"));
        // Normally the import sets this path. No import runs here, so the fixture does it before
        // the screen is opened.
        s.WerkBestandPad = adm.dataDir() + SchemaBestandsnaam(Instantie::Gemeente);
        open();
    }
};

TEST_F(ChartImportPrint, TheFourLayoutsMatchTheirGoldenPages)
{
    // An EXPECT per layout, so one page that differs does not hide the result of the others.
    for (int layout = 1; layout <= 3; ++layout)
        EXPECT_TRUE(KomtOvereenMetGolden(druk(layout), QStringLiteral("importkerkvoogdij_%1").arg(layout))) << layout;
    EXPECT_TRUE(KomtOvereenMetGolden(druk(4), QStringLiteral("importkerkvoogdij_4")));
}

// The imported chart's print: a subtotal line belongs to no grouping, so its grouping columns
// stay empty (its grouping number 0 would name main grouping 0 and sub grouping 00).
TEST_F(ChartImport, TheChartPrintLeavesTheGroupingsOfSubtotalLinesEmpty)
{
    // Groupings 0 and 00 really exist in this chart. A subtotal line that looked up its grouping
    // number 0 would find their names and print them, which other charts would not show.
    schrijf(Instantie::Gemeente, Schema("Balansrekeningen:\r\n0;Vaste activa\r\n00;Specificatie onroerende zaken\r\n"
                                        "00.10;Kerkgebouw\r\n1;Vlottende activa\r\n12;Geldmiddelen\r\n12.10;Kas\r\n"));
    open();
    voerUit(0);
    ASSERT_TRUE(f->cmdPrinten()->isEnabled());
    // The cells of each printed row, by its account number.
    std::map<QString, QStringList> rijen;
    QString nr;
    const QString dump = druk(1);
    // A line starting with "y " begins a new printed row, and the text at x 250 is its account
    // number. The texts that follow go to that number until the next row; what comes before a
    // number, such as a heading, is passed over.
    for (const QString& regel : dump.split(u'\n')) {
        if (regel.startsWith(QStringLiteral("y ")))
            nr.clear();
        const qsizetype q = regel.indexOf(u'"');
        if (q < 0)
            continue;
        // The text lies between the first and the last quote, so quotes inside it do not cut it
        // short.
        const QString tekst = regel.mid(q + 1, regel.lastIndexOf(u'"') - q - 1);
        if (regel.startsWith(QStringLiteral("  x 250 ")))
            nr = tekst;
        else if (!nr.isEmpty())
            rijen[nr] << tekst;
    }
    ASSERT_TRUE(rijen.count(QStringLiteral("0010")));
    EXPECT_EQ(rijen[QStringLiteral("0010")],
              (QStringList{"Kerkgebouw", "Balans", "Vaste activa", "Specificatie onroerende zaken"}));
    for (const char* subtotaal : {"00**", "0***", "1***", "12**"}) {
        // Checked before the row is used, because looking up a missing number in the map would add
        // an empty row.
        ASSERT_TRUE(rijen.count(QString::fromUtf8(subtotaal))) << subtotaal;
        // Two cells are left where an account such as 0010 has four: its main and sub grouping are
        // the ones that must be missing.
        EXPECT_EQ(rijen[QString::fromUtf8(subtotaal)].size(), 2) << subtotaal << ": "
            << rijen[QString::fromUtf8(subtotaal)].join(u'|').toStdString();
    }
}

TEST_F(ChartImport, TheFilePrintFollowsTheCemeteryChoiceAndAGoneFileIsSaid)
{
    schrijf(Instantie::Gemeente, Schema("41.70;Predikant\r\nBijlage Begraafplaats:\r\n86.10;Graven\r\n"));
    open();
    // The cemetery box is ticked for this run, and the prints afterwards must go by that choice.
    voerUit(0, QStringLiteral("4"), true);
    ASSERT_TRUE(f->cmdPrinten()->isEnabled());
    // The file print shows the code as written, 86.10, while the chart print below shows the
    // account number made from it, 8610.
    EXPECT_TRUE(druk(4).contains(QStringLiteral("\"86.10\""))) << "the appendix the import took";
    EXPECT_TRUE(druk(1).contains(QStringLiteral("\"8610\"")));

    QFile::remove(s.WerkBestandPad);
    // The file is read again at each print, so its absence shows up now, as a line on the page
    // instead of the accounts. The path begins with /map/ because druk replaces the test's folder.
    EXPECT_TRUE(druk(4).contains(QStringLiteral("\"Het bestand /map/Data/Kelva RekeningSchema gemeente.txt kan niet worden gelezen.\"")));

    // An empty chart prints nothing and shows no preview.
    d().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    bool voorbeeld = false;
    // Stands in for the preview window and notes that it was asked for; the flag must still be
    // false after the eight attempts below.
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) { return voorbeeld = true; };
    for (int layout = 1; layout <= 4; ++layout) {
        p.SetupPrinterPage();
        // Each layout is tried both ways, with the last argument true and false, so neither way
        // may start a run for an empty chart. The fourth layout is included although it prints
        // lines of the file.
        f->Afdrukken(layout, 1, true);
        f->Afdrukken(layout, 1, false);
        EXPECT_FALSE(p.laatsteRunVoltooid) << layout;
    }
    EXPECT_FALSE(voorbeeld);
}

} // namespace
} // namespace tv::test
