// The fields of one entry line, shared by every screen that types ledger lines (journal
// entry, journal correction, the opening balance): the account, cost-centre, description
// and VAT-code boxes, the amount, D/C and VAT-amount fields, the two VAT options, the
// reference field with its button and the book-line button. This class builds them and
// holds what they do on their own: the account list, the search while typing, the widening
// of the account and cost-centre boxes, the keys F3, Escape and F5, leaving the account and
// cost-centre boxes (creating an unknown account, adding a cost centre), the calculator key
// and the VAT split of the amount. The screen keeps its own events and decides what a line
// means for its document; the decisions themselves are in JournaliseringStaat.h.
#pragma once

#include "common/Weigering.h"

#include "common/tabellen/Rekeningen.h"
#include "entry/JournaalRegel.h"
#include "entry/JournaliseringStaat.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tv::common {
class Session;
struct LijstRij;
} // namespace tv::common

namespace tv::entry {

// Where the fields stand in their row (left and width in twips), and whether the line
// has VAT and reference fields at all. The VAT box is wide enough to show a chosen code
// ("21,00% - excl.") whole; the description box gives up that room.
struct RegelIndeling {
    std::array<std::pair<int, int>, 4> combos{{{180, 975}, {1200, 1035}, {2280, 2790}, {6915, 1500}}};
    std::pair<int, int> bedrag{5115, 1335};
    std::pair<int, int> dc{6495, 375};
    std::pair<int, int> btwBedrag{8460, 1035};
    std::pair<int, int> relatie{9540, 1530};
    std::pair<int, int> boekRegel{10200, 1335};
    int boekRegelTop = 1020; // below the row's top
    std::array<int, 2> wijd{{5115, 4095}}; // the account and cost-centre boxes while in use
    bool btwEnRelatie = true;
};

class RegelVelden {
public:
    // `vullen` is the screen's flag that its own filling of fields is under way: the boxes'
    // handlers do nothing while it is set, and this class sets it around its own changes.
    RegelVelden(common::Session& s, QWidget* form, bool& vullen);

    // Places a widget on the form, in twips (left, top, width, height).
    using Plaats = std::function<void(QWidget*, int, int, int, int)>;
    using Indeling = RegelIndeling;
    // Builds the line fields in one row with their headings at `top` (twips) and the fields
    // under them; `filter` receives the events of the boxes, their lists and the fields.
    // Without VAT and reference fields those are made but never shown.
    void bouw(const Plaats& plaats, int top, QObject* filter, const Indeling& indeling = Indeling());

    // The widgets, by the names the screens give them.
    std::array<QComboBox*, 4> uc{};     // Usercombo(0) account .. (3) VAT code
    QLineEdit* relatie = nullptr;       // Usertext(7)
    QLabel* relatieKop = nullptr;       // its heading
    QLineEdit* bedrag = nullptr;        // Usertext(10)
    QLineEdit* dc = nullptr;            // Usertext(11)
    QLineEdit* btwBedrag = nullptr;     // Usertext(12)
    std::array<QRadioButton*, 2> btwOption{};
    QPushButton* cmdSubAdmin = nullptr;
    QPushButton* cmdBoekRegel = nullptr;

    // State the fields keep.
    bool LijstOpen = false;        // the list of the account or cost-centre box is open
    bool RekeningGeldig = false;   // the account box holds an account that passed its check
    bool BTWAutomatisch = true;    // the VAT amount follows the amount and the VAT code
    bool RegelBoekbaar = false;    // the line fields make a bookable line
    int laatsteToets = 0;          // the key pressed last in the screen (Qt::Key)
    tabellen::RekeningVolgorde volgorde = tabellen::RekeningVolgorde::Nummer; // of the account list

    // ---- field states
    // Enabled and white, or disabled and in the button face.
    static void zetVeldActief(QWidget* w, bool actief);
    static void zetKleur(QWidget* w, bool venster);
    void EnableBTWVelden();  // nothing without VAT in the administration
    void DisableBTWVelden();
    // Empties the VAT code, amount and direction and opens or closes them.
    void zetBTWVelden(bool actief);
    // The book-line button's face and tab stop; it stays enabled either way.
    void toonBoekbaar(bool boekbaar);
    // What the line lacks, said (exclamation) and the focus put in the field that holds it.
    void toonTekort(const RegelTekort& t, QWidget* ouder);

    // ---- the boxes
    // The cost-centre and standard-text lists of the year; "" or the message a list that
    // cannot be read gives.
    QString VulCodeCombos();
    // Rebuilds the account list by number or by description; the typed text stays.
    void VulRekeningLijst(bool perNummer);
    // The account number (zero-filled to the account width) of entry `j` of the account box.
    QString rekeningNrVan(int j) const;
    // The account the last account check accepted ("" none yet).
    QString regelRekening() const;
    // The first entry of box `i` that begins with `tekst`, ignoring case; -1 none.
    int eersteTreffer(int i, const QString& tekst) const;
    // Opens the cost-centre and VAT fields as the account of the first entry that begins
    // with the account box's text asks.
    void ActiveerRekeningVelden();
    // The search while typing in box `i` (account, cost centre, description): completes the
    // text with the first entry that begins with it (the account list ignoring case and
    // switched by number or description; the others case-sensitive, the description also
    // from `lijstOmschrijvingen`, the descriptions of the document's listed lines). False
    // when nothing was sought (a deleting key or an empty text).
    bool zoekBijTypen(int i, const QString& tekst, int laatsteToets, const std::vector<QString>& lijstOmschrijvingen);
    // The account and cost-centre boxes are wide while their list is in use or typed in.
    void zetBreed(int i, bool breed);

