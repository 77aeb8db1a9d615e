// The opening-balance screen: the opening balance of the fiscal year typed line by line as
// one document of the memorial journal in period 0. Each line is stored at once, unposted;
// "&Opslaan" posts the document and closes the screen; leaving without it removes the lines
// this screen stored. The line fields are the journal-entry screen's. What is decided and
// stored lives in Beginbalans.h and JournaalRegel.h.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "entry/Beginbalans.h"
#include "entry/JournaalRegel.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>

class QTimer;

namespace tv::common { template <class V> class Invoervelden; }

namespace tv::entry {

class RegelVelden;
struct RegelVeldenStaat;

class frmBeginbalans : public QDialog {
public:
    frmBeginbalans(common::Session& s, QWidget* parent = nullptr);
    ~frmBeginbalans() override;

    QLineEdit* usertext(int i) const { return usertext_.at(size_t(i)); }
    QComboBox* usercombo(int i) const;
    QPushButton* cmdBoekRegel() const;
    QTableView* lvwJournaal() const { return lvwJournaal_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    bool RegelBoekbaar() const;
    // The start-up check (50 ms after the screen shows) or the focus after the header (50 ms
    // after it is accepted) is still to run.
    bool TimerBezig() const;

    // The screen's state.
    QString HuidigBoekstukNr;
    QString VorigBoekstukNr;
    int AantalRegels = 0;
    QString Boekdatum; // "yyyymmdd"
    bool MemoriaalGevonden = false;
    bool BeginbalansGevonden = false;
    bool RegelWijzigen = false;
    int GekozenRegel = 0; // the line taken for change
    bool NegeerWijziging = false;
    int FocusComboIndex = 0;
    QString LaatsteGrootboekReknr;
    bool Enkelzijdig = false; // confirmed with Shift-F12

    void cmdBoekRegel_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    using V = BeginbalansVeld;
    void bouwVeldregels();
    QLineEdit* tekst(V v) const;
    std::optional<common::Weigering> verlaatDagboek();
    void datumBinnen(bool tab);
    void bedragBinnen(bool tab);
    std::optional<common::Weigering> verlaatBedrag();
    void Form_Load();
    void MyTimer_Timer();
    void tmrFocus_Timer();
    void GetMemoriaalDagboek();
    void InitVelden();
    void OntgrendelKopVelden();
    void LockKopVelden();
    void DisableAlleVelden();
    void DisableRegelVelden();
    void ResetRegelVelden();
    void FillRekeningCombo(bool perNummer);
    // The line fields for the checks: no VAT, and only an amount above zero makes a line.
    RegelVeldenStaat regelStaat() const;
    bool IsRegelCompleet() const;
    void herzieBoekbaar();
    void ToonSaldo();
    std::optional<common::Weigering> verlaatBoekstukNr();
    std::optional<common::Weigering> verlaatBoekdatum();
    // A header field still empty: said, and the focus to it once it has gone on.
    std::optional<common::Weigering> KopWeigering();
    std::vector<QString> lijstOmschrijvingen() const;
    void EditJournaalpostRegel(int regelNr);
    void kiesRegel();
    void VerwerkBoekRegel();
    void boekMetEnter();
    bool bevestigSluiten();
    KopWaarden kop() const;
    void fout(const QString& melding);

    common::Session& s_;
    std::unique_ptr<RegelVelden> rv_;
    std::array<QLineEdit*, 24> usertext_{};
    QTableView* lvwJournaal_ = nullptr;
    common::RapportLijstModel* journaal_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    int dagboekKode_ = 0;
    QString grootboekReknrDagboek_; // the memorial journal's own account ("" none)
    bool nummerGecontroleerd_ = false; // the number shown passed its check
    bool gestart_ = false;             // the start-up check was started
    bool sluitenBevestigd_ = false;
    QTimer* startTimer_ = nullptr;
    QTimer* focusTimer_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<common::Invoervelden<V>> velden_;
};

// Opens the screen modally (the menu entry "ID_Inboekenbeginbalans").
void OpenFrmBeginbalans(common::Session& s, QWidget* parent);

} // namespace tv::entry
