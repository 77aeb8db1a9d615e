// The reminder letters: reading and merging a template of the user's own, the column
// positions of its invoice table, and the letter run with its refusals and failures.
#include "relations/OpenpostenFixture.h"

#include "relations/HerinneringenRapport.h"
#include "relations/Herinneringsbrieven.h"
#include "relations/frmHerinneringen.h"
#include "support/Weigerbestanden.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include "common/Schermregels.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <sys/stat.h>

namespace tv::test {
namespace {

using namespace tv::relations;

TEST(LetterTemplate, LinesAndCodesAsTheyComeFromAnyEditor)
{
    // CR LF, LF and a lone CR each end a line. An ending closes the line before it and opens no
    // new one, so "een\r\n\r\n" gives two lines, the second empty, and no third.
    EXPECT_EQ(LeesBriefsjabloon("een\r\ntwee\ndrie\rvier"), (QStringList{"een", "twee", "drie", "vier"}));
    EXPECT_EQ(LeesBriefsjabloon("een\r\n\r\n"), (QStringList{"een", ""}));
    // Bytes that are not valid UTF-8 are read as Windows-1252, where 0xEB is "ë" and 0x80 is "€".
    // With a UTF-8 mark in front the text is read as UTF-8, and the mark itself does not end up in
    // the first line.
    EXPECT_EQ(LeesBriefsjabloon("financi\xEBle \x80"), QStringList{QString::fromUtf8("financiële €")});
    EXPECT_EQ(LeesBriefsjabloon("\xEF\xBB\xBF" "financi\xC3\xABle"), QStringList{QString::fromUtf8("financiële")});
    // 0x81 has no character in Windows-1252. The length is passed explicitly, and the literal is
    // split so that the "b" is not taken as part of the hex escape.
    EXPECT_EQ(LeesBriefsjabloon(QByteArray("a\x81" "b", 3)).size(), 1); // no byte fails
    // The limit lies between 99 and 100 lines. The 99 lines here all have an ending; "nog een" has
    // none but still counts as the hundredth, so the reader throws instead of cutting the letter
    // short.
    QByteArray negenennegentig;
    for (int i = 0; i < 99; ++i)
        negenennegentig += "regel\r\n";
    EXPECT_EQ(LeesBriefsjabloon(negenennegentig).size(), 99);
    EXPECT_THROW(LeesBriefsjabloon(negenennegentig + "nog een"), SjabloonFout);
}

TEST(LetterTemplate, TheMergeOfOneLine)
{
    // The amount is already padded by Rechts15 before the merge. MergeRegel puts the field in as
    // it is, which is why the last case below has eight blanks after "A-1": one from the template
    // and seven from the padding.
    BriefVelden v{.naam = "Jansen", .relnr = "0010", .factuurnr = "A-1", .factuurbedrag = Rechts15("1.234,50")};
    struct Geval {
        const char* regel;
        const char* tekst;
        int kolommen;
    };
    // Field names are matched without regard to case. An unknown name stays as text but loses its
    // apostrophes. A tab at the start of a line becomes eight blanks, so two give sixteen. The
    // last number counts the invoice fields on the line: 'naam' adds nothing to it, 'factuurnr'
    // and 'factuurbedrag' add one each.
    const std::vector<Geval> gevallen{
        {"Beste 'naam',", "Beste Jansen,", 0},
        {"'NAAM' en 'Naam'", "Jansen en Jansen", 0},
        {"'naam '", "naam ", 0},                     // a blank belongs to the name: not a field
        {"'onbekend' veld", "onbekend veld", 0},
        {"zonder velden", "zonder velden", 0},
        {"'naam' en ' rest", "Jansen en  rest", 0},  // a third apostrophe is dropped
        {"''", "", 0},
        {"\t\tnaam", "                naam", 0},
        {"x\t'naam'", "x\tJansen", 0},                // a tab after text stays
        {"'factuurnr' 'factuurbedrag'", "A-1        1.234,50", 2},
    };
    for (const Geval& g : gevallen) {
        const SamengevoegdeRegel m = MergeRegel(QString::fromUtf8(g.regel), v);
        EXPECT_EQ(m.tekst, QString::fromUtf8(g.tekst)) << g.regel;
        EXPECT_EQ(int(m.kolomvelden.size()), g.kolommen) << g.regel;
    }
    // Fifteen characters wide, filled on the left: "1.234,50" has eight characters and gets seven
    // blanks. A longer text keeps its last fifteen, so the 21 characters of the second amount lose
    // the first six, the minus sign among them.
    EXPECT_EQ(Rechts15("1.234,50"), QStringLiteral("       1.234,50"));
    EXPECT_EQ(Rechts15("-9.999.999.999.999,99"), QStringLiteral(".999.999.999,99"));
    // Too many invoice fields on one line end in an exception, just as too many words in a heading
    // do in KolomPosities; the surplus is not dropped silently.
    QString honderdEen;
    for (int i = 0; i < 101; ++i)
        honderdEen += QStringLiteral("'ouderdom'");
    EXPECT_THROW(MergeRegel(honderdEen, v), SjabloonFout);
}

TEST(LetterTemplate, TheHeadingFixesWhereEachWordStarts)
{
    const double breedte = 100.0;
    // The array is filled by the caller and KolomPosities writes only the places it reaches. The
    // 777 in the fourth place shows that a short heading leaves the rest alone, so old values
    // remain unless the caller clears them.
    std::array<int, MaxKolommen> pos{};
    pos[3] = 777;
    // A position is the index of the word's first character times the width: "Nr" at index 2 gives
    // 200, "Datum" at 6 gives 600, "Bedrag" at 12 gives 1200.
    KolomPosities(QStringLiteral("  Nr  Datum Bedrag"), breedte, pos);
    EXPECT_EQ(pos[0], 200);  // the indentation of the first word
    EXPECT_EQ(pos[1], 600);  // "Datum" starts after 6 characters
    EXPECT_EQ(pos[2], 1200); // "Bedrag"
    EXPECT_EQ(pos[3], 777);  // not reached: kept
    // In linear time: a heading of 4,000,000 characters is measured at once.
    QElapsedTimer klok;
    klok.start();
    KolomPosities(u'a' + QString(4000000, u' '), breedte, pos);
    // Blanks after the last word still set the next position, although no word follows: one letter
    // and 4,000,000 blanks, times 100, make 400,000,100. That still fits in an int.
    EXPECT_EQ(pos[1], 400000100);
    EXPECT_LT(klok.elapsed(), 1000);
    QString honderdVijftig;
    for (int i = 0; i < 150; ++i)
        honderdVijftig += QStringLiteral("w ");
    // With 150 words the heading is refused by an exception; writing on would run past the end of
    // the fixed array.
    EXPECT_THROW(KolomPosities(honderdVijftig, breedte, pos), SjabloonFout);
}

class Letters : public OpenpostenTest {
protected:
    // On the loading date A-1 is 31 days old, A-2 5 days, B-1 43 days and C-1 30 days, so 0010 and
    // 0020 are overdue and 0030 is not. A-1 has a part payment of 1 March, 17 days after its date;
    // Jansen gets a letter only because the age here runs on to the loading date. The balances
    // equal the open items: 80 + 70 for 0010, 70 for 0020 and 40 for 0030.
    void SetUp() override
    {
        // Loading date 15 March 2012, DebiteurDagen1 30.
        Administratie(s)
            .relatie("0010", "Jansen", {.adres = "Kerkstraat", .huisnr = "1", .postkode = "1234AB", .woonplaats = "Ede",
                                        .saldo = euro(150)})
            .relatie("0020", "Pietersen", {.adres = "Dorpsweg", .huisnr = "7", .woonplaats = "Bennekom", .saldo = euro(70)})
            .relatie("0030", "Op tijd", {.saldo = euro(40)})
            .openstaandePost("0010", {.faktuurnr = QStringLiteral("A-1"), .datum = QStringLiteral("20120213"),
                                      .bedrag = euro(100), .betaald = euro(20),
                                      .betaaldatum = QStringLiteral("20120301")})
            .openstaandePost("0010", {.faktuurnr = QStringLiteral("A-2"), .datum = QStringLiteral("20120310"),
                                      .bedrag = euro(70)})
            .openstaandePost("0020", {.faktuurnr = QStringLiteral("B-1"), .datum = QStringLiteral("20120201"),
                                      .bedrag = euro(70)})
            .openstaandePost("0030", {.faktuurnr = QStringLiteral("C-1"), .datum = QStringLiteral("20120214"),
                                      .bedrag = euro(40)}) // exactly 30 days: not overdue
            .openstaandePost("0030", {.faktuurnr = QStringLiteral("C-0"), .datum = QStringLiteral("20120101"),
                                      .bedrag = euro(40), .betaald = euro(40)});
        sql(QStringLiteral("UPDATE RelatieGegevens SET BedrijfsKontakt = 'J. Jansen' WHERE relnr = '0010'"));
        map = adm.yearDir() + QStringLiteral("brieven/");
        QDir().mkpath(map);
    }
    // Returns the screen after its list has been filled. The tests change the data before this
    // call when the list must show it; the letter run reads the items again for itself, as the
    // second run in the credit term test shows.
    std::unique_ptr<frmHerinneringen> gevuld()
    {
        auto f = std::make_unique<frmHerinneringen>(s);
        f->Usercombo0->setCurrentIndex(1);
        klik(f->cmdExecute);
        return f;
    }
    // Writes the bytes unchanged, so that a test decides on encoding and line endings. The file is
    // closed when f goes out of scope, before the run opens it. A folder in the name must exist
    // already.
    QString sjabloon(const QString& naam, const QByteArray& inhoud)
    {
        QFile f(map + naam);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        return f.fileName();
    }
    // The template is copied into the test's own folder, so a run works on the copy and the shared
    // fixture is left alone.
    QString fixture()
    {
        QFile f(QStringLiteral(TV_FIXTURES_DIR "/herinnering.ccm"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return sjabloon(QStringLiteral("herinnering.ccm"), f.readAll());
    }
    // A letter run; the output when it drew one.
    RecordingCanvas* brieven(frmHerinneringen& f, const QString& pad)
    {
        // The answer to the file choice is set before Afdrukken, which asks for it during the
        // call. A null path stands for a cancelled choice. The result is null when the run did not
        // complete, even if an output had been opened; the canvas is not the caller's to delete.
        adm.ui.answerFile(pad);
        p.SetupPrinterPage();
        f.Afdrukken(2, 1, false);
        return p.laatsteRunVoltooid ? laatste() : nullptr;
    }
    QString map;
};

TEST_F(Letters, OneLetterPerOverdueDebtorOnAPageOfItsOwn)
{
    auto f = gevuld();
    RecordingCanvas* c = brieven(*f, fixture());
    ASSERT_TRUE(c);
    ASSERT_EQ(c->pages(), 2);
    EXPECT_EQ(tekst(*c, QStringLiteral("Jansen")).page, 1);
    EXPECT_EQ(tekst(*c, QStringLiteral("Pietersen")).page, 2);
    // Relation 0030 has one item at exactly the term and one fully paid, and neither earns it a
    // letter.
    EXPECT_FALSE(c->find(QStringLiteral("Op tijd")));
    // Every open item of an overdue debtor is listed, the recent one too.
    EXPECT_EQ(tekst(*c, QStringLiteral("A-2")).page, 1);
    // The same column positions on both letters: each value ends one "aanmaning" right of its
    // column's position.
    FontSpec brief{QStringLiteral("Tahoma"), 10};
    const DrawnItem& a = tekst(*c, QStringLiteral("A-1"));
    const DrawnItem& b = tekst(*c, QStringLiteral("B-1"));
    EXPECT_EQ(a.font, brief);
    // The numbers are compared by their right edge, because the values are set flush right and
    // their starting points differ with the width of the text. The 1.5 twips allow for rounding of
    // the measured widths.
    const double rechts = a.x + textWidthTwips(brief, a.text);
    EXPECT_NEAR(b.x + textWidthTwips(brief, b.text), rechts, 1.5);
    const double aanmaning = textWidthTwips(brief, QStringLiteral("aanmaning"));
    EXPECT_NEAR(rechts - aanmaning, f->rapport().posities[0], 1.5);
    EXPECT_EQ(f->rapport().posities[0], 0);
    // The heading is measured in capital X of Tahoma 8.25, although the letter itself is drawn in
    // size 10. The second column therefore starts twelve X's of the smaller font from the left.
    EXPECT_EQ(f->rapport().posities[1],
              std::lround(textWidthTwips(FontSpec{QStringLiteral("Tahoma"), 8.25}, QString(12, u'X'))));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*c, brief), QStringLiteral("herinneringsbrieven")));
}

TEST_F(Letters, OneDayOverTheCreditTermMakesADebtorOverdue)
{
    // The same date as in SetUp, repeated so that both sides of the limit stand together: 14
    // February is 30 days before the loading date and gives no letter, 13 February is 31 days and
    // does.
    sql(QStringLiteral("UPDATE OpenstaandePosten SET Faktuurdatum = '20120214' WHERE Faktuurnr = 'C-1'"));
    auto f = gevuld();
    RecordingCanvas* c = brieven(*f, fixture());
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->find(QStringLiteral("Op tijd")));
    sql(QStringLiteral("UPDATE OpenstaandePosten SET Faktuurdatum = '20120213' WHERE Faktuurnr = 'C-1'"));
    // The same screen prints again without being filled anew. The changed date still counts, so
    // the run takes the items from the database and not from the list on the screen.
    c = brieven(*f, fixture());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pages(), 3);
    EXPECT_EQ(tekst(*c, QStringLiteral("Op tijd")).page, 3);
    EXPECT_FALSE(c->find(QStringLiteral("C-0"))); // paid items are neither tested nor listed
}

