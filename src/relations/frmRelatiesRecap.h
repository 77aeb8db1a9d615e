// frmRelatiesRecap: the relation report chosen in "Overzicht van relatiegegevens" as a list on
// screen, and for the CSV output the rows of the file that screen opened. Each click on
// "Relatie gegevens weergeven..." builds the list afresh; the file is finished at the end of
// the first run, or when the window closes without one.
#pragma once

#include "common/Foutafhandeling.h"
#include "relations/RelatiesRecap.h"

#include <QtWidgets/QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace tv::common { class CsvBestand; class RapportLijstModel; }

namespace tv::relations {

void OpenFrmRelatiesRecap(Session& s, QWidget* parent);

class frmRelatiesRecap : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatiesRecap(Session& s, QWidget* parent = nullptr);
    ~frmRelatiesRecap() override;

    QPushButton *cmdClose = nullptr, *cmdStart = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTableView* lvwRelaties = nullptr;
    QLabel *Label11 = nullptr, *Label2 = nullptr, *Label1 = nullptr;
    common::RapportLijstModel* lijst() const { return model_; }
    bool bezig() const { return bezig_; }

protected:
    void done(int r) override;

private:
    void Form_Load();
    void cmdStart_Click();
    void sluitBestand();

    Session& s_;
    common::Handelaar handel;
    common::RapportLijstModel* model_ = nullptr;
    std::shared_ptr<common::CsvBestand> csv_;
    bool bezig_ = false;
};

} // namespace tv::relations
