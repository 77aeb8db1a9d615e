// "Recapitulatie boekingsregels": how often the amounts of the booking overview's last run
// fall into each amount class, with their average and total.
#pragma once

#include "reports/Boekingsoverzicht.h"

#include <QtWidgets/QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

class frmBoekingsregelsRecap : public QDialog {
    Q_OBJECT
public:
    frmBoekingsregelsRecap(Session& s, const BoekingsRecap& recap, QWidget* parent = nullptr);

    // Element k is the count of class k, 9 + k its average and 18 + k its total.
    QLineEdit* recapText(int i) const { return recapText_[std::size_t(i)]; }
    QPushButton* cmdOK() const { return ok_; }

private:
    std::array<QLineEdit*, 27> recapText_{};
    QPushButton* ok_ = nullptr;
};

} // namespace tv::reports
