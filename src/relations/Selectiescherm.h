// What the payment advice frmBetaaladvies and its twin for debtors frmRelatiesIncasso share:
// the payment-method list, the list of selected open items with a check box per row, the two
// totals under it with the three check buttons, the run of a selection behind the busy flag,
// the recount, the lock after an export, and the export through the ClieOp03 wizard. Each
// form builds its own selection block and decides what a recount enables.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "relations/Betaaladvies.h"
#include "relations/wizIncassoAanmaken.h"

#include <QtCore/QHash>
#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <optional>

class QBoxLayout;
class QGridLayout;

namespace tv::printing { class Report; }

namespace tv::relations {

class Selectiescherm : public QDialog, public ClieopAanroeper {
    Q_OBJECT
public:
    // ---- the caller of the ClieOp03 wizard
    std::vector<Selectiepost> aangevinktePosten() const override;
    QString selectieTotaalTekst() const override;
    // Disables the selection, the print, the export and the check buttons for as long as the
    // form is open; the list and the payment methods stay usable.
    void LockClieop() override;

    // The recount: "In selectie:" from the checked rows, then (unless locked) what the form
    // enables for that total.
    void UpdateSelectieTotaal();
    void DisableSelectie();

    // The print dialog's call back: the form's report in the chosen layout.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    bool Bezig() const { return bezig_; }
    bool Vergrendeld() const { return vergrendeld_; }
    const std::vector<Selectiepost>& posten() const { return posten_; }

    // The controls, by the names of the screen.
    QComboBox* Usercombo0 = nullptr;
    std::array<QLineEdit*, 3> Usertext{};
    QListWidget* lstBetaalwijzen = nullptr;
    QTableView* lijstView = nullptr; // lvwBetalingen or lvwIncasso
    common::RapportLijstModel* lijst = nullptr;
    QLineEdit *Usertext4 = nullptr, *Usertext5 = nullptr;
    QPushButton *cmdAll = nullptr, *cmdInvert = nullptr, *cmdNone = nullptr;
    QPushButton *cmdExecute = nullptr, *cmdPrinten = nullptr, *cmdExport = nullptr, *cmdCancel = nullptr;

protected:
    // `module` names the form in the message of an unexpected failure.
    Selectiescherm(Session& s, ClieopSoort soort, const char* lijstNaam, const QString& module, QWidget* parent);

    // What a recount with that selection total enables; nothing while locked.
    virtual std::optional<KnoppenNaTelling> knoppenNaTelling(Currency totaal) const = 0;
    // The controls a lock disables beside the common ones.
    virtual void vergrendelOok() {}
    // The report "Af&drukken" offers.
    virtual printing::Report& afdrukRapport() = 0;

    // The parts of the window, for the forms' own layouts.
    // The window's layout `hoofd` with the title line, and under it the row `boven` that
    // begins with the selection block: its heading, and the grid `velden` the form fills with
    // "Sorteervolgorde:" in its first cell (the three boxes 1500 twips wide at least).
    struct Bovenrij {
        QBoxLayout* hoofd;
        QBoxLayout* boven;
        QGridLayout* velden;
    };
    Bovenrij bouwBoven(const QString& titel);
    void bouwLijst(QBoxLayout* in);
    void bouwOnderbalk(QBoxLayout* in, const QString& totaalOpschrift);
    // The column of the four buttons; print and export are handled here, the run by the form.
    QBoxLayout* bouwKnoppen();

    // Fills the payment methods from "betkd.dat" (only the direct-debit ones with
    // `alleenIncasso`): enabled on the list's own colour, or grey and disabled when empty.
    void FillBetaalwijzen(bool alleenIncasso);
    std::vector<int> gekozenBetaalwijzen() const;

    // A run: the list and both totals emptied, then `lees` as a run of the form (busy, the
    // window not closing, "&Uitvoeren" disabled); the items read are listed also when the
    // reading fails (the failure then goes to the form's failure message), the grand total
    // shown when it is not 0, "Af&drukken" enabled and the export disabled (the list is new).
    void leegLijst();
    void voerSelectieUit(const std::function<void(Selectie&, const SelectieVoortgang&)>& lees);

    // Leaving date box `e`: a date that does not check is refused with "Onjuiste datum
    // ingegeven!" and the box emptied; else `datum` receives the date as CheckDatum gives it.
    std::optional<common::Weigering> keurDatum(const QLineEdit* e, QString& datum) const;

    // The export button: the wizard in the caller mode, "" in DialoogContext afterwards.
    void openWizard(const QString& modus);

    Session& s_;
    common::Handelaar handel;
    // The leave checks of the fields and the buttons that take the focus first; no check
    // while the form is busy or loading.
    common::Veldregels* regels_ = nullptr;
    ClieopSoort soort_;
    bool bezig_ = false;
    bool laden_ = false;
    bool vergrendeld_ = false;
    Currency selectieTotaal_;
    std::int64_t gelezen_ = 0; // the rows listed since the form was opened

private:
    void toon(Selectie&& sel);

    std::vector<Selectiepost> posten_;
    QHash<std::int64_t, std::size_t> plaats_; // an item's place in posten_ by its row
};

} // namespace tv::relations
