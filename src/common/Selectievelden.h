// What the selection screens share beside their form (common/TwipsFormulier.h): the rules of
// a range of two boxes (leaving the from-box fills an empty to-box; a to-value below the
// from-value is refused and empties both), the selection fields opened and closed, and the
// progress panel.
#pragma once

#include "common/Weigering.h"

#include <QtCore/QString>
#include <optional>

class QFrame;
class QLineEdit;
class QProgressBar;
class QWidget;

namespace tv::common {

class Veldregels;

// The range rules on the two boxes: entered by Tab the whole text is selected, otherwise
// nothing; leaving `van` copies it into an empty `tm`; leaving `tm` with a numeric value below
// that of `van` is refused (BereikWeigering).
void Bereikregels(Veldregels& regels, QLineEdit* van, QLineEdit* tm);
// The refusal of a range whose to-value (the field being left) lies below `van`, by their
// leading numbers: "Onlogische keuze - opnieuw s.v.p.", both boxes emptied and the focus in
// `van`, the form's field `vanVeld`.
std::optional<Weigering> BereikWeigering(const QString& van, const QString& tm, int vanVeld);

// A selection field opened (enabled, editable, window-coloured) or closed (disabled, locked,
// button-face-coloured) with the check box in front of it.
void ZetVeldOpen(QWidget* w, bool open);

// The progress panel "pictFakeForm" of a list screen: raised over the list while a fill reads,
// with "De gegevens worden ingelezen, een ogenblik geduld..." and its bar "ProgressBar" (0 to
// 100), 4695 by 795 twips at (3180, 2000); hidden until the fill shows it.
QFrame* NieuwVoortgangsPaneel(QWidget* ouder, QProgressBar*& balk);

inline const QString OnlogischeKeuzeTekst = QStringLiteral("Onlogische keuze - opnieuw s.v.p.");

} // namespace tv::common
