// frmFakturering: the invoicing screen. One sales invoice at a time: the next invoice
// number and today's date, a reference, the debtor found by number, name, town or postcode,
// and the invoice's lines (articles and free-text lines) with price, VAT code, quantity and
// discount, kept as work rows of the invoice's own number and listed with the totals.
// "&Print factuur" prints and books the invoice; "&Sluiten" drops the lines and closes.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "invoicing/Fakturering.h"
#include "invoicing/FaktuurKop.h"

#include <QtWidgets/QDialog>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tv::db { class Claimant; }

namespace tv::invoicing {

// Opens the screen modally (menu entry "ID_Ind.fakturering").
void OpenFrmFakturering(Session& s, QWidget* parent);

class frmFakturering : public QDialog {
    Q_OBJECT
public:
    explicit frmFakturering(Session& s, QWidget* parent = nullptr);
    ~frmFakturering() override;

    QLineEdit* usertext(int i) const { return Usertext.at(i); }

    // ---- the controls, by the names of the screen
    std::map<int, QLineEdit*> Usertext;
    QComboBox* Usercombo0 = nullptr;
    QPlainTextEdit* txtAdres = nullptr;
    QLineEdit* ZoekText = nullptr;
    QTableView* lvwAlgemeen = nullptr;
    common::RapportLijstModel* algemeen = nullptr;
    QTableView* lvwFaktuurregels = nullptr;
    common::RapportLijstModel* faktuurregels = nullptr;
    QCheckBox* chkEigenFaktuur = nullptr;
    QPushButton *cmdOK = nullptr, *cmdExecute = nullptr, *cmdClose = nullptr;
    QLabel* Label3 = nullptr;

    // ---- what the invoicing run reads
    std::int64_t HuidigFaktuurNr = 0;
    std::vector<QString> BTWPercentages; // the rate of the code at each position of the VAT list
    std::optional<FaktuurKopRecord> FaktuurKop;
    bool EigenLayout = false;
    const std::optional<tabellen::RelatieRij>& relatie() const { return relatie_; }
    // 0: the quick-search list holds relations, 1: articles.
    int LijstSoort = 0;
    bool WijzigModus = false;

    // ---- the procedures of the screen
    void WisFaktuurVelden();
    void ToonRelatie(const tabellen::RelatieRij& r);
    void ToonArtikel(const tabellen::ArtikelRij& a);
    void VulRelatieLijst();
    void VulArtikelLijst();
    void ToonFaktuurRegels();
    void BlokkeerInvoer();
    void BewaarFaktuurRegel(const std::optional<tabellen::ArtikelRij>& artikel);

    // After a booked invoice: the screen ready for the next one (number `FAKTNR` + 1).
    void VolgendeFaktuur(std::int64_t faktnr);

protected:
    void reject() override;

private:
    void bouw();
    void laden();
    void veldBinnen(int i, bool tab);
    // The leave checks of the fields: false when the field keeps the focus.
    std::optional<common::Weigering> veldVerlaten(int i);
    std::optional<common::Weigering> relatieVerlaten();
    // After a Tab from the relation field that opened the article field: the focus goes there.
    void naarArtikelNaTab();
    std::optional<common::Weigering> artikelVerlaten();
    std::optional<common::Weigering> datumVerlaten();
    void cmdOK_Click();
    void cmdExecute_Click();
    void cmdClose_Click();
    void lvwAlgemeen_Click();
    void lvwFaktuurregels_Click();
    void chkEigenFaktuur_Click(bool aan);
    void zetVeld(int i, bool aan, bool vergrendeld, bool wit);
    void zetTekst(int i, const QString& t);
    // Shows an amount in field `i` and keeps it there.
    void zetBedrag(int i, Currency bedrag);
    // The price (Usertext 12) as its field holds it.
    Currency prijs() const;
    void kortingRegel();
    void zetPrintKnop(bool aan);
    void toonLijst(const std::vector<tabellen::RelatieRegel>& r);
    void toonLijst(const std::vector<tabellen::ArtikelRegel>& r);
    QString ordernr() const;
    QString eigenaar() const; // the token the screen's work rows carry
    // The number to work under from `voorstel` on, telling which ones another screen holds.
    std::int64_t werknummer(std::int64_t voorstel);

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("Facturering")};
    std::unique_ptr<db::Claimant> claimant_;
    std::optional<tabellen::RelatieRij> relatie_;
    std::vector<tabellen::BTWKoderingRij> codes_;
    bool kortingMogelijk_ = false;
    bool vullen_ = false;    // the screen writes its fields itself (BezigMetVullen)
    bool geblokkeerd_ = false;
    bool prijsBewerkt_ = false; // the price was typed since the line was shown or taken back
    std::int64_t wijzigRowid_ = 0;
    int wijzigBtw_ = -1;
    int laatsteKlik_ = -1;
    common::Veldregels* regels_ = nullptr;
};

} // namespace tv::invoicing
