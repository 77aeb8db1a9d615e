/*
 * Lets the user pick an administration and one of its fiscal years, and runs the action chosen for
 * that pair. Each year row carries its folder path as tag, and opening, changing and deleting take
 * the number and year from that folder's name, then put them in the session before calling helpers
 * or dialogs. Data for the sub-dialogs travels through the session's overdracht fields, which are
 * emptied after use. A successful Openen accepts the dialog with the database open; leaving
 * without a choice closes the database and marks the program for ending.
 */
#include "shell/frmBoekjaar.h"

#include "common/Aanwezigheid.h"
#include "common/Lookups.h"
#include "common/RapportLijst.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "common/Veldregels.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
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
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::shell {

using namespace tv::common;

namespace {

// Push buttons in a QDialog are auto-default, so Enter could press one of them. That is turned off
// here, because Enter in the administration list has its own meaning in eventFilter.
QPushButton* Knop(QWidget* parent, const char* naam, const QString& tekst, const QString& tip)
{
    auto* b = new QPushButton(tekst, parent);
    b->setObjectName(QLatin1String(naam));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// FillAdministratieList comes last because it selects rows and switches cmdEdit_ and cmdDelete_;
// the models, views and buttons must all exist by then.
frmBoekjaar::frmBoekjaar(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmBoekjaar"));
    setWindowTitle(QStringLiteral("Selecteer administratie en boekjaar"));
    setModal(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    s_.MeldingTitel = ProductNaam;
    // The splash of the start-up gives way to the chooser.
    if (s_.venster.SplashActief)
        frmSplash::Unload(s_);

    auto* instructie = new QLabel(QStringLiteral("Selecteer de administratie en vervolgens het boekjaar"), this);
    // Both lists in the order of the year folders; a head click does not sort them.
    // Room for an administration's name of everyday length ("Hervormde Gemeente Testdorp").
    administraties_ = new RapportLijstModel(s_,
                                            {{QStringLiteral("Adminnr."), 900},
                                             {QStringLiteral("Naam administratie"), 3300 - s_.ScrollbalkBreedte},
                                             {QStringLiteral("Adres"), 1900},
                                             {QStringLiteral("Woonplaats"), 2200}},
                                            this);
    administraties_->zetVasteVolgorde();
    lvwAdministratie_ = NieuweLijst(this, "lvwAdministratie", administraties_);
    // The minimum is the full 8300 twips of the four columns. The name column gave up the scroll
    // bar's width above, so the columns and a vertical scroll bar together fit in that same width.
    lvwAdministratie_->setMinimumWidth(TwipsNaarPixels(this, 900 + 3300 + 1900 + 2200));
    boekjaren_ = new RapportLijstModel(s_, {{QStringLiteral("Boekjaarselectie"), 1425}}, this);
    boekjaren_->zetVasteVolgorde();
    lvwBoekjaren_ = NieuweLijst(this, "lvwBoekjaren", boekjaren_);
    lvwBoekjaren_->setFixedWidth(TwipsNaarPixels(this, 1425) + 8);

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
    auto* regels = new common::Veldregels(s_, this);
    // The inner lambda holds f by value, since it is called long after this constructor has
    // returned.
    auto knop = [this, regels](QPushButton* b, void (frmBoekjaar::*f)()) { regels->knop(b, [this, f] { (this->*f)(); }); };
    knop(cmdClose_, &frmBoekjaar::Openen);
    knop(cmdAddNew_, &frmBoekjaar::Toevoegen);
    knop(cmdEdit_, &frmBoekjaar::Wijzigen);
    knop(cmdDelete_, &frmBoekjaar::Verwijderen);
    knop(cmdExit_, &frmBoekjaar::Afsluiten);

    // The years are refilled only if the clicked row is also the selected one. A click that leaves
    // it unselected makes gekozenAdministratie() differ from the row, and the years stay as they
    // were.
    connect(lvwAdministratie_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && gekozenAdministratie() == i.row())
            FillBoekjarenList(administraties_->tekst(i.row(), 0));
    });
    // Refilling the years also preselects one, so a double click opens an administration in one
    // go. Without years gekozenJaar() is -1 and nothing is opened.
    connect(lvwAdministratie_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid())
            return;
        FillBoekjarenList(administraties_->tekst(i.row(), 0));
        if (gekozenJaar() >= 0)
            Openen();
    });
    // Changing and deleting can be off while years are listed, for instance after Wijzigen;
    // picking a year turns them on again.
    connect(lvwBoekjaren_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && gekozenJaar() == i.row()) {
            cmdEdit_->setEnabled(true);
            cmdDelete_->setEnabled(true);
        }
    });
    connect(lvwBoekjaren_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && boekjaren_->aantal() > 0)
            Openen();
    });
    lvwAdministratie_->installEventFilter(this);

    adjustSize();
    if (const QScreen* sc = QGuiApplication::primaryScreen()) {
        // Centres the window across and leaves a third of the spare height above it: with 1000
        // pixels available and a dialog 400 high, the top comes at 200. adjustSize() has to come
        // first, or width() and height() would not be the final ones.
        const QRect g = sc->availableGeometry();
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 3);
    }
    FillAdministratieList();
    if (administraties_->aantal() == 0) {
        cmdClose_->setEnabled(false);
        cmdEdit_->setEnabled(false);
    }
    QApplication::restoreOverrideCursor();
}

