// frmLedenGiften: the gifts and contributions of one member of the own register in one fiscal
// year, by ledger account, with their total, on screen and on paper ("Overzicht
// bijdragen/giften"). Opened by the member register for the member it shows, through the
// entries 0 to 13 of DialoogVelden; it changes no data.
#pragma once

#include "common/Schermklassen.h"
#include "members/LedenGiften.h"

#include <QtWidgets/QDialog>

#include <map>
#include <memory>

namespace tv::members {

void OpenFrmLedenGiften(Session& s, QWidget* parent);

class frmLedenGiften : public QDialog {
    Q_OBJECT
public:
    explicit frmLedenGiften(Session& s, QWidget* parent = nullptr);
    ~frmLedenGiften() override;

    // The form's load: the fields from the hand-over, then the list.
    void Laden();
    // The print protocol's report procedure (report key "giften").
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);
    LedenGiftenRapport& rapport() { return *rapport_; }

    QLineEdit* userText(int i) const { return UserText.at(i); }

    QLabel* Label11 = nullptr;
    std::map<int, QLineEdit*> UserText;
    QPlainTextEdit* TxtAdres = nullptr;
    QLabel* lblStatus = nullptr;
    QFrame* Line2 = nullptr;
    QTableView* lvwBijdragen = nullptr;
    common::RapportLijstModel* lijst = nullptr;
    QPushButton *cmdPrinten = nullptr, *cmdClose = nullptr;

private:
    void bouw();
    void FillGiftenList();
    void cmdPrinten_Click();
    void zetRapport();
    void zetLijnEinde(int twips);

    Session& s_;
    Lidvelden lid_{};
    std::vector<GiftRegel> regels_;
    std::unique_ptr<LedenGiftenRapport> rapport_;
};

} // namespace tv::members
