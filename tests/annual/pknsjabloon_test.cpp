// The program's own PKN workbooks as the template tool writes them, read back: the sheets and
// their names, the input cells unlocked and every other cell locked, every sheet protected,
// the formulas to the notes sheets and a total under each block; the export fills them.
#include "annual/PknSjabloon.h"
#include "annual/Werkmapkaart.h"
#include "support/OoxmlLezer.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

using annual::Soort;

// Each test runs once per kind, with GetParam() giving the kind. The test calls maak() to write a
// fresh workbook, then reads that file back through OoxmlWerkmap and checks only what was stored
// in it.
class PknTemplate : public ::testing::TestWithParam<Soort> {
protected:
    // Every test gets its own fixture object, so it also gets its own directory, which is removed
    // with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    // Returns the path even when writing failed, because EXPECT_TRUE only records the failure
    // together with the text in fout. The caller then goes on to open whatever is at that path.
    QString maak()
    {
        const QString pad = dir.filePath(annual::SjabloonBestandsnaam(GetParam()));
        QString fout;
        EXPECT_TRUE(annual::SchrijfPknSjabloon(GetParam(), pad, &fout)) << fout.toStdString();
        return pad;
    }
};

TEST_P(PknTemplate, HasTheKindsSheetsUnderThePanelsCaptionsAllProtected)
{
    const OoxmlWerkmap wm(maak());
    // The order counts as much as the names: the tests below address sheets by their 1-based place
    // in this list, so "Algemene info rekening" is 2, "Toelichting 00" is 3, "Baten" is 17 and
    // "Lasten" is 18.
    QStringList namen{"Blad1", "Algemene info rekening", "Toelichting 00", "Toelichting 01", "Toelichting 02",
                      "Toelichting 03", "Toelichting 07", "Toelichting 10 + 11", "Toelichting 12", "Toelichting 20",
                      "Toelichting 21", "Toelichting 22", "Toelichting 23", "Toelichting 24", "Toelichting 25",
                      "Balans", "Baten", "Lasten"};
    if (GetParam() == Soort::Gemeente)
        namen << "Blad19" << "Blad20" << "Blad21" << "Blad22" << "Begraafplaats";
    EXPECT_EQ(wm.bladnamen(), namen);
    for (const OoxmlBlad& b : wm.bladen)
        EXPECT_TRUE(b.beveiligd) << b.naam.toStdString();
    // The sheets the export never fills keep their places but are not shown.
    const QString werkmap = QString::fromUtf8(wm.deel(QStringLiteral("xl/workbook.xml")));
    // Matches a whole self-closing sheet element whose first attribute is the name. Capture 0 is
    // the full element, searched for the hidden state, and capture 1 is the name.
    static const QRegularExpression Blad(QStringLiteral("<sheet name=\"([^\"]+)\"[^>]*/>"));
    QStringList verborgen;
    for (auto it = Blad.globalMatch(werkmap); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).contains(QLatin1String(" state=\"hidden\"")))
            verborgen << m.captured(1);
    }
    // "Begraafplaats" also exists only for the church, but it is missing here because it has to
    // stay visible.
    const QStringList verwacht = GetParam() == Soort::Gemeente ? QStringList{"Blad1", "Blad19", "Blad20", "Blad21", "Blad22"}
                                                               : QStringList{"Blad1"};
    EXPECT_EQ(verborgen, verwacht);
}