TEST_F(Letters, ARunWithoutOverdueDebtorsDrawsNothingAndSaysNothing)
{
    // All items are now one day old. The run counts as completed, so brieven() returns a canvas,
    // but there is no text on it; a null pointer here would mean a refusal or a failure.
    sql(QStringLiteral("UPDATE OpenstaandePosten SET Faktuurdatum = '20120314'"));
    auto f = gevuld();
    RecordingCanvas* c = brieven(*f, fixture());
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->texts().empty());
}

TEST_F(Letters, ALetterLongerThanAPageGoesOnOnTheNext)
{
    Administratie a(s);
    // Ninety items of 1,00 on top of B-1, too many for one page. Jansen keeps page 1, and the
    // letter to Pietersen takes pages 2 and 3.
    for (int i = 0; i < 90; ++i)
        a.openstaandePost("0020", {.faktuurnr = QStringLiteral("L-%1").arg(i, 2, 10, QChar(u'0')),
                                   .datum = QStringLiteral("20120101"), .bedrag = euro(1)});
    a.klaar();
    auto f = gevuld();
    RecordingCanvas* c = brieven(*f, fixture());
    ASSERT_TRUE(c);
    ASSERT_EQ(c->pages(), 3);
    EXPECT_EQ(tekst(*c, QStringLiteral("Pietersen")).page, 2);
    // The text below the table moves along with it: the signature stands on page 3, after the last
    // items. The loop then checks that no text on any page has its lower edge beyond the page
    // height, with half a twip for rounding.
    const auto blad3 = c->texts(3);
    EXPECT_TRUE(std::any_of(blad3.begin(), blad3.end(), [](const DrawnItem& i) { return i.text == u"Penningmeester"; }));
    for (const DrawnItem& i : c->texts())
        EXPECT_LE(i.y + textHeightTwips(i.font), c->ScaleHeight() + 0.5) << i.text.toStdString();
}

