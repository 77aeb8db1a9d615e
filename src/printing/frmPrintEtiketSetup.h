// The label sheet setup "Etiket instellen": shows and stores the eight label-sheet values.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::printing {

using common::Session;

// The value names of the eight boxes, in the order of the boxes.
const std::array<QString, 8>& EtiketWaardeNamen();
// A text that starts with "." gets a "0" in front; runs of points shrink to one.
QString CorrigeerPunten(const QString& text);
// Checks and stores the eight box texts. Returns an empty text when stored, otherwise the
// message for the first box that is wrong (its index in `foutVeld`); nothing is stored then.
QString OpslaanEtiketInstellingen(Session& s, const std::array<QString, 8>& teksten, int* foutVeld = nullptr);

class frmPrintEtiketSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintEtiketSetup(Session& s, QWidget* parent = nullptr);
    QLineEdit* userText(int i) const { return velden_[i]; }
    QPushButton* cmdOK() const { return ok_; }
    QPushButton* cmdAnnuleren() const { return annuleren_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void opslaan();
    Session& s_;
    std::array<QLineEdit*, 8> velden_{};
    QPushButton* ok_ = nullptr;
    QPushButton* annuleren_ = nullptr;
    bool eersteFocus_ = true;
};

} // namespace tv::printing