TEST_P(PknTemplate, EveryCellTheExportWritesIsUnlockedAndEveryOtherLocked)
{
    const OoxmlWerkmap wm(maak());
    for (int positie = 1; positie <= annual::AantalBladen(GetParam()); ++positie) {
        SCOPED_TRACE(positie);
        // Row and column pairs, the same key that b.cellen uses, so the two loops below can check
        // the sheet in both directions.
        const std::set<std::pair<int, int>> invoer = annual::Invoercellen(GetParam(), positie);
        const OoxmlBlad& b = wm.blad(positie);
        for (const auto& [rij, kolom] : invoer) {
            const OoxmlCel* c = b.cel(rij, kolom);
            // ASSERT rather than EXPECT, since c is dereferenced on the next line.
            ASSERT_TRUE(c) << Celnaam(rij, kolom).toStdString();
            EXPECT_FALSE(wm.vergrendeld(c->stijl)) << Celnaam(rij, kolom).toStdString();
        }
        // Walks only the cells present in the sheet, so a position without a cell is not looked at
        // here.
        for (const auto& [plek, c] : b.cellen) {
            if (!invoer.count(plek)) {
                EXPECT_TRUE(wm.vergrendeld(c.stijl)) << Celnaam(plek.first, plek.second).toStdString();
            }
        }
    }
    // A few cells by name: the general information, a rubric, a detail row of a block's room,
    // the ten rows of a sheet's last block.
    const std::set<std::pair<int, int>> algemeen = annual::Invoercellen(GetParam(), 2);
    EXPECT_EQ(algemeen.size(), 16u);
    for (const char* cel : {"C14", "C22", "D25", "D144", "D149", "D150", "D155", "D157"})
        EXPECT_TRUE(algemeen.count(Celpositie(QLatin1String(cel)))) << cel;
    // D156 lies between the input cells D155 and D157 but is not one itself.
    EXPECT_FALSE(algemeen.count(Celpositie(QStringLiteral("D156"))));
    if (GetParam() == Soort::Gemeente) {
        const std::set<std::pair<int, int>> t00 = annual::Invoercellen(Soort::Gemeente, 3);
        for (const char* cel : {"E11", "G11", "J11", "B12", "E19", "F19", "G19", "B79", "G79", "F38"})
            EXPECT_TRUE(t00.count(Celpositie(QLatin1String(cel)))) << cel;
        // Row 79 is the last input row of this sheet; row 80 holds the total, SUM(E11:E79) in
        // column E.
        EXPECT_FALSE(t00.count(Celpositie(QStringLiteral("B80"))));
        EXPECT_EQ(wm.formaat(wm.blad(3).aanwezigeCel("E11").stijl), QStringLiteral("#,##0"));
        EXPECT_EQ(wm.blad(3).aanwezigeCel("A11").waarde, QStringLiteral("00.10 - monumentale kerkgebouwen"));
        EXPECT_EQ(wm.blad(3).aanwezigeCel("B10").waarde, QStringLiteral("Omschrijving"));
        EXPECT_EQ(wm.blad(3).aanwezigeCel("E10").waarde, QStringLiteral("Balans 1/1"));
    }
}