    // Leaving the account box, up to the account it names: a text that begins an entry
    // chooses it; a number of the full width that is not in the chart is offered for a new
    // account (through the chart-of-accounts form); other text is refused with its message.
    struct RekeningKeuze {
        enum class Soort {
            Leeg,      // nothing typed
            Geweigerd, // refused or not made: the box is emptied
            Verdwenen, // listed, but gone from the chart meanwhile: the box is emptied
            Gekozen,
        };
        Soort soort = Soort::Leeg;
        std::optional<tabellen::RekeningRij> rekening; // Gekozen: as the chart holds it now
        bool aangemaakt = false;                     // Gekozen: just made through the chart form
    };
    RekeningKeuze KiesRekening(QWidget* dialoogOuder);
    // Puts a taken-over account in the fields: the box's text and tag, the D/C, the
    // cost-centre box and the VAT fields as `o` says.
    void PasRekeningToe(const tabellen::RekeningRij& rek, const RekeningOvername& o);
    // Leaving the cost-centre box: a text that begins an entry chooses it; another text is
    // offered for adding to the list (Nee the default). False: the box is emptied and keeps
    // the focus.
    bool verlaatKostenplaats(QWidget* dialoogOuder);
    // Leaving the account box as the correction and opening-balance screens do: the account
    // it names taken over into the D/C, cost-centre and VAT fields (`btwOptie`: the line has
    // VAT); an account just made gives its own side whatever the D/C held, and sends the focus
    // to the description. False when the box is refused.
    bool neemRekeningOver(QWidget* dialoogOuder, bool btwOptie);

    // ---- the screen's wiring of the account, cost-centre and description boxes
    // Typing searches (`lijstOmschrijvingen` gives the descriptions of the document's listed
    // lines, for the description box), followed by `herzie` (the line judged again). Nothing
    // is searched while the screen fills its fields.
    void verbindTypen(QObject* ctx, std::function<std::vector<QString>()> lijstOmschrijvingen,
                      std::function<void()> herzie);
    // The leave check of box `i` (0 the account, 1 the cost centre) of the correction and
    // opening-balance screens, which asks whether to add an account or a cost centre not in the
    // lists: the list closed and the box narrowed, the account box running `verlaatRekening`,
    // the cost-centre box its own check, then `herzie`. False: the box is refused and keeps the
    // focus (the screen's Veldregels puts it back).
    std::function<bool()> boxVraag(int i, std::function<bool()> verlaatRekening, std::function<void()> herzie);
    // The same of the description box: the list closed, then `herzie`; it refuses nothing.
    std::function<std::optional<common::Weigering>()> omschrijvingCheck(std::function<void()> herzie);
    // Leaving the VAT amount: emptied, it follows the computation again; typed, it is shown as
    // an amount.
    void verlaatBtwBedrag();
    // The first steps of a line screen's event filter: an event of a box's drop-down list is
    // handled here; a key press is noted as the last key, and Enter in the document's list
    // `lijst` runs `kies`. Returns the key press to look at further, or nullptr when the
    // filter is done, `genomen` then saying whether the event was taken.
    QKeyEvent* filterVooraf(QObject* o, QEvent* e, const QObject* lijst, const std::function<void()>& kies, bool& genomen);

    // ---- the line as a whole
    // Ready for a new line: the account box empty and open, the cost centre empty and closed,
    // the description, amount and D/C empty and open.
    void leegRegel();
    // A stored line in the fields: the account box shows `rekeningTekst` with the line's
    // account as its tag (`geldig`: the account passed its check), then the cost centre
    // (opened when the line has one), description, amount and D/C.
    void toonRegel(const JournaalRegel& r, const QString& rekeningTekst, bool geldig);

    // ---- keys
    // The open list of box `b` (`o` its view): widens while shown, Escape narrows, F3 closes.
    // True when the event is taken.
    bool lijstGebeurtenis(int b, QEvent* e);
    // The keys of the account, cost-centre and description boxes: F3 opens the list, Escape
    // closes it, F5 shows the account's details, typing widens. True when the key is taken.
    bool comboToets(int i, QKeyEvent* k, QWidget* dialoogOuder);
    // F5: the mutations of the account the account box begins with, in the account details.
    void ToonRekeningDetails(QWidget* dialoogOuder);
    // F3 in an amount field: the amount on the clipboard and the desktop calculator started;
    // the refusal to show when no calculator could be started (none installed).
    static std::optional<common::Weigering> Rekenmachine(QLineEdit* veld);

    // ---- values
    // The amount of an amount field as the line books it: in cents as it shows, zero for a
    // text that is no amount.
    Currency bedragVan(const QLineEdit* veld) const;
    std::optional<int> gekozenBtwKode() const;
    // The split of an amount (as a field holds it) with VAT code `kode`.
    BtwSplitsing btwSplitsing(Currency bedrag, bool berekenen, Currency btwBedrag, std::optional<int> kode) const;
    // The split of the line as the fields hold it.
    BtwSplitsing regelSplitsing() const;
    // The fields for the completeness check (without a sub-administration total).
    RegelVeldenStaat regelStaat() const;
    // The fields as a line to store.
    RegelWaarden regelWaarden() const;
    // The line as the fields hold it, as a row of a screen's line list on RapportLijstModel,
    // `bedragExcl` its amount excluding VAT. The VAT amount stands only under a VAT code that
    // has one.
    common::LijstRij lijstRij(const QString& bedragExcl) const;
    // The headings of the screens' line lists, each naming what its column holds: account,
    // description, amount, side, VAT code, VAT amount, relation (the opening balance shows
    // the first four).
    static QStringList lijstKoppen();

private:
    Indeling indeling_;
    common::Session& s_;
    QWidget* form_;
    bool& vullen_;
};

} // namespace tv::entry