TEST_F(Letters, ATemplateOfAHundredLinesStopsTheRunBeforeAnyPage)
{
    auto f = gevuld();
    // One line more than the reader accepts. The template is read in full before printing starts,
    // so the refusal comes while no output is open and nothing has to be aborted.
    QByteArray honderd;
    for (int i = 0; i < 100; ++i)
        honderd += "'naam'\r\n";
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\n"));
    EXPECT_FALSE(brieven(*f, sjabloon(QStringLiteral("lang.ccm"), honderd)));
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutmelding"));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    EXPECT_TRUE(catalog.geopend.empty()); // no output was opened
}

TEST_F(Letters, AFailureMidRunAbortsTheDocument)
{
    auto f = gevuld();
    // The line after "kopregel" is the heading. Its 150 words take 300 characters, so it passes
    // the check on line length and fails only when the column positions are worked out, which
    // happens after the output has been opened.
    QString kop = QStringLiteral("kopregel\r\n");
    for (int i = 0; i < 150; ++i)
        kop += QStringLiteral("w ");
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\nDe kopregel"));
    EXPECT_FALSE(brieven(*f, sjabloon(QStringLiteral("breed.ccm"), kop.toUtf8())));
    // Here, unlike with a template of too many lines, an output exists. It must be marked as
    // aborted, or a half-finished letter would count as printed.
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatsteRun().aborted());
}

