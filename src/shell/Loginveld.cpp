/*
 * Builds the text fields and the button row that the login forms share.
 */
#include "shell/Loginveld.h"

#include "common/Schermregels.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QValidator>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace tv::shell {

namespace {

// An Invalid result makes QLineEdit refuse the whole edit, so pasting "a:b" inserts nothing; an
// empty field is acceptable.
class ZonderDubbelepunt final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override { return input.contains(u':') ? Invalid : Acceptable; }
};

} // namespace

Loginveld::Loginveld(const QString& objectName, bool wachtwoord, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(objectName);
    setValidator(new ZonderDubbelepunt(this));
    if (wachtwoord)
        setEchoMode(QLineEdit::Password);
}

void Loginveld::focusInEvent(QFocusEvent* e)
{
    // The base class goes first, so that its own selection on focus cannot undo the choice made
    // here.
    QLineEdit::focusInEvent(e);
    if (common::IsTabReden(e->reason()))
        selectAll();
    else if (common::IsVeldwissel(e->reason()))
        deselect();
}

QHBoxLayout* LoginKnoppen(QWidget* form, QPushButton*& ok, QPushButton*& annuleren)
{
    ok = new QPushButton(QStringLiteral("OK"), form);
    ok->setObjectName(QStringLiteral("cmdOK"));
    annuleren = new QPushButton(QStringLiteral("Annuleren"), form);
    annuleren->setObjectName(QStringLiteral("cmdAnnuleren"));
    // The layout has no parent yet: the caller must add it to the form's layout, while the form
    // already owns the buttons.
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleren);
    return knoppen;
}

} // namespace tv::shell
