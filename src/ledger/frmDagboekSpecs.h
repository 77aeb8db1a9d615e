// The journal mutation list: the posted mutations of one journal with their totals, sorted
// by any column, the details of a row's document, and the printed overview.
#pragma once

#include "common/Schermklassen.h"
#include "ledger/DagboekMutaties.h"
#include "ledger/Rapportnamen.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>

namespace tv::ledger {

class frmDagboekSpecs : public QDialog, public Report {
    Q_OBJECT
public:
    // The journal whose mutations are listed: its code and description as the journal
    // maintenance shows them.
    frmDagboekSpecs(Session& s, const QString& dagboekKode, const QString& omschrijving, QWidget* parent = nullptr);
    ~frmDagboekSpecs() override;

    // ---- Report
    QString reportKey() const override { return QStringLiteral("dagboekspecificatie"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht dagboekspecificatie")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    QLineEdit* userText(int i) const { return userText_[std::size_t(i)]; }
    QTableView* lvwDagboekMut() const { return lijst_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdDetails() const { return details_; }
    QPushButton* cmdCLose() const { return sluiten_; }
    QFrame* pictFakeForm() const { return paneel_; }
    bool bezig() const { return Bezig; }

    const common::RapportLijstModel& lijst() const { return *model_; }
    // The cell texts of the list in the order it shows them.
    std::vector<std::array<QString, AantalDagboekMutatieKolommen>> getoondeRijen() const;
    // Called once while a run shows its busy panel (after the panel is shown and pending
    // events have run); tests look at the form in that state.
    std::function<void()> tijdensRun;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void uitvoeren();
    void lijstKlik();
    void lijstDubbelKlik();
    void toonDetails();
    void printen();
    void sluiten();
    bool huidigeGeselecteerd() const;

    Session& s_;
    bool Bezig = false;
    Currency totaalDebet_;
    Currency totaalCredit_;

    std::array<QLineEdit*, 4> userText_{};
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* details_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    QFrame* paneel_ = nullptr;
    QLabel* label20_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

// Opens the list modally for the journal of DialoogVelden entry 0 (its code) and entry 1
// (its description), as the journal maintenance hands them over.
void OpenFrmDagboekMutaties(Session& s, QWidget* parent);

} // namespace tv::ledger
