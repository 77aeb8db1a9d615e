// Reading and clicking the lists of the screens (a QTableView over its model), as a person
// reads and clicks them: the texts a row shows, a click on a row or a column head, and where an
// entry of a list with tick boxes shows its box.
#pragma once

#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace tv::test {

inline int aantalRijen(const QAbstractItemView* l) { return l->model()->rowCount(); }

// The text row `rij`, column `kolom` shows. A row or column the list does not have fails the
// test, naming it and the list, and reads as "".
inline QString cel(const QAbstractItemView* l, int rij, int kolom = 0)
{
    const QModelIndex i = l->model()->index(rij, kolom);
    EXPECT_TRUE(i.isValid()) << "list " << l->objectName().toStdString() << " has no row " << rij << ", column "
                             << kolom << " (" << l->model()->rowCount() << " rows, " << l->model()->columnCount()
                             << " columns)";
    return i.data(Qt::DisplayRole).toString();
}

// The texts of a column, top to bottom.
inline QStringList kolomTeksten(const QAbstractItemView* l, int kolom = 0)
{
    QStringList t;
    for (int r = 0; r < aantalRijen(l); ++r)
        t << cel(l, r, kolom);
    return t;
}

// The current row (-1 for none) and whether it is marked selected.
inline int huidigeRij(const QAbstractItemView* l) { return l->currentIndex().isValid() ? l->currentIndex().row() : -1; }
inline bool rijGeselecteerd(const QAbstractItemView* l)
{
    return l->currentIndex().isValid() && l->selectionModel()->isSelected(l->currentIndex());
}

// A click on row `rij` (0 = the first), scrolled into view first.
inline void klikLijstRij(QAbstractItemView* l, int rij)
{
    const QModelIndex i = l->model()->index(rij, 0);
    ASSERT_TRUE(i.isValid()) << "no row " << rij;
    l->scrollTo(i);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(i).center());
}

// A double click on row `rij`.
inline void dubbelklikLijstRij(QAbstractItemView* l, int rij)
{
    const QModelIndex i = l->model()->index(rij, 0);
    ASSERT_TRUE(i.isValid()) << "no row " << rij;
    l->scrollTo(i);
    const QPoint p = l->visualRect(i).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
}

// A double click as the window system delivers it: press, release, the second press as a
// double click, release (QTest's own double click sends the double click alone).
inline void dubbelklikAlsMuis(QWidget* w, const QPoint& p)
{
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

// Where entry `rij` of a list with tick boxes shows its box and its text, as the list's style
// lays them out, in the coordinates of the list's viewport.
struct Vinkplekken {
    QRect vakje, tekst;
};
inline Vinkplekken VinkplekkenVan(const QListWidget* l, int rij)
{
    QStyleOptionViewItem o;
    o.initFrom(l);
    o.rect = l->visualItemRect(l->item(rij));
    o.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    o.text = l->item(rij)->text();
    return {l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, l),
            l->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, l)};
}

// A click on the head of column `kolom`.
inline void klikLijstKop(QTableView* l, int kolom)
{
    QHeaderView* h = l->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(kolom) + h->sectionSize(kolom) / 2, h->height() / 2));
}

} // namespace tv::test
