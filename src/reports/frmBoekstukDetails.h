// "Specificatie van journaalpostgegevens": every ledger mutation of one document with its
// totals, a warning when debit and credit differ, and its print. Opened with the document
// number in DialoogContext, or through ToonBoekstukDetails with the number itself.
#pragma once

#include "reports/BoekstukDetails.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

class BoekstukDetailsRapport;

class frmBoekstukDetails : public QDialog {
    Q_OBJECT
public:
    // Shows the document whose number DialoogContext holds.
    frmBoekstukDetails(Session& s, QWidget* parent = nullptr);
    frmBoekstukDetails(Session& s, const QString& boekstukNr, QWidget* parent = nullptr);
    ~frmBoekstukDetails() override;

    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    QLineEdit* userText(int i) const { return velden_[std::size_t(i)]; }
    QTableView* lvwJournaal() const { return lijst_; }
    common::RapportLijstModel* lijstModel() const { return model_; }
    QLabel* pictLetOp() const { return letOp_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }
    BoekstukDetailsRapport& rapport() const { return *rapport_; }

private:
    void bouw();
    void vul(const QString& boekstukNr);

    Session& s_;
    std::array<QLineEdit*, 6> velden_{};
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QLabel* letOp_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    std::unique_ptr<BoekstukDetailsRapport> rapport_;
};

// The opener of the form (the number in DialoogContext).
void OpenFrmBoekstukDetails(Session& s, QWidget* parent);
// Shows the document of that number modally, with the busy pointer while it opens.
void ToonBoekstukDetails(Session& s, const QString& boekstukNr, QWidget* parent = nullptr);

} // namespace tv::reports
