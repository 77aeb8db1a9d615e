// frmGMUverkeer: "Inlezen/verwerken van Interpay-gegevens", the clearing house's payment-
// information file booked as one document of a financial journal. The treasurer chooses the
// file and the journal, reads the payments into the list, has them matched to open invoices
// by their payment reference, corrects single lines in the line detail, prints the list and
// posts it. Every field only shows: the screen writes them.
#pragma once

#include "banking/Interpaylijst.h"
#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

namespace tv::banking {

class InterpayRapport;

class frmGMUverkeer : public QDialog {
    Q_OBJECT
public:
    explicit frmGMUverkeer(common::Session& s, QWidget* parent = nullptr);
    ~frmGMUverkeer() override;

    // ---- the screen's state
    bool bezigVlag() const { return BezigVlag_; }
    bool ladenVlag() const { return LadenVlag_; }
    const QString& bestandPad() const { return BestandPad_; }
    // The signed opening balance (debit positive) the journal choice wrote, the file's total
    // and their sum.
    Currency beginSaldo() const { return BeginSaldo_; }
    Currency mutatie() const { return Mutatie_; }
    Currency nieuwSaldo() const { return NieuwSaldo_; }
    // The chosen journal's DagboekKode (the journal list's item data), or -1.
    int dagboekKode() const;

    common::RapportLijstModel& lijst() const { return *lijst_; }
    // The chosen line for the line detail: a change written into it changes its row; null when
    // no line is chosen.
    std::unique_ptr<Detailregel> detailregel();
    // The report of the last print; null before the first.
    InterpayRapport* rapport() const { return rapport_.get(); }

    // ---- the controls, by the names of the screen
    std::array<QLineEdit*, 12> Usertext{};
    QComboBox* Usercombo0 = nullptr;
    QLabel *DClbl1 = nullptr, *DClbl2 = nullptr, *DClbl3 = nullptr;
    QTableView* lvwGMU = nullptr;
    QPushButton *cmdBrowse = nullptr, *cmdInlezen = nullptr, *cmdKoppel = nullptr, *cmdDetails = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdExecute = nullptr, *cmdClose = nullptr;

private:
    void bouw();
    void Form_Load();
    void VergrendelVelden();
    void VergrendelVeldenNaKeuze();
    void cmdBrowse_Click();
    void cmdInlezen_Click();
    void Usercombo_Click();
    void weigerDagboek();
    void Usertext_GotFocus(int i, bool tab);
    std::optional<common::Weigering> Usertext_LostFocus(int i);
    void cmdKoppel_Click();
    void lvwGMU_ItemClick();
    void lvwGMU_DblClick();
    void cmdDetails_Click();
    void cmdPrint_Click();
    void cmdExecute_Click();
    void cmdClose_Click();

    void zetVandaag();
    void toonSaldi();
    // The list emptied and the totals with it; the file and the journal stay, to be read again.
    void wisLijst();
    int gekozenRij() const;

    common::Session& s_;
    common::Handelaar handel;
    common::Veldregels* regels_ = nullptr;
    common::RapportLijstModel* lijst_ = nullptr;
    std::unique_ptr<InterpayRapport> rapport_;

    bool BezigVlag_ = false;
    bool LadenVlag_ = false;
    QString BestandPad_;
    Currency BeginSaldo_, Mutatie_, NieuwSaldo_;
};

// Opens the screen modally (menu entry "ID_GMU-mutatiesinlezen").
void OpenFrmGMUverkeer(common::Session& s, QWidget* parent);

} // namespace tv::banking
