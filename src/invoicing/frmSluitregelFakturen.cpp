/*
 * Lets the user edit one stored piece of plain text in a small modal dialog. The constructor
 * builds the controls and then loads the text from the session's database. Saving writes the
 * editor's whole content back and closes the dialog only if the write succeeded. An event filter
 * on the editor passes each focus gain to a handler that decides whether the text becomes
 * selected.
 */
#include "invoicing/frmSluitregelFakturen.h"

#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "invoicing/FaktuurKop.h"
#include "invoicing/SluitregelFakturen.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::invoicing {

using namespace tv::common;

frmSluitregelFakturen::frmSluitregelFakturen(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmSluitregelFakturen"));
    setWindowTitle(ProductNaam);
    setModal(true);
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Sluitregel voor facturen"));
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden);
    auto* links = new QVBoxLayout;
    midden->addLayout(links, 1);
    links->addWidget(new QLabel(QStringLiteral("Af te drukken tekstregel"), this));
    MemoText_ = new QPlainTextEdit(this);
    MemoText_->setObjectName(QStringLiteral("MemoText0"));
    MemoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this, Tab would insert a tab character in the text instead of moving on to the
    // buttons.
    MemoText_->setTabChangesFocus(true);
    MemoText_->setFixedSize(TwipsNaarPixels(this, 6735), TwipsNaarPixels(this, 975));
    MemoText_->installEventFilter(this);
    links->addWidget(MemoText_);
    auto* knoppen = new QVBoxLayout;
    midden->addLayout(knoppen);
    cmdSave_ = NieuweKnop(this, knoppen, "cmdSave", QStringLiteral("&Opslaan"));
    cmdClose_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);

    auto* regels = new Veldregels(s_, this);
    regels->knop(cmdSave_, [this] { cmdSave_Click(); });
    // Closing goes straight to reject, so typed changes are dropped without being written.
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });
    MetFoutafhandeling([this] { Form_Load(); },
                       MeldOnbekendeFout(s_, this, {QStringLiteral("SluitregelFakturen"), QStringLiteral("Form_Load")}));
    // An error in Form_Load skips the reset at its end, which would leave the busy pointer
    // showing.
    SetDefaultPointer();
}

bool frmSluitregelFakturen::eventFilter(QObject* o, QEvent* e)
{
    if (o == MemoText_ && e->type() == QEvent::FocusIn) {
        // The reason is copied now because the event no longer exists when the queued call runs.
        const Qt::FocusReason reden = static_cast<QFocusEvent*>(e)->reason();
        // After the editor's own handling, which places the caret.
        QMetaObject::invokeMethod(this, [this, reden] { MemoText_GotFocus(reden); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

void frmSluitregelFakturen::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    EersteFocus = true;
    MemoText_->setPlainText(LeesSluitregel(s_.database()));
    SetDefaultPointer();
}

void frmSluitregelFakturen::MemoText_GotFocus(Qt::FocusReason reden)
{
    // Other focus reasons leave caret and selection alone, except at the first focus after
    // loading.
    if (!IsVeldwissel(reden) && !EersteFocus)
        return;
    if (IsTabReden(reden)) {
        MemoText_->selectAll();
    } else if (EersteFocus) {
        MemoText_->selectAll();
        EersteFocus = false;
    } else {
        // textCursor() returns a copy, so the cleared selection only takes effect once it is set
        // back; the caret keeps its position.
        QTextCursor c = MemoText_->textCursor();
        c.clearSelection();
        MemoText_->setTextCursor(c);
    }
}

void frmSluitregelFakturen::cmdSave_Click()
{
    // A save that fails keeps the screen and the typed text.
    const bool gelukt = MetFoutafhandeling([this] { BewaarSluitregel(s_.database(), MemoText_->toPlainText()); },
                                           MeldOnverwachteFout(s_, this));
    if (gelukt)
        accept();
}

void OpenFrmSluitregelFakturen(Session& s, QWidget* parent)
{
    // The session is held by reference and must outlive exec(), whose result is not needed because
    // saving happens inside the dialog.
    frmSluitregelFakturen f(s, parent);
    f.exec();
}

} // namespace tv::invoicing
