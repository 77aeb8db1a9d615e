// The about box: program, version and build date.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

namespace tv::shell {

using common::Session;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(Session& s, QWidget* parent = nullptr);
    QLabel* lblVersie() const { return lblVersie_; }
    QLabel* lblBuild() const { return lblBuild_; }
    QPushButton* cmdOK() const { return cmdOK_; }

private:
    QLabel* lblVersie_;
    QLabel* lblBuild_;
    QPushButton* cmdOK_;
};

} // namespace tv::shell
