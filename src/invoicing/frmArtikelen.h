// The article register "Onderhoud artikelgegevens" (frmArtikelen): the list of articles, the
// panel of one article with its statistics, and the buttons to add, save, delete and cancel,
// to pick the revenue account and to open the overview.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "invoicing/Artikelen.h"

#include <QtWidgets/QDialog>
#include <array>
#include <map>
#include <optional>

namespace tv::invoicing {

class frmArtikelen : public QDialog {
    Q_OBJECT
public:
    explicit frmArtikelen(Session& s, QWidget* parent = nullptr);
    ~frmArtikelen() override;

    QLineEdit* usertext(int i) const { return Usertext.at(i); }
    common::VergrendelCombo* usercombo(int i) const { return Usercombo.at(std::size_t(i)); }

    // The controls, by the names of the screen.
    QTableView* lvwArtikelen = nullptr;
    common::RapportLijstModel* artikelen = nullptr;
    std::map<int, QLineEdit*> Usertext;
    std::array<common::VergrendelCombo*, 2> Usercombo{};
    QToolButton* cmdGrootboek = nullptr;
    QLineEdit* ZoekText = nullptr; // the quick search of the list, articles or accounts
    QPushButton *cmdAdd = nullptr, *cmdSave = nullptr, *cmdDelete = nullptr, *cmdAnnuleren = nullptr,
                *cmdOverzichtArtikelen = nullptr, *cmdClose = nullptr;

    // The screen state.
    enum class LijstModus { Artikelen, Rekeningen };
    LijstModus lijstModus = LijstModus::Artikelen;
    int VorigeSelectie = 0; // the 1-based place of the article last picked, 0 none
    bool NieuwRecord = false;

    // The procedures of the screen.
    void FillArticleList();
    // The list shows these articles (number and description).
    void toonArtikelen(const std::vector<tabellen::ArtikelRegel>& lijst);
    void FillAccountList();
    void OpenArticlePanel();
    void LockArticlePanel();
    void DisableArticleScreen();
    void ShowArticle(const tabellen::ArtikelRij& a);
    void SaveArticle();
    void lvwArtikelen_Click();
    void lvwArtikelen_KeyUp();
    void ZoekText_Change();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdAnnuleren_Click();
    void cmdOverzichtArtikelen_Click();
    void cmdGrootboek_Click();

private:
    // Account mode: the selected account becomes the article's account.
    void kiesRekening();
    void bouw();
    void laden();
    std::optional<common::Weigering> nummerVerlaten();
    void prijsVerlaten(int veld);
    void kiesArtikel(bool bevriezen);
    void invoer(int i, bool aan, bool wit, bool typen);
    void combo(int i, bool aan, bool wit);
    ArtikelPaneel paneel() const;
    bool artikelenAanwezig();
    QWidget* veld(int i) const;

    Session& s_;
    common::Handelaar handel_;
    common::Veldregels* regels_ = nullptr;
    bool vullen_ = false;
    std::optional<tabellen::ArtikelRij> getoond_; // the article shown
    QString getoondeVoorraad_;                    // "Voorraad:" as shown
};

// Opens the register modally (menu entry "ID_Artikelbeheer").
void OpenFrmArtikelen(Session& s, QWidget* parent);

} // namespace tv::invoicing
