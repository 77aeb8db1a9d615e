// The colours of the screens, in one set: the fields, the forms' panels, the marked texts
// and the bands of the ledger-sheet lists. A screen takes its colours from here, never from
// a constant of its own.
#pragma once

#include <QtGui/QColor>

namespace tv::common::Kleuren {

inline const QColor Venster{255, 255, 255};   // an editable field
inline const QColor Invoerfocus{214, 214, 229}; // the field being typed in (the register screens)
inline const QColor Knopvlak{240, 240, 240};  // a display-only field, or one not available
inline const QColor Vlak{235, 240, 243};      // the panels of the entry and relation forms
inline const QColor Rood{255, 0, 0};          // a refused value, a debit balance, a changed field
inline const QColor Donkerrood{192, 0, 0};    // a total that does not agree
inline const QColor Blauw{0, 0, 255};         // a computed value beside a typed one
inline const QColor Groen{0, 128, 0};         // the total of the ticked rows of a list
inline const QColor Zwart{0, 0, 0};
inline const QColor Grijs{128, 128, 128};     // a picture that does not act now
inline const QColor Oranje{192, 64, 0};       // a chosen option that asks attention
inline const QColor Oker{220, 120, 0};        // a warning picture beside a field
inline const QColor Lavendel{230, 232, 250};  // the main window and the splash
inline const QColor Ledger1{255, 254, 249};   // the bands of a ledger-sheet list
inline const QColor Ledger2{232, 247, 238};
inline const QColor Lichtgroen{192, 255, 192}; // the figure and input fields of the annual report
inline const QColor Lichtblauw{213, 228, 242}; // the annual report's name of the church

} // namespace tv::common::Kleuren
