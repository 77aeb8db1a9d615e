#include "shell/frmBoekjaar.h"

#include "common/Schermregels.h"
#include "common/Lookups.h"
#include "common/Session.h"
#include "common/Schermschaal.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/Administraties.h"
#include "shell/frmSplash.h"
#include "shell/frmUserDetail.h"
#include "shell/frmVerwijderBoekjaar.h"

#include <QtCore/QDir>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace tv::shell {

using namespace tv::common;

namespace {

QPushButton* Knop(QWidget* parent, const char* naam, const QString& tekst, const QString& tip)
{
    auto* b = new QPushButton(tekst, parent);
    b->setObjectName(QLatin1String(naam));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

void Banden(QTreeWidget* t)
{
    // Two-band row background.
    QPalette p = t->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xF9));  // 16383743
    p.setColor(QPalette::AlternateBase, QColor(0xE8, 0xF7, 0xEE)); // 15661032
    t->setPalette(p);
    t->setAlternatingRowColors(true);
}

} // namespace

frmBoekjaar::frmBoekjaar(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmBoekjaar"));
    setWindowTitle(QStringLiteral("Selecteer administratie en boekjaar"));
    setModal(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    s_.MeldingTitel = ProductNaam;
    // The splash of the start-up gives way to the chooser.
    if (s_.SplashActief)
        frmSplash::Unload(s_);

    auto* instructie = new QLabel(QStringLiteral("Selecteer de administratie en vervolgens het boekjaar"), this);
    lvwAdministratie_ = new QTreeWidget(this);
    lvwAdministratie_->setObjectName(QStringLiteral("lvwAdministratie"));
    lvwAdministratie_->setHeaderLabels({QStringLiteral("Adminnr."), QStringLiteral("Naam administratie"),
                                        QStringLiteral("Adres"), QStringLiteral("Woonplaats")});
    lvwAdministratie_->setRootIsDecorated(false);
    lvwAdministratie_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwAdministratie_->setColumnWidth(0, TwipsNaarPixels(this, 900));
    // Room for an administration's name of everyday length ("Hervormde Gemeente Testdorp").
    lvwAdministratie_->setColumnWidth(1, TwipsNaarPixels(this, 3300 - s_.ScrollbalkBreedte));
    lvwAdministratie_->setColumnWidth(2, TwipsNaarPixels(this, 1900));
    lvwAdministratie_->setColumnWidth(3, TwipsNaarPixels(this, 2200));
    lvwAdministratie_->setMinimumWidth(TwipsNaarPixels(this, 900 + 3300 + 1900 + 2200));
    lvwBoekjaren_ = new QTreeWidget(this);
    lvwBoekjaren_->setObjectName(QStringLiteral("lvwBoekjaren"));
    lvwBoekjaren_->setHeaderLabels({QStringLiteral("Boekjaarselectie")});
    lvwBoekjaren_->setRootIsDecorated(false);
    lvwBoekjaren_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwBoekjaren_->setFixedWidth(TwipsNaarPixels(this, 1425) + 8);
    Banden(lvwAdministratie_);
    Banden(lvwBoekjaren_);

    cmdClose_ = Knop(this, "cmdClose", QStringLiteral("&Openen"), QStringLiteral(" Open de gekozen administratie... "));
    cmdAddNew_ = Knop(this, "cmdAddNew", QStringLiteral("&Toevoegen"), QStringLiteral(" Voeg een nieuwe administratie toe... "));
    cmdEdit_ = Knop(this, "cmdEdit", QStringLiteral("&Wijzigen"), QStringLiteral(" Administratiegegevens wijzigen... "));
    cmdDelete_ = Knop(this, "cmdDelete", QStringLiteral("&Verwijderen"), QStringLiteral(" Verwijder de geselecteerde administratie... "));
    cmdExit_ = Knop(this, "cmdExit", QStringLiteral("&Afsluiten"), QStringLiteral(" Sluit het programma af... "));

    auto* knoppen = new QVBoxLayout;
    for (QPushButton* b : {cmdClose_, cmdAddNew_, cmdEdit_, cmdDelete_, cmdExit_})
        knoppen->addWidget(b);
    knoppen->addStretch();
    auto* lijsten = new QHBoxLayout;
    lijsten->addWidget(lvwAdministratie_, 1);
    lijsten->addWidget(lvwBoekjaren_);
    lijsten->addLayout(knoppen);
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(instructie);
    hoofd->addLayout(lijsten);

    setTabOrder(lvwAdministratie_, lvwBoekjaren_);
    setTabOrder(lvwBoekjaren_, cmdClose_);
    setTabOrder(cmdClose_, cmdAddNew_);
    setTabOrder(cmdAddNew_, cmdEdit_);
    setTabOrder(cmdEdit_, cmdDelete_);
    setTabOrder(cmdDelete_, cmdExit_);

    // Every button takes the focus first, as a click would.
    auto knop = [this](QPushButton* b, void (frmBoekjaar::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, b, f] {
            common::FocusNaarKnop(b);
            (this->*f)();
        });
    };
    knop(cmdClose_, &frmBoekjaar::Openen);
    knop(cmdAddNew_, &frmBoekjaar::Toevoegen);
    knop(cmdEdit_, &frmBoekjaar::Wijzigen);
    knop(cmdDelete_, &frmBoekjaar::Verwijderen);
    knop(cmdExit_, &frmBoekjaar::Afsluiten);

    connect(lvwAdministratie_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        if (it && it->isSelected())
            FillBoekjarenList(it->text(0));
    });
    connect(lvwAdministratie_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        if (!it)
            return;
        FillBoekjarenList(it->text(0));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (gekozenJaar())
            Openen();
    });
    connect(lvwBoekjaren_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        if (it && it->isSelected()) {
            cmdEdit_->setEnabled(true);
            cmdDelete_->setEnabled(true);
        }
    });
    connect(lvwBoekjaren_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        if (it && lvwBoekjaren_->topLevelItemCount() > 0)
            Openen();
    });
    lvwAdministratie_->installEventFilter(this);

    adjustSize();
    if (const QScreen* sc = QGuiApplication::primaryScreen()) {
        const QRect g = sc->availableGeometry();
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 3);
    }
    FillAdministratieList();
    if (lvwAdministratie_->topLevelItemCount() == 0) {
        cmdClose_->setEnabled(false);
        cmdEdit_->setEnabled(false);
    }
    QApplication::restoreOverrideCursor();
}

