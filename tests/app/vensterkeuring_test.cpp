// The layout check itself: each kind of fault on a window made for it, and none on a window
// where everything fits.
#include "support/Vensterkeuring.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QHeaderView>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

template <typename W>
W* maak(QWidget* ouder, const char* naam, const QRect& r)
{
    auto* w = new W(ouder);
    w->setObjectName(QLatin1String(naam));
    w->setGeometry(r);
    return w;
}

QString een(const QStringList& fouten, const QString& deel)
{
    for (const QString& f : fouten)
        if (f.contains(deel))
            return f;
    return {};
}

TEST(WindowInspection, EveryKindOfFaultIsNamedWithWindowAndWidget)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmProef"));
    dlg.resize(400, 300);
    maak<QLabel>(&dlg, "lblKort", {10, 10, 30, 16})->setText(QStringLiteral("Boekstuknummer"));
    maak<QPushButton>(&dlg, "cmdSmal", {10, 40, 40, 25})->setText(QStringLiteral("&Verwijder boekingsregel"));
    maak<QCheckBox>(&dlg, "chkSmal", {10, 70, 40, 20})->setText(QStringLiteral("Kostenplaats verplicht"));
    maak<QLineEdit>(&dlg, "txtSmal", {10, 100, 40, 20})->setText(QStringLiteral("15 januari 2012"));
    maak<QPushButton>(&dlg, "cmdBuiten", {350, 280, 89, 25})->setText(QStringLiteral("OK"));
    maak<QLineEdit>(&dlg, "txtA", {200, 10, 100, 20});
    maak<QLineEdit>(&dlg, "txtB", {250, 15, 100, 20});
    auto* model = new QStandardItemModel(1, 1, &dlg);
    model->setHorizontalHeaderLabels({QStringLiteral("Boekingsdatum")});
    model->setItem(0, 0, new QStandardItem(QStringLiteral("15 jan 2012")));
    auto* lijst = maak<QTableView>(&dlg, "lvwLijst", {200, 100, 180, 100});
    lijst->setModel(model);
    lijst->setColumnWidth(0, 40);
    dlg.show();

    const QStringList fouten = KeurVenster(&dlg);
    for (const char* deel : {"frmProef: lblKort \"Boekstuknummer\": text", "frmProef: cmdSmal \"&Verwijder boekingsregel\": text",
                             "frmProef: chkSmal", "frmProef: txtSmal: text \"15 januari 2012\"",
                             "cmdBuiten \"OK\": lies outside its parent frmProef", "txtA: overlaps txtB",
                             "lvwLijst, column 0: heading \"Boekingsdatum\"", "lvwLijst, column 0, row 0: text \"15 jan 2012\""})
        EXPECT_FALSE(een(fouten, QLatin1String(deel)).isEmpty()) << deel << " not in\n" << fouten.join(u'\n').toStdString();
    EXPECT_EQ(fouten.size(), 8) << fouten.join(u'\n').toStdString();

    dlg.resize(KleinsteScherm + QSize(1, 0));
    EXPECT_FALSE(een(KeurVenster(&dlg), QStringLiteral("larger than the 1280x1024 display")).isEmpty());
}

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
    model->setItem(0, 0, new QStandardItem(QStringLiteral("Een naam die langer is dan de kolom breed is")));
    lijst->setModel(model);
    lijst->setColumnWidth(0, 60);
    maak<QLabel>(&dlg, "pictNoData", {40, 170, 240, 30})->setText(QStringLiteral("Er zijn nog geen gegevens"));
    dlg.show();
    EXPECT_EQ(KeurVenster(&dlg), QStringList()) ;
}

} // namespace
} // namespace tv::test
