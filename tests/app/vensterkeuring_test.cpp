// The layout check itself: each kind of fault on a window made for it, and none on a window
// where everything fits.
#include "support/Vensterkeuring.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QHeaderView>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

// The parent passed to the constructor owns the new widget and deletes it. The rectangle is x, y,
// width and height within the parent, and since no layout manages these widgets they keep exactly
// that size, which lets a test make a text too wide on purpose. The object name is what the fault
// messages are later searched for.
template <typename W>
W* maak(QWidget* ouder, const char* naam, const QRect& r)
{
    auto* w = new W(ouder);
    w->setObjectName(QLatin1String(naam));
    w->setGeometry(r);
    return w;
}

// Searches the faults in order and returns the first that contains the fragment, or a null string
// if none does, so callers test the result with isEmpty(). A fragment that fits several faults
// still yields one, which is why the tests also check the size of the list.
QString een(const QStringList& fouten, const QString& deel)
{
    for (const QString& f : fouten)
        if (f.contains(deel))
            return f;
    return {};
}

// Puts eight separate faults in one dialog and looks for each by a fragment of its message. The
// fragments leave out measured widths, which depend on the font, and the total shows that nothing
// else was reported.
TEST(WindowInspection, EveryKindOfFaultIsNamedWithWindowAndWidget)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmProef"));
    dlg.resize(400, 300);
    maak<QLabel>(&dlg, "lblKort", {10, 10, 30, 16})->setText(QStringLiteral("Boekstuknummer"));
    maak<QPushButton>(&dlg, "cmdSmal", {10, 40, 40, 25})->setText(QStringLiteral("&Verwijder boekingsregel"));
    maak<QCheckBox>(&dlg, "chkSmal", {10, 70, 40, 20})->setText(QStringLiteral("Kostenplaats verplicht"));
    maak<QLineEdit>(&dlg, "txtSmal", {10, 100, 40, 20})->setText(QStringLiteral("15 januari 2012"));
    // Reaches x 439 (350 + 89) in a window 400 wide and y 305 (280 + 25) in one 300 high. Crossing
    // both edges must still give a single fault, or the total of eight below fails.
    maak<QPushButton>(&dlg, "cmdBuiten", {350, 280, 89, 25})->setText(QStringLiteral("OK"));
    // This field covers x 200 to 300 and y 10 to 30, the next one x 250 to 350 and y 15 to 35.
    // They share 50 by 15 pixels and neither lies inside the other, so the pair counts as an
    // overlap, reported once.
    maak<QLineEdit>(&dlg, "txtA", {200, 10, 100, 20});
    maak<QLineEdit>(&dlg, "txtB", {250, 15, 100, 20});
    // The dialog is the model's parent because a view does not take ownership of the model it is
    // given.
    auto* model = new QStandardItemModel(1, 1, &dlg);
    model->setHorizontalHeaderLabels({QStringLiteral("Boekingsdatum")});
    model->setItem(0, 0, new QStandardItem(QStringLiteral("15 jan 2012")));
    auto* lijst = maak<QTableView>(&dlg, "lvwLijst", {200, 100, 180, 100});
    lijst->setModel(model);
    // The column exists only once the model is set, so the width must come after setModel(). These
    // 40 pixels cause two faults, one for the heading and one for the cell.
    lijst->setColumnWidth(0, 40);
    dlg.show();

    const QStringList fouten = KeurVenster(&dlg);
    for (const char* deel : {"frmProef: lblKort \"Boekstuknummer\": text", "frmProef: cmdSmal \"&Verwijder boekingsregel\": text",
                             "frmProef: chkSmal", "frmProef: txtSmal: text \"15 januari 2012\"",
                             "cmdBuiten \"OK\": lies outside its parent frmProef", "txtA: overlaps txtB",
                             "lvwLijst, column 0: heading \"Boekingsdatum\"", "lvwLijst, column 0, row 0: text \"15 jan 2012\""})
        EXPECT_FALSE(een(fouten, QLatin1String(deel)).isEmpty()) << deel << " not in\n" << fouten.join(u'\n').toStdString();
    EXPECT_EQ(fouten.size(), 8) << fouten.join(u'\n').toStdString();

    // One pixel wider than the smallest display and exactly as high, so the width alone breaks the
    // limit. Only this message is sought, because the other faults change with the size:
    // cmdBuiten, ending at 439 by 305, now lies inside the window.
    dlg.resize(KleinsteScherm + QSize(1, 0));
    EXPECT_FALSE(een(KeurVenster(&dlg), QStringLiteral("larger than the 1280x1024 display")).isEmpty());
}