QTreeWidgetItem* frmBoekjaar::gekozenAdministratie() const
{
    const auto sel = lvwAdministratie_->selectedItems();
    return sel.isEmpty() ? nullptr : sel.first();
}

QTreeWidgetItem* frmBoekjaar::gekozenJaar() const
{
    const auto sel = lvwBoekjaren_->selectedItems();
    return sel.isEmpty() ? nullptr : sel.first();
}

void frmBoekjaar::FillAdministratieList()
{
    lvwAdministratie_->clear();
    int aantal = 0;
    const auto rijen = LeesAdministraties(s_, aantal);
    s_.AantalAdministraties = aantal;
    for (const AdministratieRij& r : rijen) {
        auto* it = new QTreeWidgetItem(lvwAdministratie_, {r.nr, r.naam, r.adres, r.woonplaats});
        it->setData(0, Qt::UserRole, r.pad);
    }
    const QString last = LastAdminNr(s_);
    if (!last.isEmpty()) {
        for (int i = 0; i < lvwAdministratie_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = lvwAdministratie_->topLevelItem(i);
            it->setSelected(it->text(0) == last);
            if (it->text(0) == last)
                lvwAdministratie_->setCurrentItem(it);
        }
        FillBoekjarenList(last);
    }
}

void frmBoekjaar::FillBoekjarenList(const QString& nr)
{
    lvwBoekjaren_->clear();
    for (const BoekjaarRij& r : LeesBoekjaren(s_, nr)) {
        auto* it = new QTreeWidgetItem(lvwBoekjaren_, {r.jaar});
        it->setData(0, Qt::UserRole, r.pad);
    }
    const QString last = LastBoekjaar(s_);
    QTreeWidgetItem* keuze = nullptr;
    for (int i = 0; i < lvwBoekjaren_->topLevelItemCount(); ++i)
        if (!last.isEmpty() && lvwBoekjaren_->topLevelItem(i)->text(0) == last)
            keuze = lvwBoekjaren_->topLevelItem(i);
    if (!keuze && lvwBoekjaren_->topLevelItemCount() > 0)
        keuze = lvwBoekjaren_->topLevelItem(0);
    if (keuze) {
        keuze->setSelected(true);
        lvwBoekjaren_->setCurrentItem(keuze);
    }
    cmdEdit_->setEnabled(keuze != nullptr);
    cmdDelete_->setEnabled(keuze != nullptr);
}

