// "Overzicht grootboekgegevens": the ledger mutations the overview's selection chooses,
// listed on screen instead of printed, filled once per showing.
#pragma once

#include "common/Foutafhandeling.h"
#include "reports/OverzichtGrootboek.h"

#include <QtWidgets/QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace tv::common {
class RapportLijstModel;
class Run;
class Session;
} // namespace tv::common

namespace tv::reports {

using common::Session;

// The columns of the list.
enum GrootboekRecapKolom {
    RecapDagboek,
    RecapDatum,
    RecapBoekstuk,
    RecapPeriode,
    RecapRekening,
    RecapKostenplaats,
    RecapOmschrijving,
    RecapDebet,
    RecapCredit,
    RecapRelatie,
    RecapFactuur,
    AantalRecapKolommen
};

class frmGrootboekRecap : public QDialog {
    Q_OBJECT
public:
    // `scherm`: the overview screen's range and period texts and its chosen cost centre; the
    // rest comes from the hand-over in DialoogVelden.
    frmGrootboekRecap(Session& s, const OverzichtSelectie& scherm, QWidget* parent = nullptr);
    ~frmGrootboekRecap() override;

    QLabel* label2() const { return titel_; }
    QTableView* lvwGrootboek() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QPushButton* cmdClose() const { return sluiten_; }
    QPushButton* cmdStart() const { return start_; }
    QProgressBar* progressBar() const { return progress_; }

    // "Terug...": during a fill the fill stops first and the window closes after it.
    void reject() override;

    // Called at every event pump of the fill (tests close the window from here).
    std::function<void()> bijPomp;

private:
    void cmdStart_Click();
    void vul(common::Run& run);

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("GrootboekRecap")};
    OverzichtSelectie sel_;
    QLabel* titel_ = nullptr;
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    QPushButton* start_ = nullptr;
    QProgressBar* progress_ = nullptr;
    bool vullend_ = false;
    bool gestopt_ = false;
};

} // namespace tv::reports