// The counterpart of the test above: the same kinds of widget and partly the same texts, now with
// enough room. The whole list is compared with an empty one, so a false alarm of whatever kind
// fails the test and is printed.
TEST(WindowInspection, AWindowWhereEverythingFitsHasNoFaults)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmProef"));
    dlg.resize(400, 300);
    maak<QLabel>(&dlg, "lblLang", {10, 10, 200, 20})->setText(QStringLiteral("Boekstuknummer"));
    maak<QPushButton>(&dlg, "cmdBreed", {10, 40, 200, 25})->setText(QStringLiteral("&Verwijder boekingsregel"));
    maak<QLineEdit>(&dlg, "txtBreed", {10, 100, 200, 22})->setText(QStringLiteral("15 januari 2012"));
    // A note laid over a list lies wholly inside it: no overlap.
    auto* lijst = maak<QTableView>(&dlg, "lvwLijst", {10, 130, 300, 150});
    auto* model = new QStandardItemModel(1, 1, &dlg);
    model->setHorizontalHeaderLabels({QStringLiteral("Naam")});
    model->setItem(0, 0, new QStandardItem(QStringLiteral("Stichting Vrienden van de Dorpskerk")));
    lijst->setModel(model);
    lijst->setColumnWidth(0, 280);
    // Covers x 40 to 280 and y 170 to 200, within the list's 10 to 310 and 130 to 280. Compare
    // txtA and txtB above, which overlap only in part and are a fault.
    maak<QLabel>(&dlg, "pictNoData", {40, 170, 240, 30})->setText(QStringLiteral("Er zijn nog geen gegevens"));
    dlg.show();
    EXPECT_EQ(KeurVenster(&dlg), QStringList()) ;
}

// A layout gives each control the room it asks for, so that no cut text or overlap mixes with the
// access key faults counted here.
TEST(WindowInspection, OneAccessKeyMarkingTwoControlsOfAWindowIsAFault)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmProef"));
    auto* v = new QVBoxLayout(&dlg);
    auto* details = new QPushButton(QStringLiteral("&Details"), &dlg);
    details->setObjectName(QStringLiteral("cmdDetail"));
    // Marks a lower-case d where the other button marks a capital D: case makes no difference to
    // the key, so the two clash.
    auto* afdrukken = new QPushButton(QStringLiteral("Af&drukken"), &dlg);
    afdrukken->setObjectName(QStringLiteral("cmdPrint"));
    auto* datum = new QLabel(QStringLiteral("&Boekdatum:"), &dlg);
    auto* veld = new QLineEdit(&dlg);
    // A label's ampersand works as an access key only when the label has a buddy, to which the key
    // moves the focus. The label gets no object name, so its fault calls it by class and window:
    // "QLabel in frmProef".
    datum->setBuddy(veld);
    auto* boeken = new QPushButton(QStringLiteral("&Boeken"), &dlg);
    boeken->setObjectName(QStringLiteral("cmdBoeken"));
    // "&&" shows an ampersand and marks no key.
    auto* en = new QPushButton(QStringLiteral("Boeken && &sluiten"), &dlg);
    en->setObjectName(QStringLiteral("cmdSluiten"));
    // The list's type is written out because the pointers are of different classes, from which the
    // loop could not deduce one element type.
    for (QWidget* w : std::initializer_list<QWidget*>{details, afdrukken, datum, veld, boeken, en})
        v->addWidget(w);
    dlg.show();
    const QStringList fouten = KeurVenster(&dlg);
    EXPECT_FALSE(een(fouten, QStringLiteral("access key Alt+D marks cmdDetail \"&Details\" and cmdPrint \"Af&drukken\"")).isEmpty())
        << fouten.join(u'\n').toStdString();
    EXPECT_FALSE(een(fouten, QStringLiteral("access key Alt+B marks QLabel in frmProef \"&Boekdatum:\" and cmdBoeken")).isEmpty())
        << fouten.join(u'\n').toStdString();
    EXPECT_EQ(fouten.size(), 2) << fouten.join(u'\n').toStdString();

    // A hidden control marks nothing.
    boeken->hide();
    // Moves this button's key from D to R, leaving D to cmdDetail, while B is left to the date
    // label now that cmdBoeken is hidden. Both clashes must be gone for the list to be empty.
    afdrukken->setText(QStringLiteral("Afd&rukken"));
    EXPECT_EQ(KeurVenster(&dlg), QStringList());
}

