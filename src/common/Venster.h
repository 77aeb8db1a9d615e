// Screen helpers every form uses: the busy pointer, the marking of an edited field, the
// width of a combo's list, the separator under a form's top edge, the ledger-sheet bands of
// lists, a window in the shape of its picture, and the help window and the web and e-mail openers.
#pragma once

#include "common/Kleuren.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QRgb>
#include <functional>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QImage;
class QLineEdit;
class QLocale;
class QRegion;
class QUrl;
class QWidget;

namespace tv::common {

class Session;

// The pointer of the whole application; the last call wins (no counting).
void SetBusyPointer();
void SetDefaultPointer();
void SetArrowBusyPointer();

// Freezes the drawing of the window while a list is filled; nullptr releases the window
// frozen last.
void LockWindow(QWidget* venster);

// Colours the control's text red and, unless `annulerenLaten`, enables the form's button
// "cmdAnnuleren".
void MarkFieldChanged(QWidget* form, QWidget* control, bool annulerenLaten = false);

// The selection of a text box that gets the focus: all of its text when the Tab key brought
// the focus there or it is the form's first focus, else none; set after the click that gave
// the focus has placed the cursor. The first focus (`eersteFocus`, the form's flag) is used up
// by any focus, or with `tabBewaartEersteFocus` only by one that did not come by Tab.
// Returns whether all is selected.
bool SelecteerBijBinnenkomst(QLineEdit* box, Qt::FocusReason reden, bool& eersteFocus,
                             bool tabBewaartEersteFocus = false);

// The regional settings the start-up reads, by their item numbers.
enum LocaleItem : int {
    LOCALE_SDECIMAL = 0x0E,
    LOCALE_STHOUSAND = 0x0F,
    LOCALE_SCURRENCY = 0x14,
    LOCALE_SMONDECIMALSEP = 0x16,
    LOCALE_SMONTHOUSANDSEP = 0x17,
    LOCALE_SDATE = 0x1D,
    LOCALE_SSHORTDATE = 0x1F,
};
// The value of a regional setting of the locale; "" for an item it does not know.
QString GetLocaleString(const QLocale& locale, int item);

// The average width in pixels of a letter of the widget's font.
int GetAverageCharWidth(const QWidget* widget);
// Widens the drop-down list of the combo to its longest entry as the list draws it, with room
// for the list's scroll bar when the list scrolls (never narrower than the combo, never wider
// than its screen; an empty list is left alone).
void SetComboDropWidth(QComboBox* combo);

// The etched separator under the top edge of the form (two lines named "LineUp" and
// "LineDown" that follow the form's width).
void SetFormLines(QWidget* form);
// The two band colours of the ledger-sheet lists.
inline const QColor LedgerKleur1 = Kleuren::Ledger1;
inline const QColor LedgerKleur2 = Kleuren::Ledger2;
// Alternating row colours of a list in report view; a list in icon or list mode has none.
void SetLedgerBackground(QAbstractItemView* lijst, const QColor& eerste = LedgerKleur1,
                         const QColor& tweede = LedgerKleur2);

// The region of a picture without its pixels of the transparent colour, and a window
// given that shape.
QRegion BitmapRegio(const QImage& plaatje, QRgb transparant);
void ZetVensterVorm(QWidget* venster, const QImage& plaatje, QRgb transparant);

// How web addresses and e-mail addresses are handed to the desktop; tests replace it.
// Returns the previous opener.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener setUrlOpener(UrlOpener opener);

// Opens the help window at the session's help file (the contents page); says so when there
// is none.
inline const QString GeenHelpbestandMelding = QStringLiteral("Er is geen helpbestand aanwezig.");
void ShowHelp(Session& s, QWidget* eigenaar = nullptr);
// A "mailto:" address for an e-mail address that passes the check and holds nothing that
// could add headers or recipients; nothing otherwise.
std::optional<QUrl> MailtoUrl(const QString& adres);
// Opens a web address (http or https) or "mailto:" followed by an address. False, without
// opening anything, for any other target.
bool OpenDocument(QWidget* eigenaar, const QString& doel);

} // namespace tv::common
