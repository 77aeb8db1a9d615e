// wizIncassoAanmaken: "Aanmaken van een SEPA-bestand" (or "... ClieOp03 bestand"). Opened from
// the payment advice (caller mode "betalen" in DialoogContext) it makes a payment batch of the
// ticked creditor items, from the direct-debit selection ("incasso") a collection batch of the
// ticked debtor items; from the main menu (no caller mode) it only shows the stored name and
// account. It takes the batch settings and a target folder, writes the SEPA file (the default)
// or "CLIEOP03.CPY" there, marks the exported items and locks the caller's selection. Its
// title, prompts and messages are those of the kind of file it makes.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "relations/ClieOp03.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <vector>

namespace tv::relations {

using common::Session;

struct Selectiepost;

// What the wizard asks of the form that opened it: its ticked items in the list's order, its
// "In selectie:" text, and the lock after a successful export.
class ClieopAanroeper {
public:
    virtual ~ClieopAanroeper() = default;
    virtual std::vector<Selectiepost> aangevinktePosten() const = 0;
    virtual QString selectieTotaalTekst() const = 0;
    virtual void LockClieop() = 0;
};

inline const QString ModusBetalen = QStringLiteral("betalen");
inline const QString ModusIncasso = QStringLiteral("incasso");

// What the wizard opened from the menu says in place of its empty list: where the items of a
// file are chosen.
inline const QString ZonderPostenTekst = QStringLiteral(
    "Hier zijn geen posten gekozen, dus er kan geen bestand worden aangemaakt. Een betaal- of incassobestand maakt u "
    "vanuit Relatiegegevens › Betaal-overzicht crediteuren of Relatiegegevens › Incasso-overzicht "
    "debiteuren: vink daar de posten aan en klik op de knop om te exporteren.");

// The checks of "&Uitvoeren" on the fields, in their order; nothing when the export may go on.
// A SEPA file has no bank choice and no NAW-code, and its messages name its own fields.
struct ClieopInvoer {
    int bank = -1;         // the bank choice, -1 for none
    bool zuiver = false, onzuiver = false;
    QString verwerkingsdatum, naam, rekening;
    bool sepa = false, incasso = false;
};
std::optional<common::Weigering> ControleerClieopInvoer(const ClieopInvoer& v);

class wizIncassoAanmaken : public QDialog {
    Q_OBJECT
public:
    // `aanroeper` is null when the main menu opens the wizard.
    wizIncassoAanmaken(Session& s, ClieopAanroeper* aanroeper, QWidget* parent = nullptr);
    ~wizIncassoAanmaken() override;

    // Adds the folder to the location list unless an entry is that same path, and returns
    // the position of that entry or of the new first one.
    int ToevoegenAanLijst(const QString& map);
    // Asks whether to give up an export in progress (nothing calls it); true after Yes.
    bool Aborted();

    // The controls, by the names of the screen.
    QLabel *Label4 = nullptr, *lblBestand = nullptr, *Label6 = nullptr, *Label1 = nullptr, *Label12 = nullptr;
    // Opened from the menu, without items: where a file is made instead.
    QLabel* lblZonderPosten = nullptr;
    QLabel *Label9 = nullptr, *Label2 = nullptr; // "Bank/Postbank:" and "NAW-code:", ClieOp03's own
    QPushButton *cmdExecute = nullptr, *cmdCancel = nullptr, *cmdBrowse = nullptr;
    std::array<QComboBox*, 2> Usercombo{};
    std::array<QLineEdit*, 5> Usertext{};
    QLineEdit* Datumtext0 = nullptr;
    // The kind of file: "SEPA-bestand (pain.001 / pain.008)" (entry 0, the default) or "ClieOp03".
    QComboBox* cboBestandssoort = nullptr;
    bool sepa() const;
    std::array<QRadioButton*, 2> Incasso{};
    // In a SEPA file's place of the bank choice and the NAW-code: the own BIC and, for a
    // collection, the creditor identifier of the settings that the file carries (shown only).
    QLabel *LabelBic = nullptr, *LabelIncassantId = nullptr;
    QLineEdit *txtBic = nullptr, *txtIncassantId = nullptr;
    QTableView* lvwClieop = nullptr;
    common::RapportLijstModel* lijst = nullptr;

    const QString& modus() const { return modus_; }

private:
    void bouw();
    void Form_Load();
    void datumBinnen(bool tab);
    std::optional<common::Weigering> datumVerlaten();
    void cmdBrowse_Click();
    void cmdExecute_Click();
    // The export run: whether the file was written, and the messages to show.
    ClieopUitslag CreateClieop();
    // The SEPA export run; nothing when the user stopped it at the question about what the
    // file cannot carry.
    std::optional<ClieopUitslag> CreateSepa();
    void soortGewijzigd();
    // Whether this run makes a SEPA file: a batch (not the bare wizard of the menu) of that kind.
    bool maaktSepa() const;
    ClieopInstellingen instellingen() const;

    Session& s_;
    common::Handelaar handel;
    common::Veldregels* regels_ = nullptr;
    ClieopAanroeper* aanroeper_;
    QString modus_;
    std::vector<Selectiepost> posten_;
    QString startMap_;
    bool bezig_ = false;
    bool datumOmzetten_ = false;
    int datumMaxLengte_ = 0;
};

// Opens the wizard modally from the main menu (no caller).
void OpenWizIncassoAanmaken(Session& s, QWidget* parent);

} // namespace tv::relations
