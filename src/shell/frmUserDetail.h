// The administration details dialog: creates a new administration or fiscal year, or
// changes the name and address of an administration in all its years.
#pragma once

#include "common/Weigering.h"

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::shell {

using common::Session;

class frmUserDetail : public QDialog {
    Q_OBJECT
public:
    // Change mode when DialoogVelden entry 0 holds a number other than 0.
    explicit frmUserDetail(Session& s, QWidget* parent = nullptr);

    QLineEdit* userText(int i) const { return userText_[size_t(i)]; }
    QPushButton* cmdOpslaan() const { return cmdOpslaan_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    bool WijzigModus() const { return wijzigModus_; }

    // Opslaan, once the leave check of the field that had the focus let it go.
    void Opslaan();
    void reject() override; // Annuleren / Esc: "cancel"

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::optional<common::Weigering> verlaatNummer();
    std::optional<common::Weigering> verlaatPostcode();

    Session& s_;
    std::array<QLineEdit*, 7> userText_{};
    QPushButton* cmdOpslaan_;
    QPushButton* cmdCancel_;
    bool wijzigModus_ = false;
    bool eersteFocus_ = true;
    bool bezig_ = false;
};

} // namespace tv::shell
