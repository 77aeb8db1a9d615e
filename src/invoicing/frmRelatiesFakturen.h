// The invoice entry screen "Invoeren van factuurgegevens": the purchase or sales journal, the
// document number, booking date and period, the relation found by number, postcode or name,
// the invoice number, date and amount, the payment type with its description or acceptgiro
// reference, and the lines of the invoice. A complete header is stored at once as the
// document's first line (the invoice amount on the journal's own account); the counter lines
// follow until nothing is left to book, and "&Opslaan" posts the invoice. Closing before that
// removes the lines this screen stored.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "invoicing/FaktuurBoeking.h"
#include "invoicing/FaktuurDocument.h"
#include "invoicing/RelatiesFakturen.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <memory>

class QToolBar;

namespace tv::common {
template <class V>
class Invoervelden;
} // namespace tv::common
namespace tv::entry { class RegelVelden; }

namespace tv::invoicing {

class frmRelatiesFakturen : public QDialog {
public:
    frmRelatiesFakturen(Session& s, QWidget* parent = nullptr);
    ~frmRelatiesFakturen() override;

    // The relation field's text as it stands, whether or not a relation was found for it.
    QString GetRelatieNr() const;

    // ---- the controls, by their names
    QLineEdit* usertext(int i) const { return ut_[std::size_t(i)]; }
    QComboBox* usercombo(int i) const { return uc_[std::size_t(i)]; }
    QRadioButton* btwOption(int i) const { return btwOption_[std::size_t(i)]; }
    QTableView* lvwJournaal() const { return lvwJournaal_; }
    QPlainTextEdit* txtAdres() const { return txtAdres_; }
    QLabel* lblSoortFaktuur() const { return lblSoortFaktuur_; }
    QLabel* lblDebCred() const { return lblDebCred_; }
    QLabel* lblDebiteur() const { return lblDebiteur_; }
    QLabel* lblKenmerk() const { return lblKenmerk_; }
    QLabel* lblGrootboekNaam() const { return lblGrootboekNaam_; }
    QLabel* pictMemo() const { return pictMemo_; }
    QLabel* pictError() const { return pictError_; }
    QLabel* pictDateError(int i) const { return pictDateError_[std::size_t(i)]; }
    QLabel* pictDebiteur(int i) const { return pictDebiteur_[std::size_t(i)]; }
    QWidget* pictKenmerk(int i) const { return pictKenmerk_[std::size_t(i)]; }
    QWidget* pictCode() const { return pictCode_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QPushButton* cmdFaktnr() const { return cmdFaktnr_; }
    QPushButton* cmdSaldoSpec() const { return cmdSaldoSpec_; }
    QPushButton* cmdAllRelaties() const { return cmdAllRelaties_; }
    QPushButton* cmdBoekRegel() const;
    QPushButton* cmdDelete() const { return cmdDelete_; }
    // Toolbar buttons by their tags "new", "adres", "note"; menu entries 0 and 1.
    QAction* toolbarKnop(const QString& tag) const;
    QAction* subInvoerenFacturen(int i) const { return sub_[std::size_t(i)]; }

    // ---- state the tests read
    bool KopVergrendeld() const { return blnKopVergrendeld_; }
    // A journal chosen and a relation, invoice number or amount typed, the header not stored yet.
    bool FactuurBegonnen() const;
    bool Inkoop() const { return blnInkoop_; }
    bool RegelBoekbaar() const;
    const FaktuurDocument& document() const { return doc_; }
    int Relsoort() const { return intRelsoort_; }

    // ---- handlers (each button moves the focus to itself first, as a click does)
    void cmdClose_Click();
    void cmdAllRelaties_Click();
    void cmdFaktnr_Click();
    void cmdSaldoSpec_Click();
    void Toolbar_ButtonClick(const QString& tag);
    void PictMemo_Click();
    void subInvoerenFacturen_Click(int index);
    void cmdBoekRegel_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    // Opening a line of the list (a click on it).
    void lvwJournaal_Click(int index);
    bool RegelWijzigen() const { return blnRegelWijzigen_; }
    int GeopendeRegel() const { return lngGeopendeRegel_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    using V = FaktuurVeld;
    // building and loading
    void bouw();
    void Form_Load();
    void FillDagboekCombo();
    void InitInvoerVelden();
    void DisableInvoerVelden();
    void vulBtwKodes();
    // header stages
    void LoadRelatie(const QString& relnr);
    void ShowRelatieGegevens(const QString& relnr);
    void EnableFaktuurKop(const QString& omschrijving);
    void EnableFaktuurGegevens(const QString& relnr);
    void SaveFaktuurRegel();
    void SetRelsoort(int soort) { intRelsoort_ = soort; }
    void Usercombo_Click(V v);
    void dagboekGekozen();
    void betaaltypeGekozen();
    void ClearRelatieGegevens();
    // What the header still lacks (the message of IsFaktuurKopCompleet); nothing when complete.
    std::optional<common::Weigering> KopWeigering() const;
    FaktuurKop faktuurKop() const;
    // field states and totals
    void LockKopVelden();
    void UnlockKopVelden();
    void UpdateTotalen();
    void openRegelVelden();
    void herzieBoekbaar();
    void ClearRegelVelden();
    void DisableRegelVelden();
    // the line fields
    bool Usercombo_Validate(V v);
    // An amount field's amount, zero for a text that is no amount.
    Currency bedrag(V v) const;
    bool verlaatRekening();
    void Usercombo_Change(V v, const QString& tekst);
    void Usercombo_Keuze(V v);
    void ProcessJournaalpostRegel();
    void EditJournaalpostRegel(int positie);
    void DeleteJournaalpostRegel(int positie);
    void SetNieuwBoekstuk();
    void regelNietGevonden(const QString& procedure);
    FaktuurBoekingKop boekingsKop() const;
    // the fields' rules: leaving, entering, keys and changes
    void bouwVeldregels();
    QLineEdit* tekst(V v) const;
    QComboBox* keuze(V v) const;
    void selecteerBijBinnenkomst(QLineEdit* e, bool tab);
    void datumBinnen(V v, bool tab);
    void omschrijvingBinnen(bool tab);
    bool kenmerkToets(int groep, QKeyEvent* k);
    QString kenmerk() const; // the four groups of the acceptgiro reference joined
    void kenmerkGewijzigd();
    std::optional<common::Weigering> verlaatBoekstukNr();
    std::optional<common::Weigering> verlaatDatum(V v);
    bool verlaatRelatie();
    void zoekRelatieMetEnter();
    std::optional<common::Weigering> verlaatFaktnr();
    std::optional<common::Weigering> verlaatBedrag();
    std::optional<common::Weigering> verlaatOmschrijving();
    std::optional<common::Weigering> verlaatKenmerk();
    std::optional<common::Weigering> verlaatRegelBedrag();
    std::optional<common::Weigering> verlaatBtwBedrag();
    void zoekRelatieInDialoog(const QString& tekst, const QString& soort);
    // closing
    void DeleteOnverwerkteJournaalpost();
    void Form_Unload();
    // helpers
    void openDialoog(const QString& naam);
    void melding(const QString& tekst, int flags);
    void zetActief(QWidget* w, bool actief);
    void zetVergrendeld(QWidget* w, bool vergrendeld);

    Session& s_;
    common::Handelaar handel{s_, this, InvoerenFakturenModule};
    bool BezigMetVullen_ = false; // before the line fields, which keep a hold on it
    std::unique_ptr<entry::RegelVelden> rv_;

    std::array<QLineEdit*, 34> ut_{};
    std::array<QComboBox*, 24> uc_{};
    std::array<QRadioButton*, 2> btwOption_{};
    std::array<QLabel*, 2> pictDebiteur_{};
    std::array<QLabel*, 2> pictDateError_{};
    std::array<QWidget*, 2> pictKenmerk_{};
    std::array<QAction*, 2> sub_{};
    QWidget* pictCode_ = nullptr;
    QPlainTextEdit* txtAdres_ = nullptr;
    QLabel* lblSoortFaktuur_ = nullptr;
    QLabel* lblDebCred_ = nullptr;
    QLabel* lblDebiteur_ = nullptr;
    QLabel* lblKenmerk_ = nullptr;
    QLabel* lblGrootboekNaam_ = nullptr;
    QLabel* pictMemo_ = nullptr;
    QLabel* pictError_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdFaktnr_ = nullptr;
    QPushButton* cmdSaldoSpec_ = nullptr;
    QPushButton* cmdAllRelaties_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QTableView* lvwJournaal_ = nullptr;
    common::RapportLijstModel* journaal_ = nullptr;
    QToolBar* toolbar_ = nullptr;

    // the form state
    FaktuurDocument doc_;         // the lines this screen stored
    QString strBoekstukNr_;
    int intRegelOffset_ = 0;
    int intDagboekKode_ = 0;
    QString strDagboekOmschrijving_;
    bool blnInkoop_ = false;
    QString strBoekdatum_;
    bool blnKopVergrendeld_ = false;
    QString strRelatieNr_;
    QString getoondeRelatie_;     // the relation the panel shows ("" none)
    int intRelsoort_ = 0;
    bool blnRelatieOvergenomen_ = false;
    bool blnRelatieZoekForceren_ = false;
    bool blnAcceptgiro_ = false;
    bool blnKenmerkControle_ = false;
    bool blnShiftInKenmerk_ = false; // the description is being left with Shift+Tab
    bool blnFaktuurRegelWijzigen_ = false;
    int intRegelBTWKode_ = 0;
    QString strBTWRekNr_;
    QString strStandaardBTWInkoop_, strStandaardBTWVerkoop_;
    bool geenDagboek_ = false;    // no purchase or sales journal: everything is disabled
    bool eersteKeerGetoond_ = true;
    bool inValidatie_ = false;
    bool focusTerug_ = false; // the screen closes: no field is checked any more
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<common::Invoervelden<FaktuurVeld>> velden_;
    bool filterBinnen_ = false;
    // the line cycle
    bool blnRegelWijzigen_ = false;
    bool blnTegenregelWijzigen_ = false;
    int lngGeopendeRegel_ = 0;      // the list position of the line opened for change
    bool blnBTWVeldenBehouden_ = false;
    bool blnRegelLaden_ = false;
    QString strLaatsteGrootboekReknr_;
    int laatsteToets_ = 0;
    bool checkMislukt_ = false;
    bool boekingBezig_ = false;     // a posting runs: a second start is refused
    FaktuurBoekingKop boekingsKop_; // the header as the amount line was last stored
};

// Opens the invoice entry screen modally.
void OpenFrmRelatiesFakturen(Session& s, QWidget* parent);

} // namespace tv::invoicing
