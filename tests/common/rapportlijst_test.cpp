// The list model of the report screens: values formatted when shown, the tag, and the head
// click that sorts on the shown texts with a direction that flips on every click.
#include "common/KaleSessie.h"

#include "common/RapportLijst.h"

#include <QtGui/QFont>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace tv::common;

namespace tv::test {
namespace {

using common::LijstRij;
using common::LijstWaarde;
using common::RapportLijstModel;

std::vector<common::LijstKolom> kolommen()
{
    return {{QStringLiteral("Nr."), 1000, true},
            {QStringLiteral("Datum"), 1250, true},
            {QStringLiteral("Bedrag"), 1380, true, true},
            {QStringLiteral("Omschrijving"), 2500}};
}

LijstRij rij(const char* nr, const char* datum, std::int64_t centen, const char* oms)
{
    LijstRij r;
    r.cellen = {LijstWaarde::tekst(QString::fromUtf8(nr)), LijstWaarde::datum(QString::fromUtf8(datum)),
                LijstWaarde::bedrag(Currency::fromCents(centen)), LijstWaarde::tekst(QString::fromUtf8(oms))};
    r.tag = QString::fromUtf8(nr);
    return r;
}

QStringList kolom(const RapportLijstModel& m, int k)
{
    QStringList l;
    for (int i = 0; i < m.rowCount(); ++i)
        l << m.index(i, k).data().toString();
    return l;
}

TEST(ReportList, ValuesAreFormattedWhenShownAndKeepTheirTag)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    m.zet({rij("00012", "20120305", -123450, "Huur"), rij("7", "2012", 0, "Jaar")});
    EXPECT_EQ(kolom(m, 1), QStringList({"5 mrt 2012", "2012"}));
    EXPECT_EQ(kolom(m, 2), QStringList({"-1.234,50", "0,00"}));
    EXPECT_EQ(m.index(0, 3).data(Qt::UserRole).toString(), QStringLiteral("00012"));
    EXPECT_EQ(m.index(0, 2).data(RapportLijstModel::WaardeRol).toLongLong(), -12345000);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Bedrag"));
    EXPECT_EQ(m.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    // A row shorter than the columns shows nothing in the rest.
    LijstRij kort;
    kort.cellen = {LijstWaarde::tekst(QStringLiteral("x"))};
    m.voegToe({kort});
    EXPECT_EQ(m.index(2, 3).data().toString(), QString());
}

// A marked row shows its first cell in its colour and in bold, keeping the list's own font
// otherwise; the mark goes with its row through a sort.
TEST(ReportList, AMarkedRowShowsItsFirstCellInItsColourAndBold)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    LijstRij gemarkeerd = rij("43", "20120101", 100, "Afgevoerd");
    gemarkeerd.kleur = Qt::red;
    gemarkeerd.vet = true;
    m.zet({rij("9", "20120101", 200, "Actief"), gemarkeerd});
    const QFont lijstFont(QStringLiteral("Liberation Sans"), 11);
    const QVariant vet = m.index(1, 0).data(Qt::FontRole);
    ASSERT_TRUE(vet.isValid());
    const QFont getoond = vet.value<QFont>().resolve(lijstFont);
    EXPECT_TRUE(getoond.bold());
    EXPECT_EQ(getoond.pointSize(), 11);
    EXPECT_EQ(getoond.family(), lijstFont.family());
    EXPECT_EQ(m.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    for (int kol = 1; kol < 4; ++kol) {
        EXPECT_FALSE(m.index(1, kol).data(Qt::FontRole).isValid()) << kol;
        EXPECT_FALSE(m.index(1, kol).data(Qt::ForegroundRole).isValid()) << kol;
    }
    EXPECT_FALSE(m.index(0, 0).data(Qt::FontRole).isValid());
    EXPECT_FALSE(m.index(0, 0).data(Qt::ForegroundRole).isValid());
    m.kopKlik(3); // ascending: "Actief", "Afgevoerd"
    m.kopKlik(3); // descending
    EXPECT_EQ(kolom(m, 0), QStringList({"43", "9"}));
    EXPECT_TRUE(m.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m.index(1, 0).data(Qt::FontRole).isValid());
}

// A value may show the text a file gave it and still sort on its value.
TEST(ReportList, AValueWithItsOwnTextShowsItAndSortsOnTheValue)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    LijstRij a = rij("1", "20120301", 10000, "a"), b = rij("2", "20120302", 2000, "b");
    a.cellen[2] = LijstWaarde::metTekst(LijstWaarde::bedrag(Currency::fromCents(10000)), QStringLiteral("     100.00"));
    b.cellen[2] = LijstWaarde::metTekst(LijstWaarde::bedrag(Currency::fromCents(2000)), QStringLiteral("      20.00"));
    a.cellen[1] = LijstWaarde::metTekst(LijstWaarde::opgeslagenDatum(20120301), QStringLiteral("  1 mrt 2012"));
    m.zet({a, b});
    EXPECT_EQ(kolom(m, 2), QStringList({"     100.00", "      20.00"}));
    EXPECT_EQ(kolom(m, 1)[0], QStringLiteral("  1 mrt 2012"));
    EXPECT_EQ(m.rij(0).cellen[2].alsBedrag(), Currency::fromCents(10000));
    m.kopKlik(2); // ascending by value: 20 before 100
    EXPECT_EQ(kolom(m, 0), QStringList({"2", "1"}));
    // A text stays a text.
    EXPECT_EQ(LijstWaarde::metTekst(LijstWaarde::tekst(QStringLiteral("x")), QStringLiteral("y")).alsTekst(),
              QStringLiteral("x"));
    EXPECT_TRUE(LijstWaarde::metTekst(LijstWaarde::bedrag({}), QString()).eigenTekst());
}

// A column made from its row shows, sorts on and gives as its value the text made when it is
// asked for, from the stored values the row keeps after the columns.
TEST(ReportList, AColumnMadeFromItsRowShowsAndSortsOnThatText)
{
    KaleSessie k;
    std::vector<common::LijstKolom> kolommen{{QStringLiteral("Nr."), 1000}, {QStringLiteral("Plaats"), 2000}};
    kolommen[1].uitRij = [](const LijstRij& r) { return r.cellen[2].alsTekst() + u' ' + r.cellen[3].alsTekst(); };
    RapportLijstModel m(k.s, kolommen);
    const auto rij = [](const char* nr, const char* postcode, const char* plaats) {
        LijstRij r;
        r.cellen = {LijstWaarde::tekst(QString::fromUtf8(nr)), {}, LijstWaarde::tekst(QString::fromUtf8(postcode)),
                    LijstWaarde::tekst(QString::fromUtf8(plaats))};
        return r;
    };
    m.zet({rij("1", "9999", "Zwolle"), rij("2", "1000", "Amsterdam"), rij("3", "5000", "aa")});
    EXPECT_EQ(kolom(m, 1), QStringList({"9999 Zwolle", "1000 Amsterdam", "5000 aa"}));
    EXPECT_EQ(m.index(0, 1).data(RapportLijstModel::WaardeRol).toString(), QStringLiteral("9999 Zwolle"));
    m.kopKlik(1);
    EXPECT_EQ(kolom(m, 0), QStringList({"2", "3", "1"}));
}

// A row's cell, tag, colour and weight change in place; a removed row is gone.
TEST(ReportList, ASetterChangesOneRowInItsPlace)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    m.zet({rij("1", "20120301", 100, "a"), rij("2", "20120302", 200, "b"), rij("3", "20120303", 300, "c")});
    int gewijzigd = 0;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++gewijzigd; });
    m.zetCel(1, 3, LijstWaarde::tekst(QStringLiteral("nieuw")));
    m.zetTag(1, QStringLiteral("7"));
    m.zetKleur(1, Qt::red);
    m.zetVet(1, true);
    EXPECT_EQ(gewijzigd, 4);
    EXPECT_EQ(m.index(1, 3).data().toString(), QStringLiteral("nieuw"));
    EXPECT_EQ(m.index(1, 0).data(Qt::UserRole).toString(), QStringLiteral("7"));
    EXPECT_EQ(m.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(m.index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    // A cell past the row's end makes the row longer.
    m.zetCel(2, 5, LijstWaarde::tekst(QStringLiteral("z")));
    EXPECT_EQ(m.rij(2).cellen.size(), 6u);
    m.verwijder(0);
    EXPECT_EQ(kolom(m, 0), QStringList({"2", "3"}));
    m.verwijder(1);
    EXPECT_EQ(kolom(m, 0), QStringList({"2"}));
}

TEST(ReportList, EveryHeadClickFlipsTheDirectionWhicheverColumnWasClickedBefore)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    m.kopKlik(0); // nothing on an empty list
    EXPECT_EQ(m.sorteerKolom(), -1);
    m.zet({rij("00012", "20120305", 100, "huur"), rij("9", "20120101", 900, "Aflossing"),
           rij("10", "20121231", 1000, "Zaal"), rij("00003", "20120102", -50, "Éénmalig")});

    m.kopKlik(0);
    EXPECT_TRUE(m.oplopend());
    EXPECT_EQ(kolom(m, 0), QStringList({"00003", "00012", "10", "9"})); // text order, not numbers
    m.kopKlik(0);
    EXPECT_FALSE(m.oplopend());
    EXPECT_EQ(kolom(m, 0), QStringList({"9", "10", "00012", "00003"}));
    // Another column after a descending sort sorts ascending; the next click descending.
    m.kopKlik(3);
    EXPECT_EQ(kolom(m, 3), QStringList({"Aflossing", "Éénmalig", "huur", "Zaal"})); // no regard to case
    m.kopKlik(1);
    EXPECT_FALSE(m.oplopend());
    // The shown dates compare as texts.
    EXPECT_EQ(kolom(m, 1), QStringList({"5 mrt 2012", "31 dec 2012", "2 jan 2012", "1 jan 2012"}));
    // A column that sorts on its stored values.
    m.kopKlik(2);
    EXPECT_EQ(kolom(m, 2), QStringList({"-0,50", "1,00", "9,00", "10,00"}));
    // A new fill keeps the sort.
    m.zet({rij("2", "20120101", 500, "b"), rij("1", "20120101", 100, "a")});
    EXPECT_EQ(kolom(m, 2), QStringList({"1,00", "5,00"}));
}