TEST_P(PknTemplate, TheCellsTheExportLeavesAloneReferToTheNotesSheetsThatCarryTheirFigure)
{
    const OoxmlWerkmap wm(maak());
    std::map<QString, QString> formules;
    // Collects the formulas in column D of "Baten" and "Lasten", leaving out the SUM totals, under
    // keys such as "Baten!D11". Comparing the whole map below makes a reference too many fail just
    // like a missing one.
    for (int positie : {17, 18})
        for (const auto& [plek, c] : wm.blad(positie).cellen)
            if (plek.second == 4 && !c.formule.isEmpty() && !c.formule.startsWith(QStringLiteral("SUM")))
                formules[wm.blad(positie).naam + u'!' + Celnaam(plek.first, plek.second)] = c.formule;
    std::map<QString, QString> verwacht;
    if (GetParam() == Soort::Gemeente) {
        const char* j[] = {"J11", "J30", "J38", "J48", "J56", "J63", "J70"};
        // The rows on "Baten" are consecutive while those on the notes sheet are not: i = 2 gives
        // Baten!D13, which must refer to 'Toelichting 00'!J38.
        for (int i = 0; i < 7; ++i)
            verwacht[QStringLiteral("Baten!D%1").arg(11 + i)] = QStringLiteral("'Toelichting 00'!") + QLatin1String(j[i]);
        verwacht["Baten!D23"] = "'Toelichting 02'!L25";
        verwacht["Baten!D25"] = "'Toelichting 03'!H43";
        verwacht["Baten!D26"] = "'Toelichting 03'!H27";
        verwacht["Baten!D27"] = "'Toelichting 03'!H11";
        verwacht["Lasten!D175"] = "'Toelichting 23'!L9";
        verwacht["Lasten!D176"] = "'Toelichting 23'!L24";
    } else {
        const char* j[] = {"J10", "J16", "J22", "J29"};
        // Four rows here against the church's seven, D11 to D14, so the rows further down "Baten"
        // are numbered differently too.
        for (int i = 0; i < 4; ++i)
            verwacht[QStringLiteral("Baten!D%1").arg(11 + i)] = QStringLiteral("'Toelichting 00'!") + QLatin1String(j[i]);
        verwacht["Baten!D20"] = "'Toelichting 02'!L26";
        verwacht["Baten!D22"] = "'Toelichting 03'!H42";
        verwacht["Baten!D23"] = "'Toelichting 03'!H26";
        verwacht["Baten!D24"] = "'Toelichting 03'!H10";
        verwacht["Lasten!D113"] = "'Toelichting 23'!L9";
        verwacht["Lasten!D114"] = "'Toelichting 23'!L24";
    }
    EXPECT_EQ(formules, verwacht);
    // The other cells the export leaves alone stay empty, and each block has its total.
    if (GetParam() == Soort::Gemeente) {
        EXPECT_FALSE(wm.blad(18).cel("D83"));
        EXPECT_FALSE(wm.blad(18).cel("D177"));
        ASSERT_TRUE(wm.blad(17).cel("C18"));
        // The total sits directly under its block: rows 11 to 17 are the seven rubrics, row 18 the
        // sum.
        EXPECT_EQ(wm.blad(17).aanwezigeCel("C18").formule, QStringLiteral("SUM(C11:C17)"));
        ASSERT_TRUE(wm.blad(3).cel("E80"));
        EXPECT_EQ(wm.blad(3).aanwezigeCel("E80").formule, QStringLiteral("SUM(E11:E79)"));
    } else {
        // The other rubrics of "Lasten" without this year's figure keep column D empty and
        // locked; each run of rows has its total.
        for (const char* cel : {"D43", "D44", "D45", "D46", "D115", "D116", "D159", "D160", "D164", "D165"}) {
            const OoxmlCel* c = wm.blad(18).cel(QLatin1String(cel));
            // Two forms are accepted: no cell at all, or a locked cell with neither value nor
            // formula.
            EXPECT_TRUE(!c || (c->isLeeg() && c->formule.isEmpty() && wm.vergrendeld(c->stijl))) << cel;
        }
        ASSERT_TRUE(wm.blad(18).cel("C16"));
        EXPECT_EQ(wm.blad(18).aanwezigeCel("C16").formule, QStringLiteral("SUM(C11:C15)"));
        ASSERT_TRUE(wm.blad(18).cel("D48"));
        // The sum takes in the whole run, although D43 to D46 were just required to be empty; of
        // these rows only D47 can add a figure.
        EXPECT_EQ(wm.blad(18).aanwezigeCel("D48").formule, QStringLiteral("SUM(D43:D47)"));
        EXPECT_EQ(wm.blad(18).aanwezigeCel("A11").waarde.left(5), QStringLiteral("41.31"));
    }
}

// The generator gives the suffix of each test name, and GoogleTest requires those to be unique.
// Any kind other than Gemeente becomes "Deacons", so a third kind needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Kinds, PknTemplate, ::testing::Values(Soort::Gemeente, Soort::Diaconie),
                         [](const auto& i) { return i.param == Soort::Gemeente ? "Church" : "Deacons"; });

} // namespace
} // namespace tv::test