// Keys are compared within one menu at a time, the menu bar counting as a menu of its own. The J
// of the bar's "&Journaliseren" therefore does not clash with the J entries inside that menu, and
// the three menus give one fault each.
TEST(WindowInspection, OneAccessKeyMarkingTwoEntriesOfAMenuIsAFault)
{
    QMainWindow hoofd;
    hoofd.setObjectName(QStringLiteral("frmHoofd"));
    hoofd.setCentralWidget(new QWidget(&hoofd));
    QMenu* journaal = hoofd.menuBar()->addMenu(QStringLiteral("&Journaliseren"));
    journaal->addAction(QStringLiteral("&Journalisering"));
    journaal->addSeparator();
    journaal->addAction(QStringLiteral("&Journaliseren telebank-mutaties"));
    // The submenu's title is also an entry of the menu above it, with key O. The hidden entry
    // added further down marks O as well and would raise the total to four if it counted.
    QMenu* sub = journaal->addMenu(QStringLiteral("&Overzichten"));
    sub->addAction(QStringLiteral("Overzicht &proefbalans"));
    sub->addAction(QStringLiteral("&Periodeoverzicht"));
    hoofd.menuBar()->addMenu(QStringLiteral("Ar&tikelen"));
    hoofd.menuBar()->addMenu(QStringLiteral("over &Tresvana..."));
    // An entry the program hides marks nothing.
    journaal->addAction(QStringLiteral("&Overzicht boekingsperioden"))->setVisible(false);
    hoofd.resize(600, 400);
    hoofd.show();
    const QStringList fouten = KeurVenster(&hoofd);
    for (const char* deel : {"menu \"&Journaliseren\": access key Alt+J marks \"&Journalisering\" and \"&Journaliseren telebank-mutaties\"",
                             "menu \"&Overzichten\": access key Alt+P marks \"Overzicht &proefbalans\" and \"&Periodeoverzicht\"",
                             "menu \"(menu bar)\": access key Alt+T marks \"Ar&tikelen\" and \"over &Tresvana...\""})
        EXPECT_FALSE(een(fouten, QLatin1String(deel)).isEmpty()) << deel << " not in\n" << fouten.join(u'\n').toStdString();
    EXPECT_EQ(fouten.size(), 3) << fouten.join(u'\n').toStdString();
}

TEST(WindowInspection, AComboCutsNoEntryInItsBoxOrInItsList)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmProef"));
    dlg.resize(400, 200);
    // A box that cannot be typed in shows each entry once chosen: the entry not chosen now
    // counts as well.
    auto* btw = maak<QComboBox>(&dlg, "cboBtw", {10, 10, 85, 22});
    btw->addItems({QStringLiteral("0%"), QStringLiteral("21,00% - incl.")});
    // The short "0%" is the entry on display and fits, so the fault can be found only by measuring
    // the entries that are not chosen.
    btw->setCurrentIndex(0);
    // A box that can be typed in has a list as wide as the box unless it is widened.
    auto* rekening = maak<QComboBox>(&dlg, "cboRekening", {10, 50, 65, 22});
    rekening->setEditable(true);
    rekening->addItems({QStringLiteral("1100"), QStringLiteral("00004100 - Onderhoud kerkgebouw")});
    // The text in the box is short and fits its 65 pixels, which leaves the long entry in the
    // drop-down list as this combo's only fault.
    rekening->setEditText(QStringLiteral("1100"));
    dlg.show();
    QStringList fouten = KeurVenster(&dlg);
    EXPECT_FALSE(een(fouten, QStringLiteral("cboBtw: text \"21,00% - incl.\" needs")).isEmpty()) << fouten.join(u'\n').toStdString();
    EXPECT_FALSE(een(fouten, QStringLiteral("cboRekening: list entry \"00004100 - Onderhoud kerkgebouw\" needs")).isEmpty())
        << fouten.join(u'\n').toStdString();
    EXPECT_EQ(fouten.size(), 2) << fouten.join(u'\n').toStdString();

    btw->resize(200, 22);
    // Only the list is widened; the box stays 65 pixels wide. That is enough, since an editable
    // box is judged here by the text in it and its entries by the list.
    rekening->view()->setMinimumWidth(300);
    EXPECT_EQ(KeurVenster(&dlg), QStringList());
}

