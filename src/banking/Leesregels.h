// What the statement readers share inside the banking library: the walk over a file's lines and
// the texts that name what is wrong with one.
#pragma once

#include "banking/Telebankregel.h"

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace tv::banking {

// Every physical line of a text file (ending at CR LF, CR or LF), decoded (valid UTF-8 as UTF-8
// without its byte-order mark, anything else as Windows-1252) and checked: a line longer than
// MaxTelebankregel (Telebankbestand.h) or with a control character (other than the tab) is a fault naming it.
// `elk` gets each line with its number and gives a fault text to stop the walk; the walk's
// result is the first fault, "" when there was none. The progress is told now and then.
using Regelverwerker = std::function<QString(const QString& regel, int nr)>;
QString VoorElkeBestandsregel(const QByteArray& bytes, const Leesvoortgang& voortgang, const Regelverwerker& elk);

// The accounts and statements a file names, each once in the order met: a file that names
// hundreds of thousands stays a walk, not a search of the list for each.
class Eenmaal {
public:
    explicit Eenmaal(QStringList& lijst) : lijst_(lijst) {}
    void voegToe(const QString& naam)
    {
        if (!gezien_.contains(naam)) {
            gezien_.insert(naam);
            lijst_ << naam;
        }
    }

private:
    QStringList& lijst_;
    QSet<QString> gezien_;
};

// The third text of a line: its reference (or end-to-end id) and, for a collection, the
// creditor identifier and the mandate as the banks label them ("… INCASSANT: NL40ZZZ…
// MACHTIGING: BHV001"), each left out when it is empty.
QString Kenmerktekst(const QString& kenmerk, const QString& incassant, const QString& machtiging);

// "regel 17: <wat>"
QString Regelfout(int nr, const QString& wat);
QString OnjuistBedragTekst(const QString& bedrag);
QString OngeldigeDatumTekst(const QString& datum);
QString TeGrootBedragTekst();
// A line with more fields than MaxVelden.
QString TeVeelVeldenTekst();

// The most lines a statement file may give (the statement list's lines, "mutaties"): a read
// beyond it is refused, so that a file within the size limit cannot fill the memory with
// millions of tiny entries.
inline constexpr int MaxAfschriftregels = 200'000;
QString TeveelRegelsTekst();
// The most physical lines of a statement file (ten for each line it may give), refused before
// it is read; and the most lines and characters of one MT940 field. A file within the size
// limit can so take neither the time nor the memory of millions of blank lines, continuation
// lines or tags no statement has.
inline constexpr int MaxBestandsregels = 10 * MaxAfschriftregels;
inline constexpr int MaxVeldregels = 100;
QString TeveelBestandsregelsTekst();

} // namespace tv::banking
