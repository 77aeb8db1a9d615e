// "Evenwichtscontrole journaalposten": checks that every posted document balances, shows the
// document in hand while it runs, counts the balanced and unbalanced documents and prints the
// unbalanced ones ("Overzicht foutieve journaalposten").
#pragma once

#include "common/Foutafhandeling.h"
#include "reports/JournaalpostControle.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

class JournaalpostControleRapport;

class frmJournaalpostControle : public QDialog {
    Q_OBJECT
public:
    frmJournaalpostControle(Session& s, QWidget* parent = nullptr);
    ~frmJournaalpostControle() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);
    void DisableControle();

    QLineEdit* userText(int i) const { return tekst_[std::size_t(i)]; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cmdControleren() const { return controleren_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdClose() const { return sluiten_; }
    bool BezigMetControle() const { return BezigMetControle_; }
    const JournaalpostControleResultaat& resultaat() const { return resultaat_; }
    JournaalpostControleRapport& rapport() const { return *rapport_; }

    // Called while the check runs, after the window has been brought up to date (tests try to
    // close the window then).
    std::function<void()> tussendoor;
    // How often the fields of the document in hand are refreshed, in milliseconds.
    int verversInterval = 100;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void plaats();
    void cmdControleren_Click();
    void cmdPrinten_Click();
    void toonDocument(const JournaalpostControleStand& st);

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("JournaalpostControle")};
    bool BezigMetControle_ = false;
    bool geplaatst_ = false;
    JournaalpostControleResultaat resultaat_;
    std::array<QLineEdit*, 8> tekst_{};
    QProgressBar* progress_ = nullptr;
    QPushButton* controleren_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    std::unique_ptr<JournaalpostControleRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmJournaalpostControle(Session& s, QWidget* parent);

} // namespace tv::reports
