// The settings screen of the open administration: the company block and ten pages chosen
// from the page list, with the field handlers, the save checks and the member-link folder
// browse. What it loads and stores is in Instellingen.h.
#pragma once

#include "common/LedenDatabase.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <array>
#include <map>
#include <memory>
#include <optional>

namespace tv::settings {

using common::Session;

struct InstellingenWaarden;

class frmUsergegevens : public QDialog {
    Q_OBJECT
public:
    explicit frmUsergegevens(Session& s, QWidget* parent = nullptr);
    ~frmUsergegevens() override;

    // The controls by their names.
    QLineEdit* usertext(int i) const;
    QListWidget* lvwSetup() const { return lvwSetup_; }
    QWidget* picExtra(int i) const { return picExtra_[size_t(i)]; }
    QCheckBox* BTWCheck() const { return BTWCheck_; }
    QCheckBox* TelebankCheck() const { return TelebankCheck_; }
    QCheckBox* VVBCheck() const { return VVBCheck_; }
    QComboBox* cboVVBPakket() const { return cboVVBPakket_; }
    QCheckBox* chkVVBAutoBedrag() const { return chkVVBAutoBedrag_; }
    QCheckBox* chkVVBBankGiro() const { return chkVVBBankGiro_; }
    QCheckBox* chkVVBBetaalwijze() const { return chkVVBBetaalwijze_; }
    QCheckBox* chkWeekDay() const { return chkWeekDay_; }
    QCheckBox* chkPrintArcering() const { return chkPrintArcering_; }
    QRadioButton* telebank(int i) const { return Telebank_[size_t(i)]; }
    QRadioButton* optArcering(int i) const { return optArcering_[size_t(i)]; }
    QRadioButton* optDenominatie(int i) const { return OptDenominatie_[size_t(i)]; }
    QRadioButton* optSubadmin(int i) const { return OptSubadmin_[size_t(i)]; }
    QComboBox* userCombo(int i) const { return i == 0 ? UserCombo0_ : UserCombo2_; }
    QPushButton* cmdOpslaan() const { return cmdOpslaan_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QPushButton* cmdBladeren(int i) const { return cmdBladeren_[size_t(i)]; }
    QPushButton* cmdEtiketSetup() const { return cmdEtiketSetup_; }
    QPushButton* cmdLedenOvernemen() const { return cmdLedenOvernemen_; }
    const std::array<QString, 100>& VVBFolderLijst() const { return VVBFolderLijst_; }

    // Puts the folder into the list of UserCombo(Index) unless it is there in any case;
    // returns its position.
    int ToevoegenAanLijst(const QString& WelkPath, int Index);
    // The values the controls hold, as the store reads them.
    InstellingenWaarden waarden() const;

    // Closing ("&Sluiten", Escape, the window's close): after a change on any page it asks
    // whether to save it first (Ja saves as "&Opslaan" does and closes when that succeeded, Nee
    // closes without saving, Annuleren stays); without a change it closes at once.
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bouw();
    QLineEdit* maakBox(int i, int maxLengte, const QString& soort, bool rechts = false);
    void toonPagina(int k);
    void SetTabVolgorde(int pagina);
    void toepassen(const InstellingenWaarden& w);
    void DisableGrootboekVelden();
    void vergrendel(QWidget* w, bool op);
    void zetOpties(std::array<QRadioButton*, 4>& opties, QButtonGroup* groep, int aan);
    int melding(const QString& tekst, int flags, const QString& titel = {});

    // handlers
    // True when the values were stored.
    bool Opslaan();
    void BladerFolder(int index);
    void cmdBladerenClick(int index);
    void kiesTelebankFolder();
    void leegVVB();
    void LedenadministratieOvernemen();
    common::LedenPakket gekozenPakket() const;
    void binnenkomen(int i, QLineEdit* box, bool tab);
    // The leave checks of a box: false when it keeps the focus.
    std::optional<common::Weigering> verlaten(int i, QLineEdit* box);
    // A width of numbers outside 3 to 8.
    std::optional<common::Weigering> breedteWeigering(const QLineEdit* box) const;
    // A width of the relation (or invoice) numbers that is not the start's asks what to do.
    bool vraagNaBreedte(bool relatie, QLineEdit* box);
    bool toets(int i, QLineEdit* box, class QKeyEvent* k);

    Session& s_;
    std::map<int, QLineEdit*> usertext_;
    std::map<int, QLabel*> labels_;
    QListWidget* lvwSetup_ = nullptr;
    QStackedWidget* stapel_ = nullptr;
    std::array<QWidget*, 10> picExtra_{};
    QWidget* pictVVB_ = nullptr;
    QCheckBox* BTWCheck_ = nullptr;
    QCheckBox* TelebankCheck_ = nullptr;
    QCheckBox* VVBCheck_ = nullptr;
    QComboBox* cboVVBPakket_ = nullptr;
    common::LedenPakket pakketVanLijst_ = common::LedenPakket::Zorbel; // the product the list was found for
    QCheckBox* chkVVBAutoBedrag_ = nullptr;
    QCheckBox* chkVVBBankGiro_ = nullptr;
    QCheckBox* chkVVBBetaalwijze_ = nullptr;
    QCheckBox* chkWeekDay_ = nullptr;
    QCheckBox* chkPrintArcering_ = nullptr;
    std::array<QRadioButton*, 5> Telebank_{};
    std::array<QRadioButton*, 4> optArcering_{};
    std::array<QRadioButton*, 4> OptDenominatie_{};
    std::array<QRadioButton*, 4> OptSubadmin_{};
    QButtonGroup* telebankGroep_ = nullptr;
    QButtonGroup* arceringGroep_ = nullptr;
    QButtonGroup* denominatieGroep_ = nullptr;
    QButtonGroup* subadminGroep_ = nullptr;
    QComboBox* UserCombo0_ = nullptr;
    QComboBox* UserCombo2_ = nullptr;
    QPushButton* cmdOpslaan_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    std::array<QPushButton*, 2> cmdBladeren_{};
    QPushButton* cmdEtiketSetup_ = nullptr;
    QPushButton* cmdLedenOvernemen_ = nullptr;
    std::array<QLabel*, 3> koppen_{};
    QLabel* ledenKop_ = nullptr;
    QLabel* regnrLabel_ = nullptr;

    std::array<QString, 100> VVBFolderLijst_{};
    std::array<QString, 100> VVBWindowsLijst_{};
    bool bezig_ = false;
    QString BladerStartPad;
    bool BezigMetVullen = false;
    bool EersteFocus = false;
    bool sluiten_ = false;
    bool inMelding_ = false;
    common::Veldregels* regels_ = nullptr;
    QString breedteBijBinnenkomst_;
    // The values as last loaded or stored: closing asks only when a store would write others.
    std::unique_ptr<InstellingenWaarden> geladen_;
    // The field the person was in when the focus went to "&Sluiten".
    QPointer<QWidget> voorSluiten_;
    bool opgeslagen_ = false;
};

// Registers the settings screen in the session's opener table as "frmUsergegevens". The
// label-sheet setup it opens is the form registered as "frmPrintEtiketSetup".
void RegistreerInstellingenFormulieren(Session& s);

} // namespace tv::settings
