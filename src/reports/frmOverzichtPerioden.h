// "Overzicht per boekingsperiode ": every account's net mutations per booking period, computed
// once per opening on request, printed in two landscape sections.
#pragma once

#include "common/Foutafhandeling.h"

#include <QtWidgets/QDialog>
#include <functional>
#include <memory>

class QProgressBar;
class QPushButton;
class QTableView;

namespace tv::common { class RapportLijstModel; class Session; }

namespace tv::reports {

using common::Session;

class OverzichtPeriodenRapport;

class frmOverzichtPerioden : public QDialog {
    Q_OBJECT
public:
    frmOverzichtPerioden(Session& s, QWidget* parent = nullptr);
    ~frmOverzichtPerioden() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QTableView* lvwBoekingsPeriode() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }
    bool blnBezig() const { return blnBezig_; }
    OverzichtPeriodenRapport& rapport() const { return *rapport_; }

    // Tests: runs while the run is busy, before it reads the mutations.
    std::function<void()> tijdensRun;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Hands the list's current column widths to the print.
    void zetBreedtes();
    void Form_Load();
    void cmdExecute_Click();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("OverzichtPerioden")};
    bool blnBezig_ = false;
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    std::unique_ptr<OverzichtPeriodenRapport> rapport_;
};

void OpenFrmOverzichtPerioden(Session& s, QWidget* parent);

} // namespace tv::reports