// A list read in pages: the first page at once, the next as the view scrolls down, the rest
// before a sort; a new fill forgets the pages still to come.
TEST(ReportList, AListReadInPagesReadsTheRestOnlyWhenItIsWanted)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    int gelezen = 0;
    int gevraagd = 0;
    const auto bron = [&](int totaal) {
        gelezen = 0;
        return [&, totaal](int n) {
            ++gevraagd;
            std::vector<LijstRij> rijen;
            for (; gelezen < totaal && int(rijen.size()) < n; ++gelezen)
                rijen.push_back(rij(QByteArray::number(totaal - gelezen).constData(), "20120101", gelezen, "x"));
            return rijen;
        };
    };
    m.zetInPaginas(bron(10), 4);
    EXPECT_EQ(m.aantal(), 4);
    EXPECT_TRUE(m.canFetchMore({}));
    m.fetchMore({});
    EXPECT_EQ(m.aantal(), 8);
    m.kopKlik(2);
    EXPECT_FALSE(m.heeftMeer());
    EXPECT_EQ(m.aantal(), 10);
    EXPECT_EQ(m.tekst(0, 2), QStringLiteral("0,00"));
    // A sorted list filled in pages reads them all and stays sorted.
    m.kopKlik(2);
    m.zetInPaginas(bron(6), 4);
    EXPECT_EQ(m.aantal(), 6);
    EXPECT_EQ(m.tekst(0, 2), QStringLiteral("0,05"));
    // A last page that is short ends the reading.
    m.zetKolommen(kolommen());
    gevraagd = 0;
    m.zetInPaginas(bron(3), 4);
    EXPECT_EQ(m.aantal(), 3);
    EXPECT_FALSE(m.canFetchMore({}));
    EXPECT_EQ(gevraagd, 1);
    m.zetInPaginas(bron(9), 4);
    m.zet({});
    EXPECT_FALSE(m.heeftMeer());
}

