#include "common/CsvBestand.h"

#include "common/Ansi.h"
#include "common/Bestand.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace tv::common {

QString CsvVeld(const QString& tekst, const CsvOpties& opties)
{
    if (opties.legeVeldenKaal && tekst.trimmed().isEmpty())
        return QStringLiteral(";");
    QString t = tekst;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + QStringLiteral("\";");
}

QString CsvRegel(const QStringList& velden, const CsvOpties& opties)
{
    QString r;
    for (const QString& v : velden)
        r += CsvVeld(v, opties);
    return r;
}

namespace {

bool AlleenSpaties(const QString& t)
{
    for (const QChar c : t)
        if (!c.isSpace())
            return false;
    return true;
}

} // namespace

// Straight into the file's bytes, as CsvRegel and NaarAnsi together give them: an export of
// a million rows makes no text of a field or a line on the way.
void CsvBestand::regel(const QStringList& velden)
{
    qsizetype ruimte = 2;
    for (const QString& v : velden)
        ruimte += 2 * v.size() + 3;
    const qsizetype begin = inhoud_.size();
    inhoud_.resize(begin + ruimte);
    char* p = inhoud_.data() + begin;
    for (const QString& v : velden) {
        if (opties_.legeVeldenKaal && AlleenSpaties(v)) {
            *p++ = ';';
            continue;
        }
        *p++ = '"';
        for (const QChar c : v) {
            const char16_t u = c.unicode();
            if (u == u'"') {
                *p++ = '"';
                *p++ = '"';
            } else if (u < 0x80) {
                *p++ = char(u);
            } else {
                const int code = AnsiCode(c);
                *p++ = code < 0 ? '?' : char(code);
            }
        }
        *p++ = '"';
        *p++ = ';';
    }
    *p++ = '\r';
    *p++ = '\n';
    inhoud_.resize(p - inhoud_.constData());
    ++regels_;
}

bool CsvBestand::schrijf(const QString& pad, QString* fout) const
{
    // A read-only file is refused, whoever runs the program: renaming the new file into
    // place would replace it otherwise.
    const QFileInfo bestaand(pad);
    if (bestaand.exists() && bestaand.isFile()
        && !(bestaand.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther))) {
        if (fout)
            *fout = QStringLiteral("Het bestand %1 is alleen-lezen.").arg(QDir::toNativeSeparators(pad));
        return false;
    }
    return SchrijfBestandVeilig(pad, inhoud_, fout);
}

} // namespace tv::common
