// What the statement readers share inside the banking library: the walk over a file's lines and
// the texts that name what is wrong with one.
#pragma once

#include "banking/Telebankbestand.h"

#include <QtCore/QString>
#include <functional>

namespace tv::banking {

// Every physical line of a text file (ending at CR LF, CR or LF), decoded (valid UTF-8 as UTF-8
// without its byte-order mark, anything else as Windows-1252) and checked: a line longer than
// MaxTelebankregel or with a control character (other than the tab) is a fault naming it.
// `elk` gets each line with its number and gives a fault text to stop the walk; the walk's
// result is the first fault, "" when there was none. The progress is told now and then.
using Regelverwerker = std::function<QString(const QString& regel, int nr)>;
QString VoorElkeBestandsregel(const QByteArray& bytes, const Leesvoortgang& voortgang, const Regelverwerker& elk);

// "regel 17: <wat>"
QString Regelfout(int nr, const QString& wat);
QString OnjuistBedragTekst(const QString& bedrag);
QString OngeldigeDatumTekst(const QString& datum);
QString TeGrootBedragTekst();
// A line with more fields than MaxVelden.
QString TeVeelVeldenTekst();

// The most lines a statement file may give: a read beyond it is refused, so that a file within
// the size limit cannot fill the memory with millions of tiny lines.
inline constexpr int MaxAfschriftregels = 200'000;
QString TeveelRegelsTekst();

} // namespace tv::banking
