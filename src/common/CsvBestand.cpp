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

void CsvBestand::regel(const QStringList& velden)
{
    inhoud_ += NaarAnsi(CsvRegel(velden, opties_));
    inhoud_ += "\r\n";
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