namespace {

// The selected row of a list, or -1.
int gekozenRij(const QTableView* l)
{
    // selectedRows() gives only rows that are selected in all their columns, so this depends on
    // the lists selecting whole rows.
    const QModelIndexList sel = l->selectionModel()->selectedRows();
    return sel.isEmpty() ? -1 : sel.first().row();
}

} // namespace

int frmBoekjaar::gekozenAdministratie() const { return gekozenRij(lvwAdministratie_); }
int frmBoekjaar::gekozenJaar() const { return gekozenRij(lvwBoekjaren_); }

// Rebuilds the administrations from LeesAdministraties and goes back to the one last chosen, with
// its years. Without a remembered number the years list is not touched, which is why callers that
// refresh after a change empty boekjaren_ first.
void frmBoekjaar::FillAdministratieList()
{
    int aantal = 0;
    const auto gelezen = LeesAdministraties(s_, aantal);
    s_.AantalAdministraties = aantal;
    std::vector<LijstRij> rijen;
    for (const AdministratieRij& r : gelezen)
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.nr), LijstWaarde::tekst(r.naam), LijstWaarde::tekst(r.adres),
                                    LijstWaarde::tekst(r.woonplaats)},
                         .tag = r.pad});
    administraties_->zet(std::move(rijen));
    const QString last = LastAdminNr(s_);
    if (!last.isEmpty()) {
        // The selection is reset before the search, so a remembered number that is no longer
        // listed does not leave some other row selected.
        KiesRij(lvwAdministratie_, -1);
        for (int i = 0; i < administraties_->aantal(); ++i)
            if (administraties_->tekst(i, 0) == last)
                KiesRij(lvwAdministratie_, i);
        FillBoekjarenList(last);
    }
}

// Lists the years of nr and preselects the remembered year, else the first row, else nothing. With
// rows 2022, 2023 and 2024, a remembered 2023 gives row 1 and a remembered 2019 gives row 0. The
// remembered year is not tied to nr, so a year last opened in another administration is
// preselected here as well. Changing and deleting are enabled only when a row was found.
void frmBoekjaar::FillBoekjarenList(const QString& nr)
{
    std::vector<LijstRij> rijen;
    for (const BoekjaarRij& r : LeesBoekjaren(s_, nr))
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.jaar)}, .tag = r.pad});
    boekjaren_->zet(std::move(rijen));
    const QString last = LastBoekjaar(s_);
    int keuze = -1;
    for (int i = 0; i < boekjaren_->aantal(); ++i)
        if (!last.isEmpty() && boekjaren_->tekst(i, 0) == last)
            keuze = i;
    if (keuze < 0 && boekjaren_->aantal() > 0)
        keuze = 0;
    KiesRij(lvwBoekjaren_, keuze);
    cmdEdit_->setEnabled(keuze >= 0);
    cmdDelete_->setEnabled(keuze >= 0);
}