// Uses the name that fits a column of 280 pixels in the test above, now in one of 60. The heading
// "Naam" still fits, so the cell gives the only fault.
TEST(WindowInspection, ANameTheListCutsIsAFault)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmProef"));
    dlg.resize(400, 300);
    auto* lijst = maak<QTableView>(&dlg, "lvwRelaties", {10, 10, 300, 150});
    auto* model = new QStandardItemModel(1, 1, &dlg);
    model->setHorizontalHeaderLabels({QStringLiteral("Naam")});
    model->setItem(0, 0, new QStandardItem(QStringLiteral("Stichting Vrienden van de Dorpskerk")));
    lijst->setModel(model);
    lijst->setColumnWidth(0, 60);
    dlg.show();
    const QStringList fouten = KeurVenster(&dlg);
    EXPECT_FALSE(een(fouten, QStringLiteral("lvwRelaties, column 0, row 0: text \"Stichting Vrienden")).isEmpty())
        << fouten.join(u'\n').toStdString();
    EXPECT_EQ(fouten.size(), 1) << fouten.join(u'\n').toStdString();
}

TEST(WindowInspection, AWindowThatGrowsWhenAHiddenControlShowsIsAFault)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("wizProef"));
    auto* v = new QVBoxLayout(&dlg);
    auto* rij = new QHBoxLayout;
    v->addLayout(rij);
    rij->addWidget(new QLabel(QStringLiteral("Kies een map:"), &dlg));
    auto* hint = new QLabel(QStringLiteral("Klik op 'Starten' om het terugplaatsen te beginnen..."), &dlg);
    hint->setObjectName(QStringLiteral("lblVolgende1"));
    // A layout keeps no room for a hidden widget, so the dialog opens without the width this text
    // needs and would have to grow once it is shown.
    hint->hide();
    rij->addWidget(hint);
    // The pages of a stacked widget take their room already.
    auto* paginas = new QStackedWidget(&dlg);
    paginas->addWidget(new QLabel(QStringLiteral("Keuze"), paginas));
    // This page is not the current one, but a stacked widget's size hint covers all its pages.
    // Turning to it does not enlarge the window, so it must not be reported.
    paginas->addWidget(new QLabel(QStringLiteral("Voortgang van het terugplaatsen van alle bestanden"), paginas));
    v->addWidget(paginas);
    dlg.show();
    // Lets the pending layout and resize events run first, so that the size noted next is the
    // settled one and a later difference can come only from the check.
    QApplication::processEvents();
    const QSize maat = dlg.size();
    const QStringList fouten = KeurVenster(&dlg);
    EXPECT_FALSE(een(fouten, QStringLiteral("wizProef: lblVolgende1 \"Klik op 'Starten'")).isEmpty()) << fouten.join(u'\n').toStdString();
    // With a total of one, this and the search before it must have found the same message: it
    // names the hidden control as well as the growth.
    EXPECT_FALSE(een(fouten, QStringLiteral("the window grows from")).isEmpty()) << fouten.join(u'\n').toStdString();
    EXPECT_EQ(fouten.size(), 1) << fouten.join(u'\n').toStdString();
    // The check leaves the window as it found it.
    EXPECT_TRUE(hint->isHidden());
    EXPECT_EQ(dlg.size(), maat);

    QSizePolicy sp = hint->sizePolicy();
    // Makes the layout reserve the label's room while it is hidden. adjustSize() then fits the
    // window to the larger size hint, so showing the label no longer changes the size.
    sp.setRetainSizeWhenHidden(true);
    hint->setSizePolicy(sp);
    dlg.adjustSize();
    EXPECT_EQ(KeurVenster(&dlg), QStringList());
}

// The dialog has no child widgets, so its title is the only text that can be cut. At 258 pixels
// wide it does not fit and at 400 it does; the height stays the same, which ties the fault to the
// width.
TEST(WindowInspection, ATitleTheTitleBarCutsIsAFault)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("wizRestore"));
    dlg.setWindowTitle(QStringLiteral("Terugplaatsen datagegevens"));
    dlg.resize(258, 300);
    dlg.show();
    const QStringList fouten = KeurVenster(&dlg);
    EXPECT_FALSE(een(fouten, QStringLiteral("wizRestore: (window): title \"Terugplaatsen datagegevens\" needs")).isEmpty())
        << fouten.join(u'\n').toStdString();
    EXPECT_EQ(fouten.size(), 1) << fouten.join(u'\n').toStdString();
    dlg.resize(400, 300);
    EXPECT_EQ(KeurVenster(&dlg), QStringList());
}

} // namespace
} // namespace tv::test
