// The maintenance screen of the twenty code lists: choose a table, switch its entries on and
// off, change their texts, save the whole file, print the stored list.
#pragma once

#include "common/Schermklassen.h"
#include "ledger/codelijstBestand.h"

#include <QtWidgets/QDialog>
#include <functional>
#include <optional>

class QListWidgetItem;

namespace tv::ledger {

// Under the entries of a table: only a ticked entry can be chosen in the screens that use it.
inline const QString InGebruikUitleg =
    QStringLiteral("Alleen een aangevinkte omschrijving is in gebruik en kan elders worden gekozen.");

using common::Session;

class frmOnderhoudOmschrijvingen : public QDialog {
    Q_OBJECT
public:
    explicit frmOnderhoudOmschrijvingen(Session& s, QWidget* parent = nullptr);
    ~frmOnderhoudOmschrijvingen() override;

    QTableView* lvwOmschrijvingen() const { return lvwOmschrijvingen_; }
    QLineEdit* ZoekText() const { return ZoekText_; }
    QListWidget* lstOmschrijving() const { return lstOmschrijving_; }
    QPushButton* cmdEdit() const { return cmdEdit_; }
    QPushButton* cmdOpslaan() const { return cmdOpslaan_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }
    QPushButton* cmdPrinten() const { return cmdPrinten_; }
    QPushButton* cmdClose() const { return cmdClose_; }

    // The current table (1..20), its file, and the changed flag.
    int huidigeTabel() const { return huidigeTabel_; }
    const QString& huidigPad() const { return huidigPad_; }
    bool gewijzigd() const { return gewijzigd_; }

    // The edit dialog; tests put a scripted one here. Gets the current text and gives the
    // new text when it was changed.
    std::function<std::optional<QString>(const QString& huidig)> wijzigDialoog;

    // Shows the stored entries of a table (its file name in the year folder).
    void LoadOmschrijvingTabel(const QString& bestand);

    void reject() override;

private:
    void FillTabelList();
    void lvwOmschrijvingen_ItemClick(int tabel);
    void ZoekText_Change();
    void lstOmschrijving_ItemCheck();
    void cmdEdit_Click();
    bool cmdOpslaan_Click();
    void cmdAnnuleren_Click();
    void cmdPrinten_Click();
    void cmdClose_Click();
    void zetGewijzigd(bool g);
    void selecteerTabel(int tabel);

    Session& s_;
    common::RapportLijstModel* tabellen_ = nullptr;
    QTableView* lvwOmschrijvingen_ = nullptr;
    QLineEdit* ZoekText_ = nullptr;
    QListWidget* lstOmschrijving_ = nullptr;
    QPushButton* cmdEdit_ = nullptr;
    QPushButton* cmdOpslaan_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;
    QPushButton* cmdPrinten_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    int huidigeTabel_ = 0;
    QString huidigPad_;
    bool gewijzigd_ = false;
    bool vullen_ = false;
};

// Opens the screen modally (menu "ID_Tabelomschrijvingen").
void ToonOnderhoudOmschrijvingen(Session& s, QWidget* parent = nullptr);

} // namespace tv::ledger
