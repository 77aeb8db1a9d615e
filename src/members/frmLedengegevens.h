// frmLedengegevens: the own member register "Onderhoud ledengegevens". The list of members
// with a quick search, and the fields of one member, who is shown, added, changed or struck
// off; from here open the member overviews, a member's gifts and a new e-mail to the member.
// The rules of the record (binding, checks, writes) are in members/Ledengegevens.h.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "members/Ledengegevens.h"

#include <QtWidgets/QDialog>

#include <array>
#include <map>
#include <memory>

namespace tv::common { template <class V> class Invoervelden; }

namespace tv::members {

// Opens the register modally (menu entry "ID_Onderhoudledengegevens", journal entry's
// "Aanleggen lidgegevens").
void OpenFrmLedengegevens(Session& s, QWidget* parent);

class frmLedengegevens : public QDialog {
    Q_OBJECT
public:
    explicit frmLedengegevens(Session& s, QWidget* parent = nullptr);
    ~frmLedengegevens() override;

    QLineEdit* userText(int i) const { return UserText.at(i); }
    common::VergrendelCombo* userCombo(int i) const { return Usercombo.at(std::size_t(i)); }

    // The controls, by the names of the screen.
    QLineEdit* ZoekText = nullptr;
    QTableView* lvwLeden = nullptr;
    common::RapportLijstModel* lijst = nullptr;
    std::map<int, QLineEdit*> UserText;
    std::array<common::VergrendelCombo*, 7> Usercombo{};
    QPlainTextEdit* LidMemo = nullptr;
    QLabel* lblStatus = nullptr;
    QFrame* Line1 = nullptr;
    QToolButton *cmdOmzet = nullptr, *cmdEmail = nullptr, *PictMemo = nullptr, *pictNotitie = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdSave = nullptr, *cmdAnnuleren = nullptr, *cmdDelete = nullptr,
                *cmdOverzichtLeden = nullptr, *cmdClose = nullptr;

    // Screen state.
    bool NieuwRecord = false;
    bool BezigMetLaden = false;
    bool BezigMetVullen = false;
    bool RecordGewijzigd = false; // an addition with numbers from the counters is under way
    QString GeselecteerdLid;
    int GeselecteerdeIndex = 0; // position from 1 of the row chosen last; 0 when none
    QString VoorgesteldGezinsNr;
    bool RoepnaamTonen = false;
    int RoepnaamLeeftijd = 0;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void bouw();
    void Laden();

    // The procedures of the screen.
    void ToonLidGegevens(const tabellen::LidRij& lid);
    bool SaveFields();
    void VeldenVrijgeven();
    void VeldenBlokkeren();
    bool NieuweLidnummers();
    void ZoekLidnummer();
    void VulLedenLijst();

    // The handlers.
    void lvwLeden_Kies();
    void ZoekText_Change();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdAnnuleren_Click();
    void cmdDelete_Click();
    void cmdOverzichtLeden_Click();
    void cmdOmzet_Click();
    void cmdEmail_Click();
    void PictMemo_Click();
    void bouwVeldregels();
    QLineEdit* vak(LidVak v) const;
    void vakBinnen(LidVak v, bool tab);
    // A box left: the colour of a field not in use.
    void kleurNaVerlaten(LidVak v);
    std::optional<common::Weigering> verlaat(LidVak v, LidVakOordeel (*oordeel)(const Session&, const QString&));
    std::optional<common::Weigering> verlaatLidnr();
    std::optional<common::Weigering> verlaatGezinsnr();

    LidInvoer invoer() const;
    void sluitMemo();
    void legeRegister();
    void zetLijnEinde(int twips);
    bool leeg() const;

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("Ledengegevens")};
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<common::Invoervelden<LidVak>> velden_;
};

} // namespace tv::members
