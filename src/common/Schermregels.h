// The rules every screen follows for its fields and buttons: the leave and enter events of a
// field, buttons that take the focus before they act (so a field's leave check runs first, as
// with a mouse click), a combo that can be locked, colours, and what every maintenance screen
// builds alike (its title, search box, list and button column).
#pragma once

#include "common/Focusreden.h"
#include "common/RapportLijst.h"

#include <QtCore/QObject>
#include <QtCore/Qt>
#include <QtCore/QString>

#include <QtWidgets/QComboBox>
#include <cstdint>
#include <functional>
#include <span>

class QAbstractButton;
class QAbstractItemView;
class QBoxLayout;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;
class QColor;

namespace tv::common {

class Session;

// Calls `binnen(tab)` when the field takes the focus from another control of the window (not
// from a message box, popup or menu; tab: by the Tab key); with `ookBijOpenen` also when the
// focus comes with the window's activation (the window opening, or coming back from a message
// box). A field's leave check and a button that takes the focus before it acts are the form's
// Veldregels.
void BijBinnenkomst(QWidget* veld, std::function<void(bool tab)> binnen, bool ookBijOpenen = false);

// Every key pressed in the field goes first to `f`; true takes it.
void BijToets(QWidget* veld, std::function<bool(QObject* o, QKeyEvent* k)> f);
// Enter in the field (the keypad's too, with or without a modifier) moves the focus on as Tab
// does, so the field's leave check runs as after Tab.
void EnterAlsTab(QWidget* veld);

// A box whose text may be wider than the box (an account number and its name) shows the
// start of its text whenever it is not being typed in: after the focus left it for another
// field, and when its text is set while it has no focus. `focusVeld` is the control that takes
// the focus for the text (an editable combo), when that is not the text box itself.
void ToonBeginVanTekst(QLineEdit* veld, QWidget* focusVeld = nullptr);

// The house style of a name or address field kept while it is typed: after every change the
// field shows `vorm` of its text as the person typed it (each letter in the case its key gave),
// the caret where it was. So a name typed in capitals throughout ("DE VRIES-VAN DAM") is styled
// as one typed in capitals to its last letter, not as the mixed text the style already made of
// its first words. With `ookBijZetten` a text the program puts in takes the style too.
void HoudHuisstijlBijTypen(QLineEdit* veld, std::function<QString(const QString&)> vorm, bool ookBijZetten = false);

// A control that the screen shows and hides as it goes (a hint, a warning picture) keeps its
// room in the layout while hidden: the window does not grow when it shows.
void HoudRuimteVrij(QWidget* w);

// A code list whose choice Backspace (pressed) or Delete (released) takes away: no entry is
// chosen and a red mark of a stored code that the list lacks goes too.
void KeuzeWegMetToets(QComboBox* lijst);

// Calls `f` when a key is released in `w` (auto-repeats left out): a list then takes its
// current item, as a click does.
void BijToetsLos(QWidget* w, std::function<void()> f);
// Calls `f` when a mouse button is released anywhere in `lijst`, its empty space too: the list
// then takes its current item, as a click on an item does.
void BijKlikLos(QAbstractItemView* lijst, std::function<void()> f);

// A list of entries with a tick box each (a code list): a click in the tick's column of an
// entry, on its box or beside, above or below it in the row, ticks or unticks the entry and
// chooses it, and a double click there turns it once; a click on the text only chooses the
// entry.
void VinkkolomKlikt(QListWidget* lijst);

// Enter or Down in the search box `zoek` moves the focus to `lijst` when the search selected an
// entry there; the key's release then reaches the list, which takes the entry as after any key.
void ZoekNaarLijst(QLineEdit* zoek, QTableView* lijst);

// A button of a screen's button column: named, never the default button, added to `kolom`.
QPushButton* NieuweKnop(QWidget* ouder, QBoxLayout* kolom, const char* naam, const QString& tekst);

// The bold title of a maintenance screen with a sunken rule under it, both added to `v`.
QLabel* Titelregel(QWidget* ouder, QBoxLayout* v, const QString& tekst);
// Its parts: the title text in bold at 1.3 times the font, and the sunken rule.
QLabel* Kopregel(QWidget* ouder, const QString& tekst);
QFrame* Scheidingslijn(QWidget* ouder);

// A caption in bold over a group of fields or a list.
QLabel* VetLabel(QWidget* ouder, const QString& tekst);

// A record's state ("afgevoerd") in bold red, right-aligned at the end of a section's rule;
// hidden until there is one.
QLabel* Statuslabel(QWidget* ouder, const char* naam);

// A header bar over a part of a form: a bold caption on a band that shades from dark to light
// blue, as wide as the form lets it be.
QLabel* Kopbalk(QWidget* ouder, const char* naam, const QString& tekst);

// "Snelzoekfunctie" above "Zoek naar:" and the search box "ZoekText", added to `in`.
QLineEdit* Zoekvak(QWidget* ouder, QBoxLayout* in);

// Entering a date field: up to 12 characters typed, and a shown date turned into its digits.
void DatumveldBinnen(QLineEdit* veld);

// A booking date accepted (stored form "yyyymmdd"): its period (PeriodeVanDatum, the session's
// fiscal year) goes into the period field, unless the user typed a period there since the
// program last wrote it (a journal's own period gives way to the date's, a typed one stays) or
// the field cannot be edited.
void StelPeriodeVoor(QLineEdit* periode, const Session& s, const QString& opgeslagenDatum);

// Background colours of fields.
void ZetAchtergrond(QWidget* w, const QColor& kleur);
// The colour of the text of a field or a caption.
void ZetTekstkleur(QWidget* w, const QColor& kleur);
QColor Venster();   // an editable field
QColor Knopvlak();  // display-only or not available
// A field switched off: disabled, on the button-face colour.
void ZetUit(QWidget* w);
// A year-end run's form opened: the year and the number of rows the run goes through in its
// first two fields, and the run enabled; with no rows every field switched off and the run
// disabled.
void ToonJaarwerk(std::span<QLineEdit* const> velden, QPushButton* uitvoeren, const QString& jaar,
                  std::int64_t aantal);

// A combo that swallows input while locked.
class VergrendelCombo : public QComboBox {
public:
    explicit VergrendelCombo(QWidget* parent = nullptr);
    void setLocked(bool v) { locked_ = v; }
    bool locked() const { return locked_; }
    // The item data of the entry with that value, or -1.
    int indexVanWaarde(int waarde) const;

protected:
    bool event(QEvent* e) override;
    void showPopup() override;

private:
    bool locked_ = false;
};

} // namespace tv::common
