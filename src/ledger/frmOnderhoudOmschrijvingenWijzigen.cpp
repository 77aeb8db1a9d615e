/*
 * Asks for a replacement of one text and reports the answer in two ways: in resultaat_ and in the
 * session's hand-over fields. The caller must fill DialoogContext before constructing the dialog,
 * because the constructor copies it into both fields. Cancel, or OK without a real change, leaves
 * resultaat_ unset.
 */
#include "ledger/frmOnderhoudOmschrijvingenWijzigen.h"

#include "common/Kleuren.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::ledger {

using namespace tv::common;

frmOnderhoudOmschrijvingenWijzigen::frmOnderhoudOmschrijvingenWijzigen(Session& s, QWidget* parent)
    : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmOnderhoudOmschrijvingenWijzigen"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    auto* kop = new QLabel(QStringLiteral("Wijzigen van omschrijving"), this);
    QFont f = kop->font();
    f.setBold(true);
    kop->setFont(f);
    v->addWidget(kop);
    v->addWidget(new QLabel(QStringLiteral("Huidige omschrijving:"), this));
    UserText0 = new QLineEdit(this);
    UserText0->setObjectName(QStringLiteral("UserText0"));
    UserText0->setReadOnly(true);
    // Without focus the Tab key skips the current text and goes on to the field that can be
    // edited.
    UserText0->setFocusPolicy(Qt::NoFocus);
    QPalette p = UserText0->palette();
    // The button colour as background shows that this field is not for typing.
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    UserText0->setPalette(p);
    v->addWidget(UserText0);
    v->addWidget(new QLabel(QStringLiteral("Nieuwe omschrijving:"), this));
    UserText1 = new QLineEdit(this);
    UserText1->setObjectName(QStringLiteral("UserText1"));
    // Set before the text is filled in, so the limit applies to the prefilled text as well as to
    // typing.
    UserText1->setMaxLength(50); // the shown text comes from a 50-character record
    v->addWidget(UserText1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdAnnuleren_ = new QPushButton(QStringLiteral("&Annuleren"), this);
    cmdAnnuleren_->setObjectName(QStringLiteral("cmdAnnuleren"));
    h->addWidget(cmdOK_);
    h->addWidget(cmdAnnuleren_);
    v->addLayout(h);

    // Form_Load: both fields get the text; typing replaces the whole new text.
    s_.overdracht.FormOpdracht.clear();
    UserText0->setText(s_.overdracht.DialoogContext);
    UserText1->setText(s_.overdracht.DialoogContext);
    UserText1->selectAll();
    UserText1->setFocus();
    // textEdited fires for typing but not for setText, so the prefilled text keeps its normal
    // colour. Once red it stays red, even if the old text is typed back.
    connect(UserText1, &QLineEdit::textEdited, this, [this] {
        QPalette pal = UserText1->palette();
        pal.setColor(QPalette::Text, Kleuren::Rood);
        UserText1->setPalette(pal);
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnuleren_, &QPushButton::clicked, this, [this] { reject(); });
}

// The dialog is accepted whether or not the text changed, so callers look at resultaat_ and not at
// the result of exec().
void frmOnderhoudOmschrijvingenWijzigen::cmdOK_Click()
{
    // A change of letter case counts; blanks at either end do not.
    if (UserText1->text().trimmed() != UserText0->text().trimmed()) {
        // The comparison trims but the stored text does not: "Kas " against "Kas" is no change,
        // while "Bank " against "Kas" is stored with its trailing blank.
        resultaat_ = UserText1->text();
        s_.overdracht.FormOpdracht = QStringLiteral("update");
        s_.overdracht.DialoogContext = UserText1->text();
    }
    accept();
}

} // namespace tv::ledger
