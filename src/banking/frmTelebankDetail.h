// frmTelebankDetail: "Specificatie telebankregel", one line of the statement list or of the
// Interpay list in full. The treasurer corrects its account, relation, invoice, booking date
// and description by typing or from the three search lists (accounts, relations of the
// account's kind, open items), and writes the match back into the line before the list is
// posted. Nothing reaches the database here.
//
// The screen is made anew for every opening, on the caller's line (Detailregel): the statement
// session's line or the Interpay list's, which the write-back changes.
#pragma once

#include "banking/TelebankDetail.h"
#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <array>
#include <optional>

namespace tv::tabellen {
struct OpenstaandePostRij;
struct RekeningRij;
struct RelatieRij;
} // namespace tv::tabellen

namespace tv::banking {

class Detailregel;

class frmTelebankDetail : public QDialog {
    Q_OBJECT
public:
    frmTelebankDetail(common::Session& s, Detailregel& regel, QWidget* parent = nullptr);
    ~frmTelebankDetail() override;

    // ---- the controls, by the names of the screen
    std::array<QLineEdit*, DetailVeld::Aantal> Usertext{};
    QPlainTextEdit *txtAdres = nullptr, *txtInformatie = nullptr;
    std::array<QPushButton*, 3> cmdZoek{};
    QLineEdit* ZoekText = nullptr;
    QTableView* lvwRekening = nullptr;
    QFrame* pictGeenFakturen = nullptr;
    QPushButton *cmdChange = nullptr, *cmdClose = nullptr;

    common::RapportLijstModel& zoeklijst() const { return *zoeklijst_; }
    // The kind of list shown: 0 accounts, 1 relations, 2 open items; -1 before any.
    int lijstSoort() const { return lijstSoort_; }

    // ---- the form's state
    bool OmschrijvingGewijzigd = false;
    bool IsSubAdminRekening = false;
    // The search list's row last chosen; -1 before any.
    int RegelIndex = -1;

    // The open items of the relation field's relation listed first (when asked), then the
    // first row of invoice `faktuurnr` selected; no row when none has it.
    void SelecteerFactuur(const QString& faktuurnr, bool eerstVullen);
    // True when the relation has an open item with that invoice number (for a return: one that
    // received money).
    bool HeeftOpenstaandeFactuur(const QString& relnr, const QString& faktuurnr) const;
    // True when the line is money back for that relation.
    bool TerugVoorRelatie(const std::optional<QString>& relnr) const;

    // Escape is "&Annuleren".
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bouw();
    void Form_Load();
    void cmdZoek_Click(int index);
    void VulRekeningLijst();
    void VulRelatieLijst();
    void VulFactuurLijst();
    void ToonRekening(const tabellen::RekeningRij& r);
    void ToonRelatie(const tabellen::RelatieRij& r);
    void ToonFactuur(const tabellen::OpenstaandePostRij& p);
    void lvwRekening_ItemClick();
    void lvwRekening_KeyUp();
    // The row at RegelIndex looked up and shown; false when there was nothing to show.
    bool toonRij();
    void ZoekText_Change();
    void ZoekText_KeyUp();
    void Usertext_GotFocus(int index, bool tab);
    std::optional<common::Weigering> rekeningVerlaten();
    std::optional<common::Weigering> datumVerlaten();
    std::optional<common::Weigering> relatieVerlaten();
    std::optional<common::Weigering> bankVerlaten();
    void cmdChange_Click();
    void cmdClose_Click();

    void toonGeenFakturen(bool aan);
    // The relation, bank, giro, balance, invoice and address fields emptied.
    void wisRelatie();
    void zetVeld(int veld, const QString& tekst);
    QString veld(int veld) const;
    void rood(std::initializer_list<QWidget*> velden);

    common::Session& s_;
    Detailregel& regel_;
    common::Handelaar handel;
    common::Veldregels* regels_ = nullptr;
    common::RapportLijstModel* zoeklijst_ = nullptr;
    bool interpay_ = false;
    // The line is money back for the relation of the relation field (paid to a debtor, received
    // from a creditor): the invoice list offers the items that were paid, for the return to take
    // back of.
    bool terug_ = false;
    int lijstSoort_ = -1;
    // The booking date shows its display form (not the digits being edited).
    bool datumGetoond_ = false;
    bool datumBewerkt_ = false;
    Veldsleutel rekeningSleutel_, relatieSleutel_;
};

// Opens the detail of the line chosen in the statement window or the Interpay screen `parent`
// (or the window that holds it); without a chosen line nothing opens.
void OpenFrmTelebankDetail(common::Session& s, QWidget* parent);

} // namespace tv::banking
