/*
 * Builds the search block, result list and amount fields of a dialog that allocates a line's
 * amount, and steers searching, showing a row and cancelling. The widgets and both buttons must
 * exist before verbind connects them, and laadRegel then fills the dialog from the line. A search
 * fills the list, after which the first row is shown through toonRij, as a clicked row is. bezig_
 * keeps clicks and closing out while work is under way, and DialoogContext brings the search text
 * in and takes "cancel" back out.
 */
#include "entry/SubAdminZoekDialoog.h"

#include "common/Bedrag.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Run.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/Schermschaal.h"
#include "entry/SubAdministratie.h"
#include "platform/ui/Ui.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tv::entry {

using namespace tv::common;

// The title's bold font is kept in vet_, because blok gives it to the headings made later.
SubAdminZoekDialoog::SubAdminZoekDialoog(Session& s, SubAdminRegelBron& regel, const char* naam, const QString& titel,
                                         QWidget* parent)
    : QDialog(parent), s_(s), regel_(regel)
{
    setObjectName(QLatin1String(naam));
    setWindowTitle(s_.MeldingTitel);
    auto* t = new QLabel(titel, this);
    t->setObjectName(QStringLiteral("lblTitel"));
    vet_ = t->font();
    vet_.setBold(true);
    t->setFont(vet_);
    PlaatsTwips(t, 120, 60, 6000, 300);
}

QLabel* SubAdminZoekDialoog::label(const QString& tekst, int x, int y, int breedte)
{
    auto* l = new QLabel(tekst, this);
    PlaatsTwips(l, x, y, breedte, 285);
    return l;
}

QLabel* SubAdminZoekDialoog::blok(const char* naam, const QString& tekst, int x, int y)
{
    QLabel* l = label(tekst, x, y, 4000);
    l->setObjectName(QLatin1String(naam));
    l->setFont(vet_);
    return l;
}

// The number is both the object name and the slot in ut_, so other methods reach the field by it;
// the event filter gives it its key and focus handling.
QLineEdit* SubAdminZoekDialoog::veld(int i, int x, int y, int breedte)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Usertext%1").arg(i));
    PlaatsTwips(e, x, y, breedte, 285);
    e->installEventFilter(this);
    ut_[std::size_t(i)] = e;
    return e;
}

void SubAdminZoekDialoog::zoekblok(const QStringList& sleutels, std::vector<LijstKolom> kolommen, int lijstHoogte)
{
    label(QStringLiteral("Zoek naar:"), 120, 720, 950);
    veld(0, 1100, 720, 3000);
    label(QStringLiteral("Zoeksleutel:"), 4250, 720, 1100);
    UserCombo0_ = new QComboBox(this);
    UserCombo0_->setObjectName(QStringLiteral("UserCombo0"));
    PlaatsTwips(UserCombo0_, 5400, 720, 1800, 285);
    UserCombo0_->addItems(sleutels);
    UserCombo0_->setCurrentIndex(0);
    UserCombo0_->installEventFilter(this);
    pictLogo_ = new QToolButton(this);
    pictLogo_->setObjectName(QStringLiteral("pictLogo"));
    pictLogo_->setAutoRaise(true);
    pictLogo_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    pictLogo_->setToolTip(QStringLiteral("Zoeken"));
    PlaatsTwips(pictLogo_, 7300, 690, 400, 345);
    // Tab reaches the button, but a click leaves the focus in the field the user was in.
    pictLogo_->setFocusPolicy(Qt::TabFocus);
    selectie_ = new RapportLijstModel(s_, std::move(kolommen), this);
    selectie_->eersteKlikAflopend();
    lvwSelectie_ = NieuweRapportLijst(this, "lvwSelectie", selectie_);
    PlaatsTwips(lvwSelectie_, 120, 1380, 11160, lijstHoogte);
}

QPushButton* SubAdminZoekDialoog::knop(const char* naam, const QString& tekst, int x, int y, int breedte)
{
    auto* b = new QPushButton(tekst, this);
    b->setObjectName(QLatin1String(naam));
    PlaatsTwips(b, x, y, breedte, 375);
    // In a QDialog an auto-default button would be pressed by Enter in a field; here Enter in the
    // search field has to start the search.
    b->setAutoDefault(false);
    return b;
}

// The fields must have been made by veld first. Read-only rather than disabled, their text can
// still be selected and copied.
void SubAdminZoekDialoog::vergrendel(std::initializer_list<int> velden)
{
    for (int i : velden) {
        ut_[std::size_t(i)]->setReadOnly(true);
        ZetAchtergrond(ut_[std::size_t(i)], Knopvlak());
    }
}

