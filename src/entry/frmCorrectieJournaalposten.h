// The correction screen: a posted document is taken back out of the ledger by its number,
// its lines are listed, chosen and deleted, and the document is posted again or, when the
// screen closes, removed; closing after any load rebuilds the account balances. What is
// decided and stored lives in CorrectieJournaalposten.h.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "entry/CorrectieJournaalposten.h"
#include "entry/JournaalRegel.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <memory>

namespace tv::common { template <class V> class Invoervelden; }

namespace tv::entry {

class CorrectieClaimant;
class RegelVelden;

class frmCorrectieJournaalposten : public QDialog {
public:
    frmCorrectieJournaalposten(common::Session& s, QWidget* parent = nullptr);
    ~frmCorrectieJournaalposten() override;

    QLineEdit* usertext(int i) const { return usertext_.at(i); }
    QComboBox* usercombo(int i) const;
    QRadioButton* btwOption(int i) const;
    QPushButton* cmdBoekRegel() const;
    bool RegelBoekbaar() const;
    bool BTWAutomatisch() const;
    QTableView* lvwJournaal() const { return lvwJournaal_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QFrame* pictFakeForm() const { return pictFakeForm_; }

    // Form-level state.
    bool BoekstukGeladen = false;
    bool KopVergrendeld = false;
    bool VeldenVullen = false;
    bool BezigMetHerberekenen = false;
    QString HuidigBoekstukNr;
    int LaatsteRegelNr = 0;
    bool RegelWijzigen = false;
    int GeselecteerdeRegel = 0;
    QString DatumVoorstel; // "yyyymmdd"
    // The loaded document's period is no period of the year: its field is open, and saving
    // reposts every line in the period typed there.
    bool PeriodeHerstellen = false;
    // The screen took itself out of use when it opened (no accounts, no journals, or VAT codes
    // that are not complete); only closing is left.
    bool BuitenGebruik = false;

    // Runs inside the rebuild, after the panel is painted (tests look at the screen there).
    std::function<void()> tijdensHerberekenen;

    void reject() override;

    // The book-line button (it first takes the focus, so the field that had it is checked).
    void cmdBoekRegel_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    using V = CorrectieVeld;
    void bouwVeldregels();
    QLineEdit* tekst(V v) const;
    bool kopVergrendeldBinnen();
    void nummerBinnen(bool tab);
    void datumBinnen(bool tab);
    void bedragBinnen(bool tab);
    void Form_Load();
    void InitVelden();
    void DisableRegelVelden();
    void DisableAlleVelden();
    void LockTotaalVelden();
    void ClearRegelVelden();
    void ResetRegelVelden();
    void herzieBoekbaar();
    bool IsRegelCompleet() const;
    void EditJournaalpostRegel(int regelNr);
    void BoekRegel();
    std::optional<common::Weigering> verlaatBoekdatum();
    std::optional<common::Weigering> verlaatBedrag();
    std::optional<common::Weigering> verlaatBtwBedrag();
    void btwKodeGekozen();
    void fout(const QString& melding);
    QString btwTekst(int kode) const;
    std::optional<common::Weigering> boekstukNrVerlaten();
    // Loads the document of the number typed; its refusal (not found, claimed elsewhere).
    std::optional<common::Weigering> LaadBoekstuk();
    void toonTotalen();
    void kiesRegel();
    void cmdDelete_Click();
    void cmdSave_Click();
    bool Form_Unload();
    void HerberekenSaldi();
    void OntgrendelKopVelden();
    void LockKopVelden();
    void leegKop();

    common::Session& s_;
    std::unique_ptr<RegelVelden> rv_;
    std::unique_ptr<CorrectieClaimant> claimant_;
    KopWaarden kop_; // the loaded document's journal, number, date and period
    std::array<QLineEdit*, 24> usertext_{};
    QTableView* lvwJournaal_ = nullptr;
    common::RapportLijstModel* journaal_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QFrame* pictFakeForm_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    bool sluitenToegestaan_ = false;
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<common::Invoervelden<V>> velden_;
};

// Opens the screen modally (the menu entry "ID_Journaalpostencorrigeren").
void OpenFrmCorrectieJournaalposten(common::Session& s, QWidget* parent);

} // namespace tv::entry
