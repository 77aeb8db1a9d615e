/*
 * Checks the code lists, files of fixed-length records in which a code is the record's number
 * counted from 1, and the combo boxes filled from them. The fixture writes a list of three
 * records, the second not in use, and the tests compare its raw bytes, look up descriptions, and
 * select and read back codes. That unused record matters throughout: code 2 has a text in the file
 * but is treated as unknown.
 */
#include "common/CodeLijst.h"
#include "support/LeesBestand.h"
#include "KaleSessie.h"

#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;
using tv::test::leesBestand;

namespace {

// Writes a new list for each test, so tests may append to it or overwrite records without
// affecting one another.
class CodeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pad = k.s.DataPad + QStringLiteral("landkd.dat");
        // Records 1 and 3 in use; record 2 not.
        SchrijfCodeLijst(pad, {{-1, QStringLiteral("Nederland")}, {0, QStringLiteral("(niet ingesteld)")},
                               {-1, QStringLiteral("België")}});
    }
    test::KaleSessie k;
    QString pad;
};

TEST_F(CodeListTest, FilesAreFiftyTwoByteRecordsInTheCodePage)
{
    const QByteArray b = leesBestand(pad);
    // Records follow each other with no header or separator; each is a two-byte flag and fifty
    // bytes of text.
    ASSERT_EQ(b.size(), 3 * 52);
    // The flag -1 is stored as FF FF. Two flag bytes and nine letters make 11, and 41 spaces fill
    // the record to 52.
    QByteArray eerste("\xff\xff" "Nederland", 11);
    eerste += QByteArray(41, ' ');
    EXPECT_EQ(b.left(52), eerste);
    // The length must be given, because without it the text would end at the first zero byte.
    QByteArray tweede("\x00\x00" "(niet ingesteld)", 18);
    tweede += QByteArray(34, ' ');
    EXPECT_EQ(b.mid(52, 52), tweede);
    EXPECT_EQ(b.mid(104, 8), QByteArray("\xff\xff" "Belgi\xeb", 8));

    // 99 is an upper limit; the list ends where the file does.
    const auto records = LeesCodeLijst(pad, 99);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].Actief, -1);
    EXPECT_EQ(records[2].Omschrijving.trimmed(), u"België");
    // Texts are returned with their padding, so a caller that shows or compares them has to trim.
    EXPECT_EQ(records[1].Omschrijving.size(), 50);
}

TEST_F(CodeListTest, TextIsCutAtFiftyAndRefusedOutsideTheCodePage)
{
    // Writing record 5 of a three-record file extends it to 5 * 52 = 260 bytes, and record 4 comes
    // into being as the gap.
    SchrijfCodeLijstRecord(pad, 5, {1, QString(60, u'x')});
    const QByteArray b = leesBestand(pad);
    ASSERT_EQ(b.size(), 5 * 52);
    EXPECT_EQ(b.mid(3 * 52, 2), QByteArray(2, '\0')); // the gap is a record not in use
    EXPECT_EQ(b.mid(4 * 52), QByteArray("\x01\x00", 2) + QByteArray(50, 'x'));
    EXPECT_EQ(GetCodeOmschrijving(pad, 1), u"Nederland"); // the others are kept
    // The omega has no place in the code page. The write throws and leaves the existing record as
    // it was, with no substitute character stored.
    EXPECT_THROW(SchrijfCodeLijstRecord(pad, 1, {-1, QStringLiteral("Ωmega")}), CodeLijstFout);
    EXPECT_EQ(GetCodeOmschrijving(pad, 1), u"Nederland");
}

TEST_F(CodeListTest, TheDescriptionOfACode)
{
    EXPECT_EQ(GetCodeOmschrijving(pad, 1), u"Nederland");
    EXPECT_EQ(GetCodeOmschrijving(pad, 3), u"België");
    // A record not in use, a code below 1, one past the end and a missing file all give an empty
    // text, not an error.
    EXPECT_EQ(GetCodeOmschrijving(pad, 2), u"");
    EXPECT_EQ(GetCodeOmschrijving(pad, 0), u"");
    EXPECT_EQ(GetCodeOmschrijving(pad, -1), u"");
    EXPECT_EQ(GetCodeOmschrijving(pad, 40), u"");
    EXPECT_EQ(GetCodeOmschrijving(k.s.DataPad + QStringLiteral("ontbreekt.dat"), 1), u"");
    // A record written elsewhere with NUL bytes in its text.
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Flag 1 counts as in use just like -1. Two flag bytes, nine letters and three NULs make 14,
    // and 38 spaces complete the 52. The literal is split because the D would otherwise be read as
    // part of the hex escape.
    f.write(QByteArray("\x01\x00" "Duitsland\0\0\0", 14) + QByteArray(38, ' '));
    f.close();
    EXPECT_EQ(GetCodeOmschrijving(pad, 4), u"Duitsland");
    // The whole list read once gives the same texts.
    const CodeOmschrijvingen lijst(pad);
    for (int code : {-1, 0, 1, 2, 3, 4, 5, 40})
        EXPECT_EQ(lijst.omschrijving(code), GetCodeOmschrijving(pad, code)) << code;
    EXPECT_EQ(CodeOmschrijvingen(k.s.DataPad + QStringLiteral("ontbreekt.dat")).omschrijving(1), u"");
}