// The refusal ends the run only: the screen stays as it was, and the next choice of a ".ccm"
// document prints the letters without opening the screen again.
TEST_F(Letters, ATemplateWithoutTheLowerCaseExtensionIsRefused)
{
    auto f = gevuld();
    // The first name has the right extension in capitals, the second another one; both are
    // refused, so the comparison is sensitive to case. The valid content shows that the name alone
    // decides.
    for (const char* naam : {"BRIEF.CCM", "brief.txt"}) {
        const QString verkeerd = sjabloon(QLatin1String(naam), "'naam'\r\n");
        adm.ui.expectMessage(QStringLiteral("Er is geen mailmerge-bestand aangetroffen! - Het samenvoegen wordt beëindigd; "
                                            "kies een document met de extensie \".ccm\"."));
        EXPECT_FALSE(brieven(*f, verkeerd)) << naam;
        ASSERT_TRUE(adm.ui.allShown());
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
        EXPECT_TRUE(catalog.geopend.empty());
        EXPECT_TRUE(f->cmdPrinten->isEnabled());
        EXPECT_TRUE(f->Usercombo0->isEnabled());
        EXPECT_TRUE(f->userText(3)->isEnabled());
    }
    // The same screen is used after two refusals, so no state left over from them may block the
    // run.
    RecordingCanvas* c = brieven(*f, fixture());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pages(), 2);
    // ".ccm" in a folder name passes the check.
    f = gevuld();
    // The folder has to exist before sjabloon() can write into it. The check looks for ".ccm"
    // anywhere in the path and not at its end, so a ".txt" file in this folder is merged.
    QDir().mkpath(map + QStringLiteral("x.ccm"));
    EXPECT_TRUE(brieven(*f, sjabloon(QStringLiteral("x.ccm/brief.txt"), "'naam'\r\n")));
}

