// The VAT-code screen: the list of codes (or of ledger accounts to pick), the fields of one
// code, and add, save, delete and print.
#pragma once

#include <QtWidgets/QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace tv::common { class Session; }

namespace tv::ledger {

using common::Session;

class frmBTWcodering : public QDialog {
    Q_OBJECT
public:
    explicit frmBTWcodering(Session& s, QWidget* parent = nullptr);
    ~frmBTWcodering() override;

    QLineEdit* ZoekText = nullptr;
    QTreeWidget* lvwAlgemeen = nullptr;
    std::array<QLineEdit*, 5> UserText{};
    QLineEdit* usertext(int i) const { return UserText[std::size_t(i)]; }
    std::array<QRadioButton*, 2> InExCheck{};
    QToolButton* cmdBTW = nullptr;
    std::array<QToolButton*, 2> cmdGrootboek{};
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrinten = nullptr;
    QPushButton* cmdClose = nullptr;

    int lijstModus() const { return intLijstModus; }

    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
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
    bool Usertext_Validate();
    bool geweigerdeVerlating();
    void zetAchtergrond(QLineEdit* veld, bool bewerkbaar);
    void zetOpties(bool aan, bool enabled);

    Session& s_;
    int intLijstModus = 1;
    int intDoelVeld = 3;
    bool blnNieuweCode = false;
    int onthoudenRij_ = -1;
    bool validatieGeweigerd_ = false;
};

// Opens the screen modally (menu "ID_BTW-coderingen").
void ToonBTWcodering(Session& s, QWidget* parent = nullptr);

} // namespace tv::ledger
