/*
 * Asks for a final confirmation before a fiscal year is deleted, but deletes nothing itself. The
 * constructor shows the chosen administration in locked fields, and each text change runs
 * controleer(), which switches OK on or off. The answer reaches the caller twice, as the dialog
 * result and as "Accoord" or "Niet accoord" in DialoogVelden entry 0.
 */
#include "shell/frmVerwijderBoekjaar.h"

#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "shell/Administraties.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::shell {

using namespace tv::common;

long long LeesGetal(const QString& tekst)
{
    int i = 0;
    while (i < tekst.size() && tekst[i] == u' ')
        ++i;
    bool neg = false;
    // Takes one sign at most; a sign without digits after it gives 0.
    if (i < tekst.size() && (tekst[i] == u'-' || tekst[i] == u'+')) {
        neg = tekst[i] == u'-';
        ++i;
    }
    long long n = 0;
    // The bound is tested before each digit, so at most 12 significant digits are read and n
    // cannot overflow. "-045x" gives -45: the leading zero adds nothing and the "x" ends the loop.
    while (i < tekst.size() && tekst[i] >= u'0' && tekst[i] <= u'9' && n < 100000000000LL)
        n = n * 10 + (tekst[i++].unicode() - u'0');
    return neg ? -n : n;
}

frmVerwijderBoekjaar::frmVerwijderBoekjaar(Session& s, const QString& naam, const QString& adres,
                                           const QString& woonplaats, QWidget* parent)
    : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmVerwijderBoekjaar"));
    setWindowTitle(ProductNaam);
    setModal(true);
    for (int i = 0; i < 6; ++i) {
        userText_[size_t(i)] = new QLineEdit(this);
        userText_[size_t(i)]->setObjectName(QStringLiteral("UserText%1").arg(i));
        // Entry 4 is the deletion code, the only field the user can type in.
        if (i != 4) {
            userText_[size_t(i)]->setReadOnly(true);
            userText_[size_t(i)]->setFocusPolicy(Qt::NoFocus);
            QPalette p = userText_[size_t(i)]->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            userText_[size_t(i)]->setPalette(p);
        }
        // Setting a text from code fires this signal too, so cmdOK_ must exist before the fields
        // are filled further down.
        connect(userText_[size_t(i)], &QLineEdit::textChanged, this, &frmVerwijderBoekjaar::controleer);
    }
    userText_[4]->setMaxLength(6);
    auto* kop = new QLabel(QStringLiteral("Verwijderen van een boekjaar"), this);
    QFont f = kop->font();
    f.setBold(true);
    kop->setFont(f);
    auto* tekst = new QLabel(
        QStringLiteral("Onderstaande administratie staat geselecteerd om DEFINITIEF te verwijderen:"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Administratienr.:"), userText_[3]);
    form->addRow(QStringLiteral("Boekjaar:"), userText_[5]);
    form->addRow(QStringLiteral("Naam:"), userText_[0]);
    form->addRow(QStringLiteral("Adres:"), userText_[1]);
    form->addRow(QStringLiteral("Woonplaats:"), userText_[2]);
    form->addRow(QStringLiteral("Verwijderingscode:"), userText_[4]);
    auto* hint = new QLabel(QStringLiteral("Raadpleeg de handleiding voor de verwijderingscode."), this);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdTerug_ = new QPushButton(QStringLiteral("&Annuleren"), this);
    cmdTerug_->setObjectName(QStringLiteral("cmdTerug"));
    // Keeps Enter in the code field from pressing a button.
    cmdOK_->setAutoDefault(false);
    cmdTerug_->setAutoDefault(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(cmdOK_);
    knoppen->addWidget(cmdTerug_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(kop);
    l->addWidget(tekst);
    l->addLayout(form);
    l->addWidget(hint);
    l->addLayout(knoppen);

    userText_[3]->setText(s_.HuidigAdminNr);
    userText_[5]->setText(s_.HuidigBoekjaar);
    userText_[0]->setText(naam);
    userText_[1]->setText(adres);
    userText_[2]->setText(woonplaats);
    // Filling the fields has already run controleer() with an empty code; OK starts disabled
    // whatever that gave.
    cmdOK_->setEnabled(false);
    userText_[4]->setFocus();

    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        cmdOK_->setFocus();
        // Written before done(), which ends the dialog and returns control to the caller.
        s_.overdracht.DialoogVelden[0] = QStringLiteral("Accoord");
        done(QDialog::Accepted);
    });
    connect(cmdTerug_, &QPushButton::clicked, this, [this] {
        cmdTerug_->setFocus();
        reject();
    });
}

// Compares numbers, not texts, so leading blanks or zeros make no difference. Changing a correct
// code afterwards disables OK again.
void frmVerwijderBoekjaar::controleer()
{
    // The code of the day is taken at every change, so a window left open over midnight
    // needs the new day's code.
    cmdOK_->setEnabled(LeesGetal(userText_[4]->text()) == Verwijderingscode(s_.klok.vandaag()));
}

// Cancel button and Esc both end here, so the refusal is recorded either way.
void frmVerwijderBoekjaar::reject()
{
    s_.overdracht.DialoogVelden[0] = QStringLiteral("Niet accoord");
    QDialog::reject();
}

} // namespace tv::shell
