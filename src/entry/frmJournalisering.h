// The journal entry screen: the header of a document (journal, number, date, period, begin
// and end balance), the fields of one line, the list of the document's lines, and saving.
// Every line is stored at once through the entry logic; saving posts the document.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/tabellen/Rekeningen.h"
#include "entry/EntryHulp.h"
#include "entry/LedenKoppeling.h"
#include "entry/SubAdministratie.h"
#include "platform/db/Currency.h"

#include <QtWidgets/QDialog>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv::common { template <class V> class Invoervelden; }

namespace tv::entry {

using common::Session;

enum class JournaalVeld;
struct BtwSplitsing;
struct KopWaarden;
struct RegelWaarden;
struct RegelVeldenStaat;
struct SubAdminKopie;
class SubAdminVerwerker;
class RegelVelden;

class frmJournalisering : public QDialog, public SubAdminRegelBron {
public:
    frmJournalisering(Session& s, QWidget* parent = nullptr);
    ~frmJournalisering() override;

    QLineEdit* usertext(int i) const { return ut_[i]; }
    QComboBox* usercombo(int i) const { return uc_[i]; }
    QPushButton* cmdDagboek() const { return cmdDagboek_; }
    QPushButton* cmdSubAdmin() const { return cmdSubAdmin_; }
    QPushButton* cmdBoekRegel() const { return cmdBoekRegel_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QRadioButton* btwOption(int i) const { return btwOption_[i]; }
    QTableView* lvwJournaal() const { return lvwJournaal_; }
    QTableView* lvwAlgemeen() const { return lvwAlgemeen_; }
    QLabel* lblGrootboekNaam() const { return lblGrootboekNaam_; }
    bool RegelBoekbaar() const;
    bool DagboekLijstOpen() const { return DagboekLijstOpen_; }
    bool Geblokkeerd() const { return blokkade_ != Blokkade::Geen; }
    int AantalRegels() const { return AantalRegels_; }
    const QString& HuidigBoekstukNr() const { return HuidigBoekstukNr_; }

    // ---- called back by the sub-administration dialogs
    void UpdateSubAdm(const QString& referentie) override;
    QString GetBoekStukRecordTeller() const override;
    QString GetBoekStukNr() const override;
    QString RekeningTekst() const override;
    QString RekeningNr() const override;
    Currency Bedrag() const override;
    QString DCTekst() const override;
    QString BoekingsdatumTekst() const override;
    Currency GetGeboektBedragSubAdmin(const QString& sleutel) const;
    int CountSubAdminRegels(const QString& sleutel) const;
    // The sub-administration step saving posts with (none given: a program without one).
    void zetSubAdminVerwerker(SubAdminVerwerker* v) { subAdminVerwerker_ = v; }
    // The link with the member administration of a sister product.
    LedenKoppeling& ledenKoppeling() { return *leden_; }

    // The buttons' handlers (each moves the focus to its button first).
    void cmdDagboek_Click();
    void cmdBoekRegel_Click();
    void cmdSubAdmin_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    // Choosing a line of the list (a click on it).
    void lvwJournaal_ItemClick(int index);
    // The menu entries 0 to 3.
    void Journaalsub_Click(int index);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    using V = JournaalVeld;
    // building and loading
    void bouw();
    void bouwVeldregels();
    QLineEdit* tekst(V v) const;
    void Form_Load();
    void InitTotaalVelden();
    void InitInvoervelden();
    void VulRekeningLijst(bool perNummer);
    void ActiveerRekeningVelden();
    void BlokkeerFormulier();
    void vulCodeCombos();
    // field states
    void OntgrendelKop();
    void VergrendelKop();
    void WisRegelVelden();
    void NieuweRegel();
    void ResetRegelVelden();
    void DisableBTWVelden();
    void EnableBTWVelden();
    void zetBTWVelden(bool actief);
    void herzieBoekbaar();
    void EnableBoekRegel();
    void DisableBoekRegel();
    void toonBoekbaar(bool boekbaar);
    bool IsRegelCompleet() const;
    RegelVeldenStaat regelStaat() const;
    void ToonTotalen();
    void ResetSubAdminVeld();
    void ShowSubAdminMelding(bool verwijderen, int regelNr, const QString& referentie);
    void OpenSubAdministratie(bool relaties, bool vvbLeden, bool eigenLeden);
    // header
    void VulDagboekLijst();
    void sluitDagboekLijst();
    void dagboekLijstKies();
    void ToonDagboekGegevens(int dagboekKode);
    std::optional<common::Weigering> verlaatDagboek();
    bool verlaatBoekstukNr();
    std::optional<common::Weigering> verlaatBoekdatum();
    std::optional<common::Weigering> verlaatPeriode();
    std::optional<common::Weigering> verlaatBedrag();
    std::optional<common::Weigering> verlaatBtwBedrag();
    // entering a field
    void selecteerBinnen(QLineEdit* e, bool tab, bool altijd);
    bool opgeroepenBinnen();
    void nummerBinnen(bool tab);
    void datumBinnen(bool tab);
    void bedragBinnen(bool tab);
    bool accepteerKop();
    void MaakMutatieboekingRegel();
    void LaadBoekstukRegels(const QString& boekstukNr);
    // failure handling of the form's handlers
    void validatieMislukt(const std::exception* fout);
    bool metValidatie(const std::function<void()>& stap);
    void onverwachteFout(const QString& procedure, const std::exception* fout);
    bool gebeurtenisMislukt(QObject* o, QEvent* e, const std::exception* fout);
    // line fields
    bool verlaatBox(int i);
    bool verlaatRekening();
    bool verlaatKostenplaats();
    void usercomboEdited(int i, const QString& tekst);
    void zetComboBreed(int i, bool breed);
    void TekenLijstKader();
    void BoekRegel();
    void rekenmachine(QLineEdit* veld);
    void toonRegelInVelden(int index);
    void resetVoorVolgendBoekstuk();
    void herstelBewaardeSubAdmin();
    KopWaarden kop() const;
    RegelWaarden regelWaarden() const;
    QString regelRekening() const;
    bool controleerSluiten();
    void zetVeldActief(QWidget* w, bool actief);
    void zetVergrendeld(QLineEdit* w, bool vergrendeld);
    int veldIndex(QObject* o, bool* isCombo) const;
    Currency bedragVan(const QLineEdit* veld) const;
    // The line's amount as its field holds it (zero for a text that is no amount).
    Currency regelbedrag() const;
    std::optional<int> gekozenBtwKode() const;
    BtwSplitsing btwSplitsing(Currency bedrag, bool berekenen, Currency btwBedrag, std::optional<int> kode) const;
    void melding(const QString& tekst, int flags);

    Session& s_;
    common::Handelaar handel{s_, this, JournaliseringModule};
    bool BezigMetVullen_ = false; // before the line fields, which keep a hold on it
    std::unique_ptr<RegelVelden> rv_;
    std::array<QLineEdit*, 24> ut_{};
    std::array<QComboBox*, 4> uc_{};
    std::array<QRadioButton*, 2> btwOption_{};
    QPushButton* cmdDagboek_ = nullptr;
    QPushButton* cmdSubAdmin_ = nullptr;
    QPushButton* cmdBoekRegel_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QTableView* lvwJournaal_ = nullptr;
    common::RapportLijstModel* journaal_ = nullptr;
    QTableView* lvwAlgemeen_ = nullptr;
    common::RapportLijstModel* dagboeken_ = nullptr;
    QFrame* pictFakeForm_ = nullptr;
    QLabel* lblGrootboekNaam_ = nullptr;

    // the form state
    int BoekstukNrLengte_ = 0;
    QString LaatsteBoekdatum_;
    QString HuidigBoekstukNr_;
    QString OpgeslagenBoekstukNr_;
    QString DagboekOmschrijving_;
    int HuidigDagboekKode_ = 0;
    bool DagboekGewijzigd_ = false;
    bool KopWijzigen_ = false;
    bool BoekstukOpgeroepen_ = false;
    bool DagboekLijstOpen_ = false;
    QString dagboekLijstTag_;
    bool filterBinnen_ = false;  // the event filter's inner call is running
    bool checkMislukt_ = false; // a line box's check has just failed
    int gebeurtenisDiepte_ = 0; // field events under way (nested ones included)
    common::Veldregels* regels_ = nullptr;
    std::unique_ptr<common::Invoervelden<JournaalVeld>> velden_;
    Currency TeBoeken_;
    Currency NogTeBoeken_;
    int AantalRegels_ = 0;
    QString RekeningOmschrijving_;
    // What the line fields hold: a new line, or a line taken back from the list for change,
    // either as it was stored (its VAT code and direction stay when the account box is left)
    // or with its account typed anew or booked since.
    enum class RegelModus { Nieuw, Opgeroepen, Gewijzigd };
    RegelModus regelModus_ = RegelModus::Nieuw;
    bool RegelWijzigen() const { return regelModus_ != RegelModus::Nieuw; }
    bool RegelGeladen() const { return regelModus_ == RegelModus::Opgeroepen; }
    void regelAangepast()
    {
        if (regelModus_ == RegelModus::Opgeroepen)
            regelModus_ = RegelModus::Gewijzigd;
    }
    bool RegelLaden_ = false;
    int GekozenRegelIndex_ = 0;
    bool RegelInWijziging_ = false;
    bool Enkelzijdig_ = false;
    QString VolgendeRegelReknr_;
    bool IsSubAdminRekening_ = false;
    int SubAdminModus_ = 1;
    // Whether the form takes input: without accounts or journals, or after a failed load, it
    // is blocked; incomplete VAT codes block it and stop it once it is shown.
    enum class Blokkade { Geen, Geblokkeerd, BtwOnvolledig };
    Blokkade blokkade_ = Blokkade::Geen;
    QString btwOntbreekt_; // what the first incomplete VAT code lacks
    int laatsteToets_ = 0;
    bool inValidatie_ = false;
    bool sluitenBevestigd_ = false;
    std::vector<int> eigenRegels_; // the line numbers this screen stored
    // the sub-administration lines of the line taken back for change, until it is booked again
    std::unique_ptr<SubAdminKopie> bewaardeSubAdmin_;
    SubAdminVerwerker* subAdminVerwerker_ = nullptr;
    std::unique_ptr<LedenKoppeling> leden_;
};

// Opens the entry screen modally.
void OpenFrmJournalisering(Session& s, QWidget* parent);

} // namespace tv::entry
