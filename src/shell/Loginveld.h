// The parts of the login forms. Their text fields: ":" (which separates the fields of an
// access line) can be neither typed nor pasted, and entering a field with the Tab key selects
// its whole content while any other way in selects nothing.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QLineEdit>

class QHBoxLayout;

namespace tv::shell {

class Loginveld : public QLineEdit {
    Q_OBJECT
public:
    Loginveld(const QString& objectName, bool wachtwoord, QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
};

// The buttons "OK" (cmdOK) and "Annuleren" (cmdAnnuleren) at the right of their row.
QHBoxLayout* LoginKnoppen(QWidget* form, QPushButton*& ok, QPushButton*& annuleren);

} // namespace tv::shell