// Templates no editor makes: heading lines of 4,096, 16,000 and 4,000,000 characters. Each is
// answered within a second, before any output is opened and with nothing written; a name
// holding "%1" is read as any other.
TEST_F(Letters, BadTemplatesAreAnsweredAtOnceWithNothingWritten)
{
    auto f = gevuld();
    std::vector<std::pair<QString, QString>> gevallen;
    for (int lengte : {4096, 16000, 4000000}) {
        // These two lines take 18 bytes, so filling up to lengte + 20 makes the heading at least
        // lengte + 2 characters. A word stands at each fiftieth step. The longest two hold over
        // 300 words, yet the message is about the length: that check comes before the words are
        // counted.
        QByteArray kop = "'naam'\r\nkopregel\r\n";
        for (int i = 0; kop.size() < lengte + 20; ++i)
            kop += i % 50 == 0 ? "Nr" : " ";
        kop += "\r\n";
        gevallen.emplace_back(sjabloon(QStringLiteral("kop%1.ccm").arg(lengte), kop),
                              QStringLiteral("Er is een onverwachte fout opgetreden: \r\nRegel 3 van het document is "
                                             "langer dan 1000 tekens."));
    }
    // Listed after the templates were written and with hidden files included, so that a temporary
    // or log file left by a refused run would show up in the comparison below.
    const QStringList voor = QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const auto& [pad, melding] : gevallen) {
        SCOPED_TRACE(pad.toStdString());
        QElapsedTimer klok;
        klok.start();
        adm.ui.expectMessage(melding);
        EXPECT_FALSE(brieven(*f, pad));
        EXPECT_LT(klok.elapsed(), 1000);
        ASSERT_TRUE(adm.ui.allShown());
        EXPECT_TRUE(catalog.geopend.empty());
    }
    EXPECT_EQ(QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), voor);

    // A line of 1,000 characters is read; "%1" in the name is a name.
    QFile bron(QStringLiteral(TV_FIXTURES_DIR "/herinnering.ccm"));
    ASSERT_TRUE(bron.open(QIODevice::ReadOnly));
    // The line break in front keeps the x's on a line of their own, exactly at the limit of 1,000.
    // They must come out as one text, neither cut nor wrapped. The "%1" has no arg() call here and
    // stays in the file name.
    const QString gewoon = sjabloon(QStringLiteral("brief%1.ccm"), bron.readAll() + "\r\n" + QByteArray(1000, 'x') + "\r\n");
    RecordingCanvas* c = brieven(*f, gewoon);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pages(), 2);
    EXPECT_TRUE(c->find(QString(1000, u'x')));
}

