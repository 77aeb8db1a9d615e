// The second program of a test of the presence of programs in a year: a test program that
// uses it defines the child test
//
//     TEST(PresenceChild, Program) { tv::test::DraaiAanwezigKind(); }
//
// and starts it with StartAanwezigKind. The child opens the year folder it is given as its own
// user (on a computer of another name when one is given: it takes a name space of host names
// of its own), writes "OPEN" or "GEWEIGERD" with the refusal on one line, and then answers the
// parent's lines: "SLUIT" closes the year and ends it ("DICHT"); any other line goes to
// `opdracht`, whose answer it writes. Told to take the year over, it answers the takeover
// question with Ja: a year another computer's program has open is taken from it.
#pragma once

#include "common/SessieKern.h"

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace tv::test {

using AanwezigOpdracht = std::function<QByteArray(common::Session& s, const QByteArray& regel)>;

// In the child: its whole run; skips itself unless it is started as the child.
void DraaiAanwezigKind(const AanwezigOpdracht& opdracht = {});

// Starts the child of this test program on the year folder `map` as `gebruiker` (and on the
// computer `computer` when given) and waits for its first answer, which goes to `antwoord`.
std::unique_ptr<QProcess> StartAanwezigKind(const QString& map, const QString& gebruiker, QByteArray& antwoord,
                                            const QString& computer = {}, bool overnemen = false);
// Sends the child a line and waits for its answer line.
QByteArray VraagKind(QProcess& kind, const QByteArray& regel);

// This computer's name, as a presence file names it.
QString DezeComputer();
// The line that names such a child in a refusal: "In gebruik bij marie op de computer KANTOOR
// (sinds 15-03-2012 10:00)." (the moment of the tests' clock).
QString InGebruikBijKind(const QString& gebruiker, const QString& computer = DezeComputer());

} // namespace tv::test
