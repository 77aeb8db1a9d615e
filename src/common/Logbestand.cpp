/*
 * Builds each log entry as text and hands it to one helper that converts it, appends it and
 * flushes it. The public function first looks for an existing log; when there is none, a header
 * goes through that same helper, and the entry follows only if the header was written.
 */
#include "common/Logbestand.h"

#include "common/Ansi.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/SessieKern.h"

#include <QtCore/QFile>

namespace tv::common {

namespace {

const QString Scheiding = QString(64, u'-');

bool schrijf(const QString& pad, const QString& regels, QString* fout)
{
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (fout)
            *fout = f.errorString();
        return false;
    }
    // One write per entry, so entries of several computers do not run through each other.
    const QByteArray b = NaarAnsi(regels);
    // A short write counts as a failure too, and the flush brings out errors here that buffered
    // output would otherwise meet only at closing, after success was reported.
    if (f.write(b) != b.size() || !f.flush()) {
        if (fout)
            *fout = f.errorString();
        return false;
    }
    return true;
}

} // namespace

bool WriteLogRegel(const Session& s, const QString& tekst, QString* fout)
{
    QString pad = BestaandBestandPad(s.DataPad, LogBestandsnaam);
    if (pad.isEmpty()) {
        pad = s.DataPad + LogBestandsnaam;
        const QDateTime nu = s.klok.nu();
        const QString datum = nu.toString(QStringLiteral("dd")) + u' ' + MaandAfkorting(nu.date().month()) + u' ' +
                              nu.toString(QStringLiteral("yyyy"));
        const QString kop = s.MeldingTitel + QStringLiteral(" - Logfile") + CrLf + Scheiding + CrLf +
                            QStringLiteral("Aanmaak datum: ") + datum + QStringLiteral(" - ") +
                            nu.toString(QStringLiteral("HH:mm:ss")) + CrLf + Scheiding + CrLf;
        // Append mode creates the missing file; without its header no entry follows.
        if (!schrijf(pad, kop, fout))
            return false;
    }
    const QDateTime nu = s.klok.nu();
    const QString regel = nu.toString(QStringLiteral("dd MM yyyy HH:mm:ss")) + QStringLiteral(" : ") + tekst + CrLf +
                          Scheiding + CrLf;
    return schrijf(pad, regel, fout);
}

} // namespace tv::common