// A template too large, a named pipe, a link to a device and a folder are refused as files the
// run does not read, naming them, not as a failure: within a second, before any output is
// opened and with nothing written; the screen stays as it was and the next run prints.
TEST_F(Letters, ATemplateTooLargeOrNoRegularFileIsRefusedNamingIt)
{
    auto f = gevuld();
    // The names end in ".ccm", so the files pass the extension check and are refused for what they
    // are.
    std::vector<Weigerbestand> gevallen = Weigerbestanden(map, MaxSjabloonGrootte, QStringLiteral(".ccm"), "'naam'\r\n");
    // /dev/zero reports no size and supplies bytes without end. A check on the size alone would
    // let it through and the read would not stop, so the kind of file has to be tested first.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), map + QStringLiteral("nul.ccm")));
    gevallen.push_back({map + QStringLiteral("nul.ccm"), QStringLiteral("Het gekozen bestand is geen gewoon bestand.")});
    const QStringList voor = QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const Weigerbestand& b : gevallen) {
        SCOPED_TRACE(b.pad.toStdString());
        QElapsedTimer klok;
        // The time limit matters most for the named pipe: opening one for reading normally waits
        // until something writes to it, which would freeze the screen.
        klok.start();
        adm.ui.expectMessage(WeigerTekst(b));
        EXPECT_FALSE(brieven(*f, b.pad));
        EXPECT_LT(klok.elapsed(), 1000);
        ASSERT_TRUE(adm.ui.allShown());
        ExpectWeigering(adm.ui, b, s.MeldingTitel);
        EXPECT_TRUE(catalog.geopend.empty());
        EXPECT_TRUE(f->cmdPrinten->isEnabled());
    }
    EXPECT_EQ(QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), voor);
    RecordingCanvas* c = brieven(*f, fixture());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pages(), 2);
}

TEST_F(Letters, ACancelledChoiceOrAFileThatIsGoneEndsTheRun)
{
    auto f = gevuld();
    // A cancelled choice ends the run without a message. The missing file has the right extension,
    // so it gets as far as the check on existence, and is reported with an exclamation mark
    // instead of as a critical error.
    EXPECT_FALSE(brieven(*f, QString()));
    adm.ui.expectMessage(QStringLiteral("Het gekozen bestand is niet langer aangetroffen.Het samenvoegen kan niet worden voltooid."));
    EXPECT_FALSE(brieven(*f, map + QStringLiteral("weg.ccm")));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_TRUE(catalog.geopend.empty());
    EXPECT_TRUE(f->cmdPrinten->isEnabled());
}

} // namespace
} // namespace tv::test
