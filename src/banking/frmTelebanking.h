// frmTelebanking: "Journaliseren van ingelezen telebankmutaties", one bank statement file
// turned into the bookings of one financial journal. The treasurer chooses the journal, reads
// the statement file of the configured bank, sees the lines with the begin balance, the
// mutations and the new balance, sorts the list, deletes lines, has every line matched to a
// relation, an open invoice or the suspense account, opens a line's detail, prints and posts.
//
// The window only gathers and shows: the statement session (Afschriftsessie) reads, matches,
// removes and posts the lines; the list shows the session's lines (each row keeps its line's
// id), and the session follows the order the list shows. A displayed position is a model row.
#pragma once

#include "banking/Afschriftsessie.h"
#include "banking/Telebankbestand.h"
#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"

#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <memory>

namespace tv::banking {

struct Telebankboeking;
class Detailregel;
class TelebankRapport;

class frmTelebanking : public QDialog {
    Q_OBJECT
public:
    explicit frmTelebanking(common::Session& s, QWidget* parent = nullptr);
    ~frmTelebanking() override;

    // ---- the window's state
    BankFormaat bankFormaat() const { return BankFormaat_; }
    const QString& bankNaam() const { return BankNaam_; }
    int positiesBoeknr() const { return PositiesBoeknr_; }
    bool bezigVlag() const { return BezigVlag_; }
    bool ladenVlag() const { return LadenVlag_; }
    Currency beginSaldo() const { return BeginSaldo_; }
    Currency somC() const { return SomC_; }
    Currency somD() const { return SomD_; }
    // SomC - SomD: the posting books the bank account's counter line from it.
    Currency mutatieBedrag() const { return MutatieBedrag_; }
    Currency nieuwSaldo() const { return NieuwSaldo_; }
    // The chosen journal's DagboekKode (the journal list's item data), or -1.
    int dagboekKode() const;
    // True once the lines are matched ("&Koppelen" disabled).
    bool gekoppeld() const;

    // The statement session the list shows.
    Afschriftsessie& sessie() { return sessie_; }
    // The statement list.
    common::RapportLijstModel& lijst() const { return *lijst_; }
    // The chosen line for the line detail: a change written into it changes the session's line
    // and its row; null when no line is chosen.
    std::unique_ptr<Detailregel> detailregel();
    // The statement report of the last print, with its totals; null before the first.
    TelebankRapport* rapport() const { return rapport_.get(); }

    // ---- the window's procedures
    // The totals, the balance panel and "Aantal mutaties:" recounted from the list.
    void HerberekenTotalen();
    // The statement discarded: the list emptied, the buttons that need it disabled, the file
    // name, the booking date, the document number, the balances, the totals and both Rabobank
    // dates emptied. The journal fields and BeginSaldo stay.
    void WisTelebankScherm();
    // The chosen journal's fields shown; false (nothing changed) when there is none.
    bool VulDagboekVelden();
    // The list shown anew from the session's lines.
    void toonRegels();

    // ---- the controls, by the names of the screen
    QComboBox* Usercombo0 = nullptr;
    std::array<QLineEdit*, 15> Usertext{};
    QLabel *DClbl1 = nullptr, *DClbl2 = nullptr, *DClbl3 = nullptr;
    QFrame* pictSaldo = nullptr;
    QLabel *lblBeginDatum = nullptr, *lblEindDatum = nullptr;
    // "Volgens het afschrift: beginsaldo …, eindsaldo …" of an MT940 or CAMT.053 file.
    QLabel* lblAfschriftsaldo = nullptr;
    // Why no statement can be read for the chosen journal (it has no bank account).
    QLabel* lblInlezen = nullptr;
    QTableView* lvwTelebank = nullptr;
    QPushButton *cmdInlezen = nullptr, *cmdKoppel = nullptr, *cmdDetails = nullptr, *cmdDelete = nullptr;
    QPushButton *cmdPrint = nullptr, *cmdExecute = nullptr, *cmdClose = nullptr;
    QMenu* mnuDetails = nullptr;
    QAction* mnuDetail = nullptr;
    QFrame* pictFakeForm = nullptr;
    QProgressBar* ProgressBar = nullptr;

    // The list's popup menu shows through this, so that tests can look at it without a popup.
    std::function<void(QMenu&, const QPoint&)> toonMenu;

    // Escape and the close box do nothing while the window is busy.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bouw();
    void Form_Load();
    void BlokkeerVelden();
    void Usercombo_Click();
    void veldBinnen(int i, bool tab);
    std::optional<common::Weigering> datumVerlaten(int i);
    void cmdInlezen_Click();
    void cmdKoppel_Click();
    void cmdDetails_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdExecute_Click();
    // A refusal or failure of the posting shown, the focus on the field it names.
    void toonWeigering(const Telebankboeking& w);
    void cmdClose_Click();
    // A click on a column head sorts the list by the shared list rule (NieuweLijst).
    void lvwTelebank_ItemClick();
    void lvwTelebank_MouseUp(const QPoint& waar);
    void lvwTelebank_DblClick();
    void lvwTelebank_KeyDown(int toets);
    void mnuDetail_Click();

    // The line detail of the current line, through the opener table.
    void openDetail();
    // One row of the list shown anew from its line.
    void toonRegel(int rij);
    // Every row shown anew from its line, in steps of a few hundred rows; `tussendoor` runs
    // after each.
    void schrijfRegelsOpnieuw(const std::function<void()>& tussendoor);
    // The session's lines put in the order the list shows.
    void volgLijst();
    // The outcome of a read shown.
    void toonLeesuitkomst(const Leesuitkomst& u);
    void weigerRekening(const QString& melding);
    // False when the person keeps the window open: a matched statement is not posted yet.
    bool magSluiten();
    void toonPaneel(bool aan);
    // The current row when it is selected, else -1.
    int gekozenRij() const;
    void regelknoppen(bool aan);
    // The current row selected again and scrolled into view, when there is one.
    void kiesHuidigeRij();
    void verwijderHuidigeRij();
    void schrijfDatum(QLineEdit* e, const QString& opgeslagen);

    common::Session& s_;
    common::Handelaar handel;
    common::Veldregels* regels_ = nullptr;
    common::RapportLijstModel* lijst_ = nullptr;
    std::unique_ptr<TelebankRapport> rapport_;
    Afschriftsessie sessie_;

    BankFormaat BankFormaat_ = BankFormaat::Geen;
    QString BankNaam_;
    int PositiesBoeknr_ = 0;
    bool BezigVlag_ = false;
    bool LadenVlag_ = false;
    // A statement was posted since the journal's fields were last filled.
    bool Geboekt_ = false;
    // The person answered the close question with Yes.
    bool SluitenBevestigd_ = false;
    // The chosen journal keeps balance control: the statement's opening balance is checked.
    bool SaldoControle_ = false;
    // The chosen journal's bank account as the journal stores it; "" when it has none.
    QString Rekening_;
    Currency BeginSaldo_, SomC_, SomD_, MutatieBedrag_, NieuwSaldo_;
};

// Opens the window modally (menu entry "ID_Telebank", after its check).
void OpenFrmTelebanking(common::Session& s, QWidget* parent);

} // namespace tv::banking