void frmBoekjaar::Openen()
{
    QTreeWidgetItem* adm = gekozenAdministratie();
    QTreeWidgetItem* jaar = gekozenJaar();
    const QString pad = jaar ? jaar->data(0, Qt::UserRole).toString() : QString();
    const QString folder = QDir(pad).dirName();
    // Number and year come from the chosen year folder itself; a year row left over from
    // another administration is no choice.
    if (!adm || !jaar || lvwBoekjaren_->topLevelItemCount() == 0 || !IsJaarFolderNaam(folder)
        || folder.left(2) != adm->text(0)) {
        s_.MsgBox(QStringLiteral("Er is nog geen administratie of boekjaar gekozen."), ui::vbExclamation, {}, this);
        return;
    }
    if (adm->text(1) == TeOudTekst) {
        s_.MsgBox(QStringLiteral("De gekozen administratie bevat een te oude database indeling.") + CrLf
                      + QStringLiteral("Installeer de laatste update opnieuw om dit probleem te verhelpen."),
                  ui::vbExclamation, {}, this);
        return;
    }
    s_.HuidigAdminNr = folder.left(2);
    s_.HuidigBoekjaar = folder.mid(2, 4);
    s_.DataPad = pad;
    if (!FileExistsNoCase(pad, QStringLiteral("tresvanadb.mdb"))) {
        s_.Antwoord = s_.MsgBox(
            QStringLiteral("Voor deze administratie zijn nog geen gegevens aanwezig - bestandsgegevens aanmaken?"),
            ui::vbYesNo | ui::vbQuestion,
            QStringLiteral("Bestandsinitialisatie voor administratienr.: ") + s_.HuidigAdminNr + u' '
                + QStringLiteral("Boekjaar: ") + s_.HuidigBoekjaar,
            this);
        if (s_.Antwoord != ui::vbYes)
            return;
        QString fout;
        if (!VulBoekjaarUitData(s_, pad, fout)) {
            s_.MsgBox(fout, ui::vbCritical, {}, this);
            return;
        }
    }
    if (!s_.OpenAdministratieDatabase()) {
        s_.MsgBox(QStringLiteral("De database in de folder %1 kon niet worden geopend.").arg(folder) + CrLf
                      + s_.DatabaseFout,
                  ui::vbCritical, {}, this);
        return;
    }
    keuzeGemaakt_ = true;
    SetLastChoice(s_, s_.HuidigAdminNr, s_.HuidigBoekjaar);
    try {
        db::Recordset& rs = s_.UserGegevens();
        if (rs.recordCount() == 0) {
            s_.MsgBox(QStringLiteral("Deze administratie bevat geen gegevens, zet handmatig een eerder gemaakte "
                                     "veiligheidskopie terug."),
                      ui::vbInformation, {}, this);
            return;
        }
        rs.moveFirst();
        rs.edit();
        rs.setField(QStringLiteral("Administratienummer"), s_.HuidigAdminNr);
        rs.setField(QStringLiteral("Boekjaar"), s_.HuidigBoekjaar);
        rs.update();
        s_.AdministratieTekst =
            MaakAdministratieTekst(s_.HuidigAdminNr, rs.field(QStringLiteral("Naam")).toString(), s_.HuidigBoekjaar);
        try {
            WriteAdminGegevens(s_);
        } catch (const db::DbError& e) {
            // The table keeps its old record; the year opens all the same.
            s_.MsgBox(QStringLiteral("De administratiegegevens konden niet worden bijgewerkt; ze worden bij de "
                                     "volgende opening opnieuw geschreven.")
                          + CrLf + e.message(),
                      ui::vbExclamation, {}, this);
        }
    } catch (const db::DbError&) {
        // The stamp and the identity record are written again at the next opening.
        if (s_.AdministratieTekst.isEmpty())
            s_.AdministratieTekst = MaakAdministratieTekst(s_.HuidigAdminNr, {}, s_.HuidigBoekjaar);
    }
    done(QDialog::Accepted);
}

void frmBoekjaar::Toevoegen()
{
    for (QString& v : s_.DialoogVelden)
        v.clear();
    {
        frmUserDetail dlg(s_, this);
        dlg.exec();
    }
    s_.FormOpdracht.clear();
    lvwBoekjaren_->clear();
    FillAdministratieList();
    if (lvwAdministratie_->topLevelItemCount() > 0) {
        cmdClose_->setEnabled(true);
        cmdClose_->setFocus();
    } else {
        cmdClose_->setEnabled(false);
    }
}

