// "Selectie overzicht artikelgegevens" (frmArtikelenOverzicht): the choice of an article list,
// price list or turnover list, its order, range and group, to the screen (frmArtikelRecap)
// or to the printer.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "invoicing/ArtikelenOverzichtRapport.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::invoicing {

class frmArtikelenOverzicht : public QDialog {
    Q_OBJECT
public:
    explicit frmArtikelenOverzicht(Session& s, QWidget* parent = nullptr);
    ~frmArtikelenOverzicht() override;

    QLineEdit* usertext(int i) const { return Usertext.at(std::size_t(i)); }
    common::VergrendelCombo* usercombo(int i) const { return Usercombo.at(std::size_t(i)); }

    std::array<QLineEdit*, 2> Usertext{};
    std::array<common::VergrendelCombo*, 4> Usercombo{};
    std::array<QCheckBox*, 2> OverzichtCheck{};
    QPushButton *cmdExecute = nullptr, *cmdPrinten = nullptr, *cmdCancel = nullptr;

    // The choices as the controls hold them now.
    OverzichtSelectie selectie() const;
    ArtikelenOverzichtRapport& rapport() { return rapport_; }

    void OverzichtCheck_Click(int index);
    void Usercombo_Click(int index);
    void cmdExecute_Click();
    void cmdPrinten_Click();

private:
    void bouw();
    void laden();
    bool keuzesCompleet(bool focus);

    Session& s_;
    common::Handelaar handel_;
    ArtikelenOverzichtRapport rapport_;
};

// Opens the screen modally (menu entry "ID_Overzichtartikelen", and the register's "&Overzicht").
void OpenFrmArtikelenOverzicht(Session& s, QWidget* parent);

} // namespace tv::invoicing
