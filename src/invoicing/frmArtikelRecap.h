// The article overview on screen (frmArtikelRecap): the list the selection screen chose, one
// row per article (two for an article list entry with a continuation), filled on request.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermklassen.h"
#include "invoicing/ArtikelenOverzicht.h"

#include <QtWidgets/QDialog>

namespace tv::invoicing {

class frmArtikelRecap : public QDialog {
    Q_OBJECT
public:
    explicit frmArtikelRecap(Session& s, QWidget* parent = nullptr);
    ~frmArtikelRecap() override;

    QLabel* Label10 = nullptr;
    QTableView* lvwArtikelen = nullptr;
    common::RapportLijstModel* artikelen = nullptr;
    QPushButton *cmdStart = nullptr, *cmdClose = nullptr;
    bool bezig() const { return bezig_; }
    // For tests: runs each time the fill lets pending events through.
    std::function<void()> tussendoor;

    void cmdStart_Click();
    void cmdClose_Click();

protected:
    void reject() override;

private:
    Session& s_;
    common::Handelaar handel_;
    OverzichtSoort soort_ = OverzichtSoort::Artikellijst;
    bool bezig_ = false;
};

// The columns of the list of a kind.
std::vector<common::LijstKolom> RecapKolommen(OverzichtSoort soort);
// The row of one article (and its continuation row) as the list shows it, added to `rijen`.
void VoegRecapRijenToe(const Session& s, OverzichtSoort soort, const tabellen::ArtikelRij& a, const OverzichtWaarden& w,
                       std::vector<common::LijstRij>& rijen);

} // namespace tv::invoicing