void frmBoekjaar::Wijzigen()
{
    QTreeWidgetItem* adm = gekozenAdministratie();
    QTreeWidgetItem* jaar = gekozenJaar();
    if (!adm || !jaar)
        return;
    const QString pad = jaar->data(0, Qt::UserRole).toString();
    const QString folder = QDir(pad).dirName();
    if (!IsJaarFolderNaam(folder) || folder.left(2) != adm->text(0)) {
        s_.MsgBox(QStringLiteral("Er is nog geen administratie of boekjaar gekozen."), ui::vbExclamation, {}, this);
        return;
    }
    s_.HuidigAdminNr = folder.left(2);
    s_.HuidigBoekjaar = folder.mid(2, 4);
    s_.DataPad = pad;
    for (QString& v : s_.DialoogVelden)
        v.clear();
    if (FileExistsNoCase(pad, QStringLiteral("tresvanadb.mdb")) && s_.OpenAdministratieDatabase()) {
        try {
            db::Recordset& rs = s_.UserGegevens();
            if (rs.recordCount() > 0) {
                rs.moveFirst();
                s_.DialoogVelden[0] = rs.field(QStringLiteral("Administratienummer")).toString();
                s_.DialoogVelden[1] = rs.field(QStringLiteral("Naam")).toString();
                s_.DialoogVelden[2] = rs.field(QStringLiteral("Adres")).toString();
                s_.DialoogVelden[3] = rs.field(QStringLiteral("Huisnummer")).toString();
                s_.DialoogVelden[4] = PostcodeTekst(rs.field(QStringLiteral("Postkode")).toString());
                s_.DialoogVelden[5] = rs.field(QStringLiteral("Woonplaats")).toString();
                s_.DialoogVelden[6] = rs.field(QStringLiteral("Boekjaar")).toString();
            }
        } catch (const db::DbError&) {
            // an unreadable settings record leaves the dialog's fields empty; nothing is written
        }
        // The dialog works on the year folders itself.
        s_.CloseAdministratieDatabase();
    }
    {
        frmUserDetail dlg(s_, this);
        dlg.exec();
    }
    for (QString& v : s_.DialoogVelden)
        v.clear();
    if (s_.FormOpdracht != QStringLiteral("cancel")) {
        lvwBoekjaren_->clear();
        FillAdministratieList();
        cmdEdit_->setEnabled(false);
    }
    s_.FormOpdracht.clear();
}

void frmBoekjaar::Verwijderen()
{
    if (lvwBoekjaren_->topLevelItemCount() == 0) {
        s_.MsgBox(QStringLiteral("Er zijn geen administraties aanwezig om te verwijderen."), ui::vbInformation, {}, this);
        return;
    }
    QTreeWidgetItem* adm = gekozenAdministratie();
    QTreeWidgetItem* jaar = gekozenJaar();
    const QString pad = jaar ? jaar->data(0, Qt::UserRole).toString() : QString();
    const QString folder = QDir(pad).dirName();
    if (!adm || !jaar || !IsJaarFolderNaam(folder) || folder.left(2) != adm->text(0)) {
        s_.MsgBox(QStringLiteral("U heeft nog geen administratie geselecteerd."), ui::vbInformation, {}, this);
        return;
    }
    s_.Antwoord = s_.MsgBox(QStringLiteral("Weet u zeker dat u deze administratie wilt verwijderen ?"),
                            ui::vbYesNo | ui::vbExclamation, {}, this);
    if (s_.Antwoord == ui::vbYes) {
        s_.HuidigAdminNr = folder.left(2);
        s_.HuidigBoekjaar = folder.mid(2, 4);
        s_.DataPad = pad;
        {
            frmVerwijderBoekjaar dlg(s_, adm->text(1), adm->text(2), adm->text(3), this);
            dlg.exec();
        }
        if (s_.DialoogVelden[0] == QStringLiteral("Accoord")) {
            switch (VerwijderBoekjaar(s_, pad)) {
            case JaarVerwijdering::InGebruik:
                s_.MsgBox(QStringLiteral("Het boekjaar in de folder %1 is nog in gebruik, in dit programma of op een "
                                         "andere computer, en is niet verwijderd.")
                              .arg(folder),
                          ui::vbInformation, {}, this);
                break;
            case JaarVerwijdering::NietLeeg:
                s_.MsgBox(QStringLiteral("De folder ") + folder + QStringLiteral(" kon niet worden verwijderd.") + CrLf
                              + QStringLiteral("U dient dit handmatig te doen."),
                          ui::vbInformation, {}, this);
                break;
            default:
                break;
            }
            cmdEdit_->setEnabled(false);
            cmdDelete_->setEnabled(false);
            lvwAdministratie_->clear();
            lvwBoekjaren_->clear();
            FillAdministratieList();
        }
    }
    for (QString& v : s_.DialoogVelden)
        v.clear();
}

void frmBoekjaar::Afsluiten()
{
    s_.CloseAdministratieDatabase();
    beeindigen_ = true;
    QDialog::done(QDialog::Rejected);
}

void frmBoekjaar::reject() { Afsluiten(); }

void frmBoekjaar::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (keuzeGemaakt_) {
        QDialog::done(QDialog::Accepted);
        return;
    }
    Afsluiten();
}

bool frmBoekjaar::eventFilter(QObject* o, QEvent* e)
{
    if (o == lvwAdministratie_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QTreeWidgetItem* it = gekozenAdministratie();
            if (lvwAdministratie_->topLevelItemCount() > 0 && it) {
                FillBoekjarenList(it->text(0));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                if (gekozenJaar())
                    Openen();
            }
            return true;
        }
        if (key == Qt::Key_Space) {
            Openen();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tv::shell
