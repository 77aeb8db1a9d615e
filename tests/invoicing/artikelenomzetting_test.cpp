// The year-end roll-over of the article figures: the figures moved, the rows removed, the
// counts and sums shown, and a run that fails at any write changing nothing.
#include "ArtikelFixture.h"

#include "invoicing/ArtikelenOmzetting.h"
#include "invoicing/frmArtikelenOmzetting.h"
#include "support/Vensterkeuring.h"

#include <QtWidgets/QProgressBar>

using namespace tv::invoicing;

namespace tv::test {
namespace {

// Tests the year-end run through its window: a run turns the current year's quantity, turnover and
// margin of the articles in use into last year's figures and deletes the rows not in use. The
// fixture sets book year 2012 and boek() fills the table; a test then opens the form, queues the
// messages it expects and clicks cmdExecute. Messages have to be queued before the click, since
// the question is asked and answered during it. TearDown fails a test in which a queued message
// never came.
class ArticleRollOver : public ArtikelTest {
protected:
    ArticleRollOver() { Administratie(s).instellingen({.boekjaar = QStringLiteral("2012")}); }
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }
    // Three articles in use with figures, and a row that is not (recordcode NULL or 2).
    void boek()
    {
        artikel("1", "Bijbel", {.voorraad = 7});
        // Amounts are written in units of 1/10000: an omzetlopendjaar of 1200000 reads back as 120
        // and an Inkoopprijs of 60000 as 6.
        zet("1", QStringLiteral("aantallopendjaar = 3, omzetlopendjaar = 1200000, margelopendjaar = 400000,"
                                " MutatieDatum = '20120301', Inkoopprijs = 60000"));
        artikel("2", "Kaars");
        // Brings the quantities to 3 + 39997 = 40000, and its negative amounts of -5 and -1 bring
        // the sums to 120 - 5 = 115 and 40 - 1 = 39.
        zet("2", QStringLiteral("aantallopendjaar = 39997, omzetlopendjaar = -50000, margelopendjaar = -10000"));
        // Has no figures at all: it counts among the 3 articles moved, but not among the 2 that
        // the second run warns about.
        artikel("3", "Zegel");
        artikel("4", "Oud");
        zet("4", QStringLiteral("recordcode = NULL"));
        artikel("5", "Weg");
        zet("5", QStringLiteral("recordcode = 2"));
    }
};

TEST_F(ArticleRollOver, TheRunMovesTheFiguresAndRemovesTheRowsNotInUse)
{
    boek();
    auto f = open<frmArtikelenOmzetting>();
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("2012"));
    // The total of 5 includes the two rows that are not in use.
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("5"));
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    for (const QString& fout : KeurVenster(f.get()))
        ADD_FAILURE() << fout.toStdString();
    // First the question, "Nee" its default: what is overwritten and what goes.
    adm.ui.expectMessage(QStringLiteral("De aantallen, omzet en marge van het voorgaande jaar van 3 artikelen worden "
                                        "vervangen door die van het lopende jaar; het lopende jaar begint weer bij 0.\r\n"
                                        "2 artikelen die niet in gebruik zijn worden verwijderd.\r\n\r\n"
                                        "Wilt u de eindejaarsverwerking uitvoeren?"),
                         ui::vbYes);
    klik(f->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(adm.ui.lastShown().flags & ui::vbDefaultButton2);

    const auto a = rij("1");
    // The row is dereferenced from here on, so a missing article has to stop the test.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->aantalvorigjaar, 3);
    EXPECT_EQ(a->omzetvorigjaar, Currency::fromUnits(120));
    EXPECT_EQ(a->margevorigjaar, Currency::fromUnits(40));
    EXPECT_EQ(a->aantallopendjaar, 0);
    EXPECT_EQ(a->omzetlopendjaar, Currency());
    EXPECT_EQ(a->margelopendjaar, Currency());
    EXPECT_EQ(a->VOORRAAD, 7.0) << "the stock stays";
    EXPECT_EQ(a->Inkoopprijs, Currency::fromUnits(6));
    EXPECT_EQ(a->MutatieDatum, QStringLiteral("20120301"));
    EXPECT_FALSE(rij("4")) << "an empty recordcode goes";
    EXPECT_FALSE(rij("5"));
    EXPECT_EQ(aantalArtikelen(), 3);

    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("3"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("2"));
    // Moved and removed together make the total shown before the run: 3 + 2 = 5.
    EXPECT_EQ(f->usertext(2)->text().toInt() + f->usertext(3)->text().toInt(), f->usertext(1)->text().toInt());
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("40000")) << "beyond 32767, in full";
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("115")) << "a negative turnover lowers the sum";
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("39"));
    EXPECT_EQ(f->ProgressBar->value(), 100);
    EXPECT_TRUE(f->cmdExecute->isEnabled()) << "no message after it, and the button stays";

    // A second run would zero last year's figures: it says so, and "Nee" changes nothing.
    const QString tweede = QStringLiteral("De artikelen hebben in het lopende jaar nog geen aantallen, omzet of marge: de "
                                          "eindejaarsverwerking lijkt al te zijn uitgevoerd.\r\nGaat u door, dan worden de "
                                          "aantallen, omzet en marge van het voorgaande jaar van 2 artikelen 0.");
    // Taken after the first run, so an equal dump after "Nee" shows that the refused second run
    // wrote nothing.
    const QString daarvoor = dump();
    adm.ui.expectMessage(tweede, ui::vbNo);
    klik(f->cmdExecute);
    EXPECT_EQ(dump(), daarvoor);
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("3"));
    adm.ui.expectMessage(tweede, ui::vbYes);
    klik(f->cmdExecute);
    // After "Ja" the empty current year has replaced the 3 and the 120 that the first run had
    // moved here.
    EXPECT_EQ(rij("1")->aantalvorigjaar, 0);
    EXPECT_EQ(rij("1")->omzetvorigjaar, Currency());
}