// Works in stages: check the choice, point the session at the year, create the database if it is
// absent, open it, then stamp the identity record. Each refusal shows its message and leaves the
// chooser on screen.
void frmBoekjaar::Openen()
{
    const int adm = gekozenAdministratie();
    const int jaar = gekozenJaar();
    const QString pad = jaar >= 0 ? boekjaren_->rij(jaar).tag : QString();
    const QString folder = QDir(pad).dirName();
    // Number and year come from the chosen year folder itself; a year row left over from
    // another administration is no choice.
    if (adm < 0 || jaar < 0 || boekjaren_->aantal() == 0 || !IsJaarFolderNaam(folder)
        || folder.left(2) != administraties_->tekst(adm, 0)) {
        s_.MsgBox(QStringLiteral("Er is nog geen administratie of boekjaar gekozen."), ui::vbExclamation, {}, this);
        return;
    }
    // The name cell doubles as a marker: when it holds TeOudTekst the year is refused before
    // anything in the session changes.
    if (administraties_->tekst(adm, 1) == TeOudTekst) {
        s_.MsgBox(QStringLiteral("De gekozen administratie bevat een te oude database indeling.") + CrLf
                      + QStringLiteral("Installeer de laatste update opnieuw om dit probleem te verhelpen."),
                  ui::vbExclamation, {}, this);
        return;
    }
    // The folder name starts with the two-character number, followed by the four-character year:
    // 012024 gives 01 and 2024. From here on the session points at this year even if a later step
    // returns early; only keuzeGemaakt_ tells that the opening succeeded.
    s_.HuidigAdminNr = folder.left(2);
    s_.HuidigBoekjaar = folder.mid(2, 4);
    s_.DataPad = pad;
    // A year folder without a database is still a valid choice. After Yes, VulBoekjaarUitData has
    // to succeed before the opening below is tried; after No, nothing is created.
    if (!FileExistsNoCase(pad, QStringLiteral("tresvanadb.mdb"))) {
        s_.overdracht.Antwoord = s_.MsgBox(
            QStringLiteral("Voor deze administratie zijn nog geen gegevens aanwezig - bestandsgegevens aanmaken?"),
            ui::vbYesNo | ui::vbQuestion,
            QStringLiteral("Bestandsinitialisatie voor administratienr.: ") + s_.HuidigAdminNr + u' '
                + QStringLiteral("Boekjaar: ") + s_.HuidigBoekjaar,
            this);
        if (s_.overdracht.Antwoord != ui::vbYes)
            return;
        QString fout;
        if (!VulBoekjaarUitData(s_, pad, fout)) {
            s_.MsgBox(fout, ui::vbCritical, {}, this);
            return;
        }
    }
    bool open = s_.OpenAdministratieDatabase();
    // Kept out by another computer's program that cannot be seen from here: it may have stopped
    // without closing the year, and the person decides.
    if (const std::optional<QString> vraag = open ? std::nullopt : OvernameVraag(s_.JaarBezet)) {
        // No is the default button, so a quick Enter does not take over a year that someone else
        // may still have open.
        if (s_.MsgBox(*vraag, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) != ui::vbYes)
            return;
        // Set before the second attempt, so that attempt runs with exactly the holders named in
        // JaarBezet when the user agreed.
        s_.OverTeNemen = s_.JaarBezet;
        open = s_.OpenAdministratieDatabase();
    }
    if (!open) {
        // A year held by others is reported as a warning with the session's own text. Any other
        // failure is critical and names the folder as well.
        if (!s_.JaarBezet.empty())
            s_.MsgBox(s_.DatabaseFout, ui::vbExclamation, {}, this);
        else
            s_.MsgBox(QStringLiteral("De database in de folder %1 kon niet worden geopend.").arg(folder) + CrLf
                          + s_.DatabaseFout,
                      ui::vbCritical, {}, this);
        return;
    }
    // Set as soon as the database is open, ahead of the work on the records. If the year turns out
    // to have no settings record, the dialog stays on screen, and closing its window then counts
    // as a choice in closeEvent.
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
        // The record is made to agree with the folder it was opened from: in folder 022024 it gets
        // 02 and 2024, whatever it held before.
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
    // Also reached after a database error above. It does not pass through Afsluiten, so the
    // database stays open for the caller.
    done(QDialog::Accepted);
}