// Rows stand 330 twips apart: with y at 5000 the fields come at 5000, 5330 and 5660.
void SubAdminZoekDialoog::adresPaneel(const QString& naamLabel, int y)
{
    constexpr int Rij = 330;
    label(naamLabel, 120, y);
    veld(10, 1400, y, 4000);
    label(QStringLiteral("Adres:"), 120, y + Rij);
    veld(11, 1400, y + Rij, 4000);
    label(QStringLiteral("Woonplaats:"), 120, y + 2 * Rij);
    veld(12, 1400, y + 2 * Rij, 4000);
    vergrendel({10, 11, 12});
}

// The tick stands 100 twips right of the 1500 wide field and stays hidden until laadRegel finds
// nothing left to book.
void SubAdminZoekDialoog::bedragPaneel(const QString& mutatieLabel, int veldX, int y)
{
    constexpr int Rij = 330;
    label(mutatieLabel, 5700, y);
    veld(13, veldX, y, 1500);
    label(QStringLiteral("Te boeken:"), 5700, y + Rij);
    veld(14, veldX, y + Rij, 1500);
    pictTeBoeken_ = new QLabel(this);
    pictTeBoeken_->setObjectName(QStringLiteral("pictTeBoeken"));
    pictTeBoeken_->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    PlaatsTwips(pictTeBoeken_, veldX + 1600, y + Rij, 300, 285);
    pictTeBoeken_->hide();
    vergrendel({13, 14});
    for (int i : {13, 14})
        ut_[std::size_t(i)]->setAlignment(Qt::AlignRight);
    ZetTekstkleur(ut_[14], palette().color(QPalette::Highlight));
}

// The parent widget itself must implement SubAdminRegelBron. Any other parent, or none, gives the
// message and nullptr, which the caller has to check.
SubAdminRegelBron* SubAdminRegelVan(Session& s, QWidget* parent)
{
    auto* regel = dynamic_cast<SubAdminRegelBron*>(parent);
    if (!regel)
        s.MsgBox(GeenJournaalregelTekst, ui::vbInformation, {}, parent);
    return regel;
}

void SubAdminZoekDialoog::verbind(std::function<void()> boeken)
{
    const auto lijstKlik = [this] { lvwSelectie_ItemClick(); };
    connect(pictLogo_, &QToolButton::clicked, this, [this] { handel("pictLogo_Click", [this] { pictLogo_Click(); }); });
    connect(lvwSelectie_, &QTableView::clicked, this, [this, lijstKlik] { handel("lvwSelectie_ItemClick", lijstKlik); });
    BijToetsLos(lvwSelectie_, [this, lijstKlik] { handel("lvwSelectie_ItemClick", lijstKlik); });
    regels_ = new Veldregels(s_, this, cmdAnnuleren_, [this] { return bezig_ || sluiten_; });
    regels_->knop(cmdOK_, [this, boeken] { handel("cmdOK_Click", boeken); });
    regels_->knop(cmdAnnuleren_, handel.wikkel("cmdAnnuleren_Click", [this] { cmdAnnuleren_Click(); }));
}

// Text handed over in DialoogContext goes before the search field and is used once. With "abc"
// handed over and "xyz" in the field, the first call gives "abc" and the next "xyz".
QString SubAdminZoekDialoog::neemZoektekst()
{
    if (s_.overdracht.DialoogContext.isEmpty())
        return ut_[0]->text();
    const QString t = s_.overdracht.DialoogContext;
    s_.overdracht.DialoogContext.clear();
    return t;
}

