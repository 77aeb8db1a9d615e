// What the sub-administration dialogs of journal entry share: the search row ("Zoek naar:",
// "Zoeksleutel:" and the picture that searches), the result list, the locked fields, the
// amounts of the entry line, the keys (Enter searches, Esc is
// "&Terug..."), the one failure message, and "&Terug..." with its question about the rest.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "platform/db/Currency.h"

#include <QtGui/QFont>
#include <QtWidgets/QDialog>
#include <array>
#include <functional>
#include <vector>

namespace tv::common { class Run; struct LijstKolom; struct LijstRij; }

namespace tv::entry {

using common::Session;
class SubAdminRegelBron;

// The entry line the dialogs book: `parent` when it is the journal-entry screen; otherwise
// the message that a dialog opens only from there, and nullptr.
SubAdminRegelBron* SubAdminRegelVan(Session& s, QWidget* parent);

class SubAdminZoekDialoog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* usertext(int i) const { return ut_[std::size_t(i)]; }
    QComboBox* usercombo(int = 0) const { return UserCombo0_; }
    QToolButton* pictLogo() const { return pictLogo_; }
    QTableView* lvwSelectie() const { return lvwSelectie_; }
    common::RapportLijstModel* selectie() const { return selectie_; }
    QLabel* pictTeBoeken() const { return pictTeBoeken_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdAnnuleren() const { return cmdAnnuleren_; }
    Currency teBoeken() const { return teBoeken_; }

    virtual void pictLogo_Click() = 0;
    // A click on (or a key in) the result list: the chosen row shown, unless busy.
    void lvwSelectie_ItemClick();
    // "&Terug...": with a rest it asks whether to hand it back (into FormOpdracht); then
    // DialoogContext becomes "cancel" and the dialog closes. Nothing is written.
    virtual void cmdAnnuleren_Click();
    void reject() override; // Esc is "&Terug..."

protected:
    SubAdminZoekDialoog(Session& s, SubAdminRegelBron& regel, const char* naam, const QString& titel, QWidget* parent);

    QLabel* label(const QString& tekst, int x, int y, int breedte = 1300);
    QLabel* blok(const char* naam, const QString& tekst, int x, int y);
    QLineEdit* veld(int i, int x, int y, int breedte);
    // The search row with its key items, and the result list with its columns (its first
    // head click sorts descending).
    void zoekblok(const QStringList& sleutels, std::vector<common::LijstKolom> kolommen, int lijstHoogte);
    QPushButton* knop(const char* naam, const QString& tekst, int x, int y, int breedte);
    // Locks the fields on the button face.
    void vergrendel(std::initializer_list<int> velden);
    // The panel of the row shown: the name (captioned `naamLabel`), address and town in fields
    // 10 to 12 from `y` down, a row each 330 twips, captions at x 120 and fields at 1400.
    void adresPaneel(const QString& naamLabel, int y);
    // The amounts of the entry line: `mutatieLabel` with field 13 (the line's amount) at `y`
    // and "Te boeken:" with field 14 (what is left to book) and its icon a row below it,
    // captions at x 5700 and fields at `veldX`; both fields locked, aligned to the right, and
    // what is left to book in the highlight colour.
    void bedragPaneel(const QString& mutatieLabel, int veldX, int y);
    // Connects the search picture, the list clicks and the buttons "&Boeking OK!" and
    // "&Terug..." (which first take the focus, and do nothing after a refused leave check)
    // and makes the dialog's Veldregels, with "&Terug..." as its close button.
    void verbind(std::function<void()> boeken);
    // The leave checks of the dialog's fields (made by verbind).
    common::Veldregels& regels() { return *regels_; }
    // Shows the row of the result list with tag `tag` in the dialog's fields.
    virtual void toonRij(const QString& tag) = 0;
    // The opening: the search text from DialoogContext, the entry line's amount in field 13,
    // `zetTeBoeken` (what is left to book into teBoeken_ and field 14; the icon beside it
    // when nothing is), no booking yet; with a search text the search runs (`zoek`) and its
    // first row is shown; then `daarna` (the tab order).
    void laadRegel(const std::function<void()>& zetTeBoeken, const std::function<void()>& zoek,
                   const std::function<void()>& daarna);
    // The search from the dialog as one run: busy meanwhile, `zoek` fills the result list, its
    // first row is chosen and shown, then `daarna` (the tab order for what was found). Of the
    // person's input only Escape reaches the dialog while it runs.
    void zoekEnToon(const std::function<void()>& zoek, const std::function<void()>& daarna);
    // Inside `zoek`: the window painting, at most every 50 ms; true when the pending events ran
    // (an Escape among them).
    bool zoekPomp();
    // The first row of the result list chosen and shown, when there is one.
    void toonEersteRij();

    // The search text of a search: DialoogContext (emptied) when it holds one, else the field.
    QString neemZoektekst();
    // Fills the result list, or says that nothing was found.
    void toonGevonden(std::vector<common::LijstRij> rijen);
    // The tag of the list's selected row, or "" when no row is selected.
    QString gekozenTag() const;

    // Esc while a search or a selection runs (swallowed).
    virtual void escTijdensBezig() {}
    // A key of a field that the dialog handles itself (true: swallowed).
    virtual bool eigenToets(QObject*, QKeyEvent*) { return false; }
    bool eventFilter(QObject* o, QEvent* e) override;

    Session& s_;
    // A failure of a handler: the message that names no module.
    common::Handelaar handel{common::MeldOnbekendeFoutZonderModule(s_, this)};
    SubAdminRegelBron& regel_;
    std::array<QLineEdit*, 26> ut_{};
    QComboBox* UserCombo0_ = nullptr;
    QToolButton* pictLogo_ = nullptr;
    QTableView* lvwSelectie_ = nullptr;
    common::RapportLijstModel* selectie_ = nullptr;
    QLabel* pictTeBoeken_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnuleren_ = nullptr;
    common::Veldregels* regels_ = nullptr;
    common::Run* zoekRun_ = nullptr;
    QFont vet_;

    Currency mutatie_;
    Currency teBoeken_;
    bool bezig_ = false;
    bool eersteFocus_ = true;
    bool sluiten_ = false;
};

} // namespace tv::entry