// Texts that repeat, or differ only in case, are ranked together: their rows keep the order
// they had, whichever way the column sorts.
TEST(ReportList, EqualTextsKeepTheirRowsOrderInBothDirections)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    m.zet({rij("1", "20120101", 1, "b"), rij("2", "20120101", 1, "A"), rij("3", "20120101", 1, "a"),
           rij("4", "20120101", 1, "B"), rij("5", "20120101", 1, "a")});
    m.kopKlik(3);
    EXPECT_EQ(kolom(m, 0), QStringList({"2", "3", "5", "1", "4"}));
    m.kopKlik(3);
    EXPECT_EQ(kolom(m, 0), QStringList({"1", "4", "2", "3", "5"}));
}

TEST(ReportList, TheChosenRowStaysChosenThroughASortOfTheView)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    m.zet({rij("3", "20120101", 1, "c"), rij("1", "20120101", 2, "a"), rij("2", "20120101", 3, "b")});
    QTableView* v = common::NieuweRapportLijst(nullptr, "lijst", &m);
    std::unique_ptr<QTableView> eigenaar(v);
    v->resize(600, 300);
    v->show();
    EXPECT_EQ(v->columnWidth(3), common::TwipsNaarPixels(v, 2500));
    v->selectRow(0);
    EXPECT_TRUE(common::HuidigeRijGeselecteerd(v));
    QHeaderView* h = v->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, h->height() / 2));
    EXPECT_EQ(kolom(m, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(v->currentIndex().row(), 2);
    EXPECT_EQ(v->currentIndex().data(Qt::UserRole).toString(), QStringLiteral("3"));
    EXPECT_TRUE(common::HuidigeRijGeselecteerd(v));
}

// A list with check boxes: the box before the first cell follows a click on it, the space bar
// on the current row (whichever of its cells is current) and the three mass changes, each
// change reported once, and it goes with its row through a sort.
TEST(ReportList, ACheckBoxFollowsTheClickTheSpaceBarAndTheMassChanges)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    m.zetVinkjes();
    m.zet({rij("3", "20120101", 1, "c"), rij("1", "20120101", 2, "a"), rij("2", "20120101", 3, "b")});
    int meldingen = 0;
    QObject::connect(&m, &RapportLijstModel::vinkenGewijzigd, [&] { ++meldingen; });
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(m.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(m.index(0, 1).data(Qt::CheckStateRole).isValid());

    QTableView* v = common::NieuweRapportLijst(nullptr, "lijst", &m);
    std::unique_ptr<QTableView> eigenaar(v);
    v->resize(600, 300);
    v->show();
    QStyleOptionViewItem opt;
    opt.initFrom(v);
    opt.rect = v->visualRect(m.index(1, 0));
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect vak = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, v);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, vak.center());
    EXPECT_TRUE(m.aangevinkt(1));
    EXPECT_EQ(meldingen, 1);

    v->setFocus();
    v->setCurrentIndex(m.index(2, 3));
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_TRUE(m.aangevinkt(2));
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_FALSE(m.aangevinkt(2));
    EXPECT_EQ(meldingen, 3);

    m.vink(RapportLijstModel::Vinken::Omkeren);
    EXPECT_EQ(meldingen, 4);
    EXPECT_TRUE(m.aangevinkt(0));
    EXPECT_FALSE(m.aangevinkt(1));
    EXPECT_TRUE(m.aangevinkt(2));
    m.kopKlik(0); // "1", "2", "3": the boxes go with their rows
    EXPECT_EQ(kolom(m, 0), QStringList({"1", "2", "3"}));
    EXPECT_FALSE(m.aangevinkt(0));
    EXPECT_TRUE(m.aangevinkt(1));
    EXPECT_TRUE(m.aangevinkt(2));
    m.vink(RapportLijstModel::Vinken::Alle);
    EXPECT_TRUE(m.aangevinkt(0) && m.aangevinkt(1) && m.aangevinkt(2));
    m.vink(RapportLijstModel::Vinken::Geen);
    EXPECT_FALSE(m.aangevinkt(0) || m.aangevinkt(1) || m.aangevinkt(2));
    EXPECT_EQ(meldingen, 6);
    // Setting a box to what it is changes nothing and reports nothing.
    m.zetAangevinkt(0, false);
    EXPECT_EQ(meldingen, 6);

    // A list without boxes keeps the space bar for the view.
    RapportLijstModel zonder(k.s, kolommen());
    zonder.zet({rij("1", "20120101", 1, "a")});
    EXPECT_FALSE(zonder.flags(zonder.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(zonder.setData(zonder.index(0, 0), Qt::Checked, Qt::CheckStateRole));
}

// A check mark that tells a state: shown as the row says, going with its row through a sort,
// and neither a click on it, nor the space bar, nor setData changes it.
TEST(ReportList, AFixedCheckMarkIgnoresTheClickAndTheSpaceBar)
{
    KaleSessie k;
    RapportLijstModel m(k.s, kolommen());
    m.zetVasteVinkjes();
    LijstRij aan = rij("2", "20120101", 1, "b");
    aan.aangevinkt = true;
    m.zet({aan, rij("1", "20120101", 2, "a")});
    int meldingen = 0;
    QObject::connect(&m, &RapportLijstModel::vinkenGewijzigd, [&] { ++meldingen; });
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(m.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    QTableView* v = common::NieuweRapportLijst(nullptr, "lijst", &m);
    std::unique_ptr<QTableView> eigenaar(v);
    v->resize(600, 300);
    v->show();
    for (int r : {0, 1}) {
        QStyleOptionViewItem opt;
        opt.initFrom(v);
        opt.rect = v->visualRect(m.index(r, 0));
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect vak = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, v);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, vak.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, vak.center());
    }
    v->setFocus();
    v->setCurrentIndex(m.index(1, 2));
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_FALSE(m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.aangevinkt(0));
    EXPECT_FALSE(m.aangevinkt(1));
    EXPECT_EQ(meldingen, 0);
    m.kopKlik(0);
    EXPECT_EQ(kolom(m, 0), QStringList({"1", "2"}));
    EXPECT_FALSE(m.aangevinkt(0));
    EXPECT_TRUE(m.aangevinkt(1));
}

