// The correction screen: a posted document is taken back out of the ledger by its number,
// its lines are listed, chosen and deleted, and the document is posted again or, when the
// screen closes, removed; closing after any load rebuilds the account balances. What is
// decided and stored lives in CorrectieJournaalposten.h.
#pragma once

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QProgressBar;
class QFrame;

namespace tv::common { class Session; }

namespace tv::entry {

class CorrectieClaimant;

class frmCorrectieJournaalposten : public QDialog {
public:
    frmCorrectieJournaalposten(common::Session& s, QWidget* parent = nullptr);
    ~frmCorrectieJournaalposten() override;

    QLineEdit* usertext(int i) const { return usertext_.at(i); }
    QTreeWidget* lvwJournaal() const { return lvwJournaal_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QFrame* pictFakeForm() const { return pictFakeForm_; }

    // Form-level state.
    bool BoekstukGeladen = false;
    bool KopVergrendeld = false;
    bool VeldenVullen = false;
    bool BezigMetHerberekenen = false;
    QString HuidigBoekstukNr;
    int LaatsteRegelNr = 0;

    // Runs inside the rebuild, after the panel is painted (tests look at the screen there).
    std::function<void()> tijdensHerberekenen;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool boekstukNrVerlaten();
    void LaadBoekstuk();
    void toonTotalen();
    void kiesRegel();
    void cmdDelete_Click();
    void cmdSave_Click();
    bool Form_Unload();
    void HerberekenSaldi();
    void OntgrendelKopVelden();
    void LockKopVelden();
    void leegKop();

    common::Session& s_;
    std::unique_ptr<CorrectieClaimant> claimant_;
    std::array<QLineEdit*, 24> usertext_{};
    QTreeWidget* lvwJournaal_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QFrame* pictFakeForm_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    bool sluitenToegestaan_ = false;
};

// Opens the screen modally (the menu entry "ID_Journaalpostencorrigeren").
void OpenFrmCorrectieJournaalposten(common::Session& s, QWidget* parent);

} // namespace tv::entry
