// frmRelatiesBetaaloverzicht: "Historisch overzicht betalingen", one relation's payments of one
// year grouped by invoice; the relation is typed as a number, or found by name or postcode
// through the relation search dialog. The list prints and exports as shown.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>

#include <array>
#include <functional>
#include <memory>

namespace tv::tabellen { struct RelatieRij; }

namespace tv::relations {

using common::Session;

class RelatiesBetaaloverzichtRapport;

class frmRelatiesBetaaloverzicht : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatiesBetaaloverzicht(Session& s, QWidget* parent = nullptr);
    ~frmRelatiesBetaaloverzicht() override;

    QLineEdit* userText(int i) const { return UserText_[std::size_t(i)]; }
    QTableView* lvwRecap() const { return lvwRecap_; }
    common::RapportLijstModel* lijst() const { return lijst_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdAnnuleren() const { return annuleren_; }
    QPushButton* cmdExporteren() const { return exporteren_; }
    QPushButton* cmdClose() const { return sluiten_; }
    QToolButton* cmdRelaties() const { return relaties_; }
    int jaar() const { return jaar_; }

    void ShowRelation(const tabellen::RelatieRij& r);
    void CollectPaymentHistory();
    void ClearSelection();
    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

private:
    void Form_Load();
    void DisableSelection();
    std::optional<common::Weigering> Jaar_Validate();
    bool Relatie_Validate();
    void cmdRelaties_Click();
    void cmdPrinten_Click();
    void cmdExporteren_Click();
    // Opens the search dialog on the text with the key's index name; true when a relation was
    // picked and shown.
    bool zoekInDialoog(const QString& tekst, const QString& index);
    void zetRapport();

    Session& s_;
    common::Handelaar handel{s_, this, QStringLiteral("RelatiesBetaaloverzicht")};
    std::array<QLineEdit*, 10> UserText_{};
    common::RapportLijstModel* lijst_ = nullptr;
    QTableView* lvwRecap_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* annuleren_ = nullptr;
    QPushButton* exporteren_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    QToolButton* relaties_ = nullptr;
    int jaar_ = 0;
    QString relnr_; // the relation shown
    std::unique_ptr<RelatiesBetaaloverzichtRapport> rapport_;
};

// Opens the screen modally (menu entry "ID_RelatiesBetaaloverzicht").
void OpenFrmRelatiesBetaaloverzicht(Session& s, QWidget* parent);

} // namespace tv::relations