void SubAdminZoekDialoog::toonGevonden(std::vector<LijstRij> rijen)
{
    // Emptied before the check, so a search without result leaves no old rows for toonEersteRij to
    // show.
    selectie_->leeg();
    if (rijen.empty()) {
        SetDefaultPointer();
        s_.MsgBox(QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie."), ui::vbInformation, {}, this);
        return;
    }
    selectie_->zet(std::move(rijen));
}

// A click without a selected row, or during other work, does nothing; bezig_ also stops a second
// click from entering while toonRij runs.
void SubAdminZoekDialoog::lvwSelectie_ItemClick()
{
    const QString tag = gekozenTag();
    if (tag.isEmpty() || bezig_)
        return;
    SetBusyPointer();
    bezig_ = true;
    toonRij(tag);
    bezig_ = false;
    SetDefaultPointer();
}

void SubAdminZoekDialoog::laadRegel(const std::function<void()>& zetTeBoeken, const std::function<void()>& zoek,
                                    const std::function<void()>& daarna)
{
    SetBusyPointer();
    ut_[0]->setText(s_.overdracht.DialoogContext);
    // Rounded first, so the sums work with what the user sees: 12.3449 counts as 12.34. It is set
    // before zetTeBoeken runs, which can then start from it.
    mutatie_ = OpCentenAfgerond(regel_.Bedrag()); // the line amount as it shows
    ut_[13]->setText(FormatBedrag(s_, mutatie_));
    zetTeBoeken();
    // Compared as formatted text, so a remainder that displays as zero counts as zero.
    if (FormatBedrag(s_, teBoeken_) == FormatBedrag(s_, Currency()))
        pictTeBoeken_->show();
    eersteFocus_ = true;
    // A booking needs a row shown in this dialog.
    cmdOK_->setEnabled(false);
    // Without handed-over text no search is run and the list stays as it was. Disabling OK comes
    // before this, so that showing a row can still enable it.
    if (!s_.overdracht.DialoogContext.isEmpty())
        zoek();
    toonEersteRij();
    daarna();
    SetDefaultPointer();
}

void SubAdminZoekDialoog::toonEersteRij()
{
    if (selectie_->aantal() > 0) {
        // Selecting a row from code emits no clicked signal, so toonRij is called directly.
        lvwSelectie_->selectRow(0);
        toonRij(selectie_->rij(0).tag);
    }
}

void SubAdminZoekDialoog::zoekEnToon(const std::function<void()>& zoek, const std::function<void()>& daarna)
{
    // The dialog's own closing and Escape handling hold while it is busy.
    common::Run run(this, bezig_, {.stopToets = Qt::Key_Escape, .wachtPointer = false, .sluitenWeigeren = false});
    // zoekRun_ points at a local. Lopend is declared after run and so destroyed before it,
    // clearing the pointer even when the search throws.
    zoekRun_ = &run;
    struct Lopend {
        common::Run*& r;
        ~Lopend() { r = nullptr; }
    } lopend{zoekRun_};
    SetArrowBusyPointer();
    zoek();
    toonEersteRij();
    daarna();
    SetDefaultPointer();
}

// Outside zoekEnToon there is no run, so a search started by laadRegel gets false here.
bool SubAdminZoekDialoog::zoekPomp()
{
    return zoekRun_ && zoekRun_->tik();
}

QString SubAdminZoekDialoog::gekozenTag() const
{
    if (selectie_->aantal() == 0 || !HuidigeRijGeselecteerd(lvwSelectie_))
        return {};
    return selectie_->rij(lvwSelectie_->currentIndex().row()).tag;
}

void SubAdminZoekDialoog::cmdAnnuleren_Click()
{
    // Yes hands the remainder over as formatted text and No clears FormOpdracht; both close the
    // dialog. Without a remainder FormOpdracht is left alone.
    if (FormatBedrag(s_, teBoeken_) != FormatBedrag(s_, Currency())) {
        const int a = s_.MsgBox(QStringLiteral("Let op: Het te boeken bedrag heeft nog een saldo.\r\n"
                                               "Wilt u het mutatiebedrag aanpassen ?"),
                                ui::vbYesNo | ui::vbQuestion, {}, this);
        s_.overdracht.FormOpdracht = a == ui::vbYes ? FormatBedrag(s_, teBoeken_) : QString();
    }
    s_.overdracht.DialoogContext = QStringLiteral("cancel");
    sluiten_ = true;
    QDialog::reject();
}

// Escape and the window's close button arrive here too. They are ignored while busy and otherwise
// take the Cancel route, so the question about a remainder is asked; once sluiten_ is set the
// dialog closes without it.
void SubAdminZoekDialoog::reject()
{
    if (sluiten_) {
        QDialog::reject();
        return;
    }
    if (bezig_)
        return;
    handel("cmdAnnuleren_Click", [this] { cmdAnnuleren_Click(); });
}

bool SubAdminZoekDialoog::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Taken before anything else, so Escape during work goes to escTijdensBezig and does not
        // reach reject.
        if (k->key() == Qt::Key_Escape && bezig_) {
            escTijdensBezig();
            return true;
        }
        // The search text takes every key, an apostrophe too ("d'Ancona"): it is bound to its
        // query, never spliced into it.
        if (o == ut_[0] && !bezig_) {
            if (enter) {
                handel("pictLogo_Click", [this] { pictLogo_Click(); });
                return true;
            }
        }
        if (o == UserCombo0_ && enter) {
            handel("pictLogo_Click", [this] { pictLogo_Click(); });
            return true;
        }
        // Keys not handled above are offered to eigenToets; those it declines get the normal
        // dialog handling.
        if (eigenToets(o, k))
            return true;
    } else if (e->type() == QEvent::FocusIn) {
        if (auto* v = qobject_cast<QLineEdit*>(o))
            SelecteerBijBinnenkomst(v, static_cast<QFocusEvent*>(e)->reason(), eersteFocus_);
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tv::entry