TEST_F(CodeListTest, ComboFilledAndSelected)
{
    QComboBox combo;
    combo.setObjectName(QStringLiteral("Usercombo1"));
    // Unused records are skipped, so position and code drift apart: België is code 3 at index 2.
    // The code is therefore kept as item data.
    FillCodeCombo(&combo, pad, 99, true);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), u"geen selectie");
    EXPECT_EQ(combo.itemData(0).toInt(), 0);
    EXPECT_EQ(combo.itemText(1), u"Nederland");
    EXPECT_EQ(combo.itemData(2).toInt(), 3);

    int wijzigingen = 0;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++wijzigingen; });
    SetCodeComboValue(&combo, 3);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_GT(wijzigingen, 0); // selecting raises the change as a user's choice would
    EXPECT_FALSE(IsCodeComboRood(&combo));
    EXPECT_EQ(GetCodeComboValue(&combo, 3), 3);

    // A stored code the list lacks: red, and it survives the save.
    SetCodeComboValue(&combo, 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(IsCodeComboRood(&combo));
    EXPECT_EQ(combo.palette().color(QPalette::Base), QColor(255, 0, 0));
    // The second argument is the stored code, returned while the combo is red; otherwise the
    // selection counts, as the 7 below shows.
    EXPECT_EQ(GetCodeComboValue(&combo, 2), 2);

    SetCodeComboValue(&combo, 0);
    EXPECT_EQ(GetCodeComboValue(&combo, 7), 0);
    // A negative code means nothing selected: an enabled combo loses its red and reports -1.
    SetCodeComboValue(&combo, -1);
    EXPECT_FALSE(IsCodeComboRood(&combo));
    EXPECT_EQ(GetCodeComboValue(&combo, 7), -1);
}

TEST_F(CodeListTest, ComboEdgeCases)
{
    QComboBox combo;
    FillCodeCombo(&combo, pad, 99, false);
    ASSERT_EQ(combo.count(), 2);
    SetCodeComboValue(&combo, 0); // no "geen selectie" in this list
    EXPECT_TRUE(IsCodeComboRood(&combo));

    // A limit of 0 leaves the combo wholly empty, even though "geen selectie" was asked for.
    FillCodeCombo(&combo, pad, 0, true);
    EXPECT_EQ(combo.count(), 0);
    SetCodeComboValue(&combo, 0);
    EXPECT_TRUE(IsCodeComboRood(&combo));

    FillCodeCombo(&combo, pad, 1, true);
    EXPECT_EQ(combo.count(), 2);
    FillCodeCombo(&combo, k.s.DataPad + QStringLiteral("ontbreekt.dat"), 99, true);
    EXPECT_EQ(combo.count(), 1);
    EXPECT_FALSE(QFile::exists(k.s.DataPad + QStringLiteral("ontbreekt.dat"))); // reading creates nothing

    // A red combo that is disabled stays red for a negative code.
    FillCodeCombo(&combo, pad, 99, false);
    SetCodeComboValue(&combo, 2);
    combo.setEnabled(false);
    // On an enabled combo the same call clears the red.
    SetCodeComboValue(&combo, -1);
    EXPECT_TRUE(IsCodeComboRood(&combo));
}

TEST_F(CodeListTest, PathFoundInAnyCase)
{
    EXPECT_EQ(CodeLijstPad(k.s, QStringLiteral("LANDKD.DAT")), pad);
    // A list that doesn't exist gets the path under the requested name, so the caller still has
    // one to use.
    EXPECT_EQ(CodeLijstPad(k.s, QStringLiteral("titelkd.dat")), k.s.DataPad + QStringLiteral("titelkd.dat"));
}

} // namespace
