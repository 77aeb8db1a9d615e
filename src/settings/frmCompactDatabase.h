// "Comprimeren en repareren database": compacts the chosen database files of the open
// administration and year.
#pragma once

#include <QtWidgets/QDialog>

class QListWidget;
class QPushButton;

namespace tv {

class Session;

class frmCompactDatabase : public QDialog {
    Q_OBJECT
public:
    frmCompactDatabase(Session& s, QWidget* parent = nullptr);

    QListWidget* DbList = nullptr;
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdClose = nullptr;
    bool BezigMetComprimeren = false;

    void CompactDatabaseX();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    Session& s_;
};

} // namespace tv