TEST_F(ArticleRollOver, WithoutArticlesNothingCanRun)
{
    // boek() is not called, so the form opens on a table without articles.
    auto f = open<frmArtikelenOmzetting>();
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(f->usertext(i)->isEnabled()) << i;
    EXPECT_TRUE(f->cmdClose->isEnabled());
}

TEST_F(ArticleRollOver, AFailureAtAnyWriteChangesNothing)
{
    boek();
    // Enough rows for several chunks.
    {
        Administratie a(s);
        // The numbers run from 900000 to 902499, clear of articles 1 to 5.
        for (int i = 0; i < 2500; ++i)
            a.artikel(QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Vulling"));
    }
    // A recordcode of 0 counts as not in use too. Of the 2505 rows 2502 are now to be moved and 3
    // to be removed.
    zet("900003", QStringLiteral("recordcode = 0"));
    const QString daarvoor = dump();
    auto f = open<frmArtikelenOmzetting>();
    const QString aanwezig = f->usertext(1)->text();
    // The first function does one run and returns whether it succeeded; the second checks the
    // state after a run that failed at write n. The result is the number of failed runs.
    const int mislukt = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            // Just the closing question of the longer message is given here, as the counts before
            // it do not matter to this test.
            adm.ui.expectMessage(QStringLiteral("Wilt u de eindejaarsverwerking uitvoeren?"), ui::vbYes);
            adm.ui.expectOneOf({OmzettingMisluktMelding, QStringLiteral("schrijffout")});
            klik(f->cmdExecute);
            // A failed run shows both the question and an error message, a good one the question
            // alone. An expectation left over therefore means success, and it is cleared because
            // TearDown would otherwise report it.
            const bool gelukt = adm.ui.allShown() == false;
            if (gelukt)
                adm.ui.clear();
            return gelukt;
        },
        [&](int n) {
            EXPECT_EQ(dump(), daarvoor) << "write " << n;
            // Stops the check before lastShown() is read when no message came at all.
            ASSERT_FALSE(adm.ui.shown().empty());
            const QString melding = adm.ui.lastShown().text;
            EXPECT_TRUE(melding.startsWith(OmzettingMisluktMelding + QStringLiteral("\r\nFoutmelding: "))) << melding.toStdString();
            EXPECT_EQ(f->usertext(1)->text(), aanwezig);
            EXPECT_TRUE(f->usertext(2)->text().isEmpty()) << "the fields as before the run";
            EXPECT_FALSE(f->bezig());
        });
    EXPECT_GE(mislukt, 6) << "three chunks of an update and a delete";
    // The last run is the one without a failure, so the field now shows the articles moved: 3 +
    // 2500 - 1 = 2502.
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("2502"));
}

TEST_F(ArticleRollOver, ClosingIsRefusedWhileTheRunGoesOn)
{
    boek();
    auto f = open<frmArtikelenOmzetting>();
    bool gesloten = false;
    // Starts as true, so the check at the end also fails when the hook was never called.
    bool uitvoerenAan = true;
    // Called at a write, in the middle of the run, where it tries two ways to leave the window:
    // close() and the Escape key.
    s.database().setWriteHook([&](const QString&) {
        uitvoerenAan = f->cmdExecute->isEnabled();
        f->close();
        QTest::keyClick(f.get(), Qt::Key_Escape);
        gesloten = !f->isVisible();
    });
    adm.ui.expectMessage(QStringLiteral("Wilt u de eindejaarsverwerking uitvoeren?"), ui::vbYes);
    klik(f->cmdExecute);
    // The hook refers to local variables of this test, so it is taken off before they go out of
    // scope.
    s.database().setWriteHook({});
    EXPECT_FALSE(uitvoerenAan);
    EXPECT_FALSE(gesloten);
    EXPECT_TRUE(f->isVisible());
}

} // namespace
} // namespace tv::test
