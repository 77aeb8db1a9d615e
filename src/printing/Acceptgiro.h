// Acceptgiro forms: three pre-printed giro forms one below the other on a sheet, each
// filled with eleven texts at fixed places measured from the paper's edge, with a
// correction per place of the sheet that the printer calibration stores.
#pragma once

#include "shell/Opstart.h"

#include <QtCore/QString>

namespace tv::common { class Session; }

namespace tv::printing {

using common::Session;

class PrintService;

struct AcceptgiroTeksten {
    QString kenmerk;        // reference
    QString tekstKenmerk;   // reference text
    QString doel;           // purpose
    QString euros;
    QString centen;
    QString rekening;       // account
    QString tweedeRekening; // printed when the account is blank
    QString relatieRegel;
    QString naam;
    QString straat;
    QString postcodePlaats;
};

// The six stored corrections are read into the session by LaadAcceptgiroKalibratie (start-up).
// The offset moved by a correction in millimetres, in twips (56.7 a millimetre), the sum
// rounded half to even; both given separators are read as the decimal point. False in `ok`
// (and the offset unchanged) when the text is no number.
int CalibratieNaarTwips(int offset, const QString& mm, const QString& decimaalTeken, const QString& duizendTeken,
                        bool* ok = nullptr);
// The same with the session's separators of numbers (the locale's, from the start-up).
int CalibratieNaarTwips(const Session& s, int offset, const QString& mm, bool* ok = nullptr);
// The top of a form place (0, 1, 2) of the sheet, less the printer's offset.
int AcceptgiroSlotTop(const PrintService& p, int slot);
// Fills one form at the given top on the current output with the corrections of its place.
void PrintAcceptgiroVelden(PrintService& p, int top, const AcceptgiroTeksten& t, int slot);
// The normal form of a correction field: sign, at most two digits up to 10, the decimal
// separator and two decimals.
QString FormatCorrectie(const Session& s, const QString& text);
// The texts of the calibration's sample form.
AcceptgiroTeksten VoorbeeldAcceptgiro();

} // namespace tv::printing
