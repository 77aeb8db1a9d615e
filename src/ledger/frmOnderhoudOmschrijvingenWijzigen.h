// The edit dialog of one code-list entry: the current text, the new text (at most 50
// characters), OK and cancel.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <optional>

namespace tv::ledger {

using common::Session;

class frmOnderhoudOmschrijvingenWijzigen : public QDialog {
    Q_OBJECT
public:
    // Takes the current text from DialoogContext.
    frmOnderhoudOmschrijvingenWijzigen(Session& s, QWidget* parent = nullptr);

    QLineEdit* usertext(int i) const { return i == 0 ? UserText0 : UserText1; }

    // The new text when OK was pressed with a changed text; nothing otherwise.
    const std::optional<QString>& resultaat() const { return resultaat_; }

    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }

private:
    void cmdOK_Click();
    Session& s_;
    QLineEdit* UserText0 = nullptr;
    QLineEdit* UserText1 = nullptr;
    std::optional<QString> resultaat_;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;
};

} // namespace tv::ledger
