// The VAT-code screen: the list of codes (or of ledger accounts to pick), the fields of one
// code, and add, save, delete and print.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>
#include <array>
#include <vector>

namespace tv::common { struct LijstKolom; }

namespace tv::ledger {

using common::Session;

// The accessors hand out the widgets themselves, not copies, so whatever a caller sets on them
// changes the screen at once.
class frmBTWcodering : public QDialog {
    Q_OBJECT
public:
    explicit frmBTWcodering(Session& s, QWidget* parent = nullptr);
    ~frmBTWcodering() override;

    QLineEdit* ZoekText() const { return ZoekText_; }
    QTableView* lvwAlgemeen() const { return lvwAlgemeen_; }
    // The index must be 0 to 4, since UserText has five entries and operator[] checks no range; a
    // negative i becomes a huge unsigned index through the cast.
    QLineEdit* usertext(int i) const { return UserText[std::size_t(i)]; }
    // Takes 0 or 1, again without a range check; cmdGrootboek below has the same range.
    QRadioButton* InExCheck(int i) const { return InExCheck_[std::size_t(i)]; }
    QToolButton* cmdBTW() const { return cmdBTW_; }
    QToolButton* cmdGrootboek(int i) const { return cmdGrootboek_[std::size_t(i)]; }
    QPushButton* cmdAdd() const { return cmdAdd_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QPushButton* cmdPrinten() const { return cmdPrinten_; }
    QPushButton* cmdClose() const { return cmdClose_; }

    int lijstModus() const { return intLijstModus; }

    // Qt calls this for the Escape key, and QDialog's default close handling also comes here, so
    // one override covers both ways out.
    void reject() override;

private:
    // LijstKolom is merely forward declared above. That is enough to name the return type here,
    // but code that calls or defines this method needs the full type.
    std::vector<common::LijstKolom> lijstKolommen(int modus) const;
    void ClearBTWFields();
    void DisableBTWForm();
    void FillBTWCoderingen();
    void FillGrootboekKeuze();
    void EnableBTWFields();
    void ShowBTWCodering(int code);
    void ZoekText_Change();
    void lvwAlgemeen_Click();
    void cmdBTW_Click();
    void cmdGrootboek_Click(int index);
    void cmdAdd_Click();
    void SaveBTWCodering();
    void cmdDelete_Click();
    void cmdPrinten_Click();
    std::optional<common::Weigering> Usertext_Validate() const;
    void zetAchtergrond(QLineEdit* veld, bool bewerkbaar);
    void zetOpties(bool aan, bool enabled);

    // Held by reference, so the session must outlive the dialog.
    Session& s_;
    std::array<QLineEdit*, 5> UserText{};
    common::RapportLijstModel* lijst_ = nullptr;
    QLineEdit* ZoekText_ = nullptr;
    QTableView* lvwAlgemeen_ = nullptr;
    std::array<QRadioButton*, 2> InExCheck_{};
    QToolButton* cmdBTW_ = nullptr;
    std::array<QToolButton*, 2> cmdGrootboek_{};
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdPrinten_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    int intLijstModus = 1;
    int intDoelVeld = 3;
    bool blnNieuweCode = false;
    // Rows count from 0, so the starting value -1 matches no row.
    int onthoudenRij_ = -1;
};

// Opens the screen modally (menu "ID_BTW-coderingen").
void ToonBTWcodering(Session& s, QWidget* parent = nullptr);

} // namespace tv::ledger