// An amount column may show its amounts with two decimals and no thousands separator; the
// text is padded, never cut, and the column still sorts on the stored values.
TEST(ReportList, AnAmountMayShowWithoutThousandsSeparators)
{
    KaleSessie k;
    std::vector<common::LijstKolom> kol{{QStringLiteral("bedrag"), 1000, true, true, 10, true}};
    RapportLijstModel m(k.s, kol);
    LijstRij a, b;
    a.cellen = {LijstWaarde::bedrag(Currency::fromCents(123456))};
    b.cellen = {LijstWaarde::bedrag(Currency::fromCents(1234567890))};
    m.zet({b, a});
    EXPECT_EQ(kolom(m, 0), QStringList({"12345678,90", "   1234,56"}));
    m.kopKlik(0);
    EXPECT_EQ(kolom(m, 0), QStringList({"   1234,56", "12345678,90"}));
}

// A column of free texts widens to its widest text after a fill, also when thousands of rows
// are estimated instead of measured: never narrower than that text, at most a few pixels wider.
TEST(ReportList, AFreeTextColumnFitsItsWidestTextAmongManyRows)
{
    KaleSessie k;
    RapportLijstModel m(k.s, {{QStringLiteral("Nr."), 500}, {.kop = QStringLiteral("Omschrijving"), .breedte = 300, .naarInhoud = true}});
    QTableView* v = NieuweLijst(nullptr, "lijst", &m);
    const int marge = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const QFontMetrics fm(v->font());
    const struct {
        const char* naam;
        QString breedste;
        int rijen;
    } gevallen[] = {
        {"one wide text among many", QStringLiteral("AVATAR Tekst met WAVE en Té voor kerning"), 3000},
        {"all of one width", QStringLiteral("Rekening 1000"), 3000},
        {"a few rows", QStringLiteral("Huur kerkgebouw en pastorie"), 5},
    };
    for (const auto& g : gevallen) {
        std::vector<LijstRij> rijen;
        for (int r = 0; r < g.rijen; ++r)
            rijen.push_back({.cellen = {LijstWaarde::tekst(QString::number(r)), LijstWaarde::tekst(QStringLiteral("Rekening %1").arg(1000 + r % 9000))}});
        rijen[std::size_t(g.rijen / 2)].cellen[1] = LijstWaarde::tekst(g.breedste);
        m.zet(std::move(rijen));
        int nodig = 0;
        for (int r = 0; r < m.aantal(); ++r)
            nodig = std::max(nodig, fm.horizontalAdvance(m.tekst(r, 1)) + marge);
        EXPECT_GE(v->columnWidth(1), nodig) << g.naam;
        EXPECT_LE(v->columnWidth(1), nodig + 4) << g.naam;
    }
    delete v;
}

} // namespace
} // namespace tv::test