void frmBoekjaar::Toevoegen()
{
    // The detail dialog gets its starting values from these fields; clearing them makes a new
    // administration start blank.
    for (QString& v : s_.overdracht.DialoogVelden)
        v.clear();
    {
        frmUserDetail dlg(s_, this);
        dlg.exec();
    }
    // Wijzigen tests this value after its own dialog, so an outcome from here must not linger.
    s_.overdracht.FormOpdracht.clear();
    boekjaren_->leeg();
    FillAdministratieList();
    if (administraties_->aantal() > 0) {
        cmdClose_->setEnabled(true);
        cmdClose_->setFocus();
    } else {
        cmdClose_->setEnabled(false);
    }
}

// Reads the settings record of the chosen year into DialoogVelden, closes the database, lets
// frmUserDetail do the changes and refreshes the lists unless that dialog reports cancel. If the
// database is absent or cannot be opened, the dialog still appears, with empty fields.
void frmBoekjaar::Wijzigen()
{
    const int adm = gekozenAdministratie();
    const int jaar = gekozenJaar();
    if (adm < 0 || jaar < 0)
        return;
    const QString pad = boekjaren_->rij(jaar).tag;
    const QString folder = QDir(pad).dirName();
    if (!IsJaarFolderNaam(folder) || folder.left(2) != administraties_->tekst(adm, 0)) {
        s_.MsgBox(QStringLiteral("Er is nog geen administratie of boekjaar gekozen."), ui::vbExclamation, {}, this);
        return;
    }
    s_.HuidigAdminNr = folder.left(2);
    s_.HuidigBoekjaar = folder.mid(2, 4);
    s_.DataPad = pad;
    for (QString& v : s_.overdracht.DialoogVelden)
        v.clear();
    if (FileExistsNoCase(pad, QStringLiteral("tresvanadb.mdb")) && s_.OpenAdministratieDatabase()) {
        try {
            if (tabellen::HeeftUserGegevens(s_.database())) {
                const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(s_.database());
                // The values travel by position, from the number at 0 to the year at 6, with the
                // postcode already turned into text at 4. A change of this order must be matched
                // wherever the fields are read.
                s_.overdracht.DialoogVelden[0] = u.Administratienummer;
                s_.overdracht.DialoogVelden[1] = u.Naam;
                s_.overdracht.DialoogVelden[2] = u.Adres;
                s_.overdracht.DialoogVelden[3] = u.Huisnummer;
                s_.overdracht.DialoogVelden[4] = PostcodeTekst(u.Postkode);
                s_.overdracht.DialoogVelden[5] = u.Woonplaats;
                s_.overdracht.DialoogVelden[6] = u.Boekjaar;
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
    for (QString& v : s_.overdracht.DialoogVelden)
        v.clear();
    if (s_.overdracht.FormOpdracht != QStringLiteral("cancel")) {
        boekjaren_->leeg();
        FillAdministratieList();
        // The refill may have enabled this button for the preselected year; it is turned off until
        // the user clicks a year.
        cmdEdit_->setEnabled(false);
    }
    s_.overdracht.FormOpdracht.clear();
}

// Asks twice before deleting: first a plain question, then frmVerwijderBoekjaar, which shows the
// administration's details. VerwijderBoekjaar runs only after both agree.
void frmBoekjaar::Verwijderen()
{
    if (boekjaren_->aantal() == 0) {
        s_.MsgBox(QStringLiteral("Er zijn geen administraties aanwezig om te verwijderen."), ui::vbInformation, {}, this);
        return;
    }
    const int adm = gekozenAdministratie();
    const int jaar = gekozenJaar();
    const QString pad = jaar >= 0 ? boekjaren_->rij(jaar).tag : QString();
    const QString folder = QDir(pad).dirName();
    if (adm < 0 || jaar < 0 || !IsJaarFolderNaam(folder) || folder.left(2) != administraties_->tekst(adm, 0)) {
        s_.MsgBox(QStringLiteral("U heeft nog geen administratie geselecteerd."), ui::vbInformation, {}, this);
        return;
    }
    s_.overdracht.Antwoord = s_.MsgBox(QStringLiteral("Weet u zeker dat u deze administratie wilt verwijderen ?"),
                            ui::vbYesNo | ui::vbExclamation, {}, this);
    if (s_.overdracht.Antwoord == ui::vbYes) {
        s_.HuidigAdminNr = folder.left(2);
        s_.HuidigBoekjaar = folder.mid(2, 4);
        s_.DataPad = pad;
        {
            frmVerwijderBoekjaar dlg(s_, administraties_->tekst(adm, 1), administraties_->tekst(adm, 2),
                                     administraties_->tekst(adm, 3), this);
            dlg.exec();
        }
        // The dialog's consent is read from this field; the result of exec() plays no part.
        if (s_.overdracht.DialoogVelden[0] == QStringLiteral("Accoord")) {
            std::vector<db::Aanwezige> wie;
            switch (VerwijderBoekjaar(s_, pad, &wie)) {
            case JaarVerwijdering::InGebruik:
                s_.MsgBox(QStringLiteral("Het boekjaar in de folder %1 is nog in gebruik, in dit programma of op een "
                                         "andere computer, en is niet verwijderd.")
                                  .arg(folder)
                              + (wie.empty() ? QString() : CrLf + InGebruikBijTekst(wie)),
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
            // Runs after every outcome, refusals included, so the lists again follow the folders.
            // The refill turns both buttons back on if the remembered administration has a year to
            // preselect.
            cmdEdit_->setEnabled(false);
            cmdDelete_->setEnabled(false);
            administraties_->leeg();
            boekjaren_->leeg();
            FillAdministratieList();
        }
    }
    // Also done after No or a refusal, so that an old consent in field 0 cannot count for the next
    // deletion.
    for (QString& v : s_.overdracht.DialoogVelden)
        v.clear();
}

// The way out that ends the program. It calls QDialog::done directly, because reject() is
// overridden to come here and would call this method again without end.
void frmBoekjaar::Afsluiten()
{
    s_.CloseAdministratieDatabase();
    beeindigen_ = true;
    QDialog::done(QDialog::Rejected);
}

void frmBoekjaar::reject() { Afsluiten(); }

// Does not call the base handler, which would go through reject(). A choice already recorded ends
// as Accepted with the database left open; otherwise closing the window equals Afsluiten.
void frmBoekjaar::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (keuzeGemaakt_) {
        QDialog::done(QDialog::Accepted);
        return;
    }
    Afsluiten();
}

// Enter refills the years of the selected administration and opens the preselected one. Space
// opens the year selected at that moment without a refill: after picking 2022 by hand, Space opens
// 2022, while Enter returns to the remembered or first year.
bool frmBoekjaar::eventFilter(QObject* o, QEvent* e)
{
    if (o == lvwAdministratie_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int adm = gekozenAdministratie();
            if (administraties_->aantal() > 0 && adm >= 0) {
                FillBoekjarenList(administraties_->tekst(adm, 0));
                if (gekozenJaar() >= 0)
                    Openen();
            }
            // Enter is consumed even when no administration is selected, so it goes no further
            // than this list.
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
