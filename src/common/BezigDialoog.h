// A modal form that may not be closed while a run is under way (a compaction, a transfer,
// a backup, a print run): Escape, the window's close button and reject() do nothing then.
// The run itself is a common::Run on the form's flag.
#pragma once

#include <QtWidgets/QDialog>

class QBoxLayout;
class QPushButton;

namespace tv::common {

class BezigDialoog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // True while closing is refused.
    virtual bool bezig() const = 0;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The form's "&Uitvoeren" and "&Sluiten" buttons (cmdExecute, cmdClose), added to the layout.
    void maakUitvoerKnoppen(QBoxLayout* knoppen, QPushButton*& cmdExecute, QPushButton*& cmdClose);
};

} // namespace tv::common
