/*
 * Finds test data kept outside the checkout and lists its files. Both the lookup and the message
 * for absent data build on one root path, so the message names the folder that was tried.
 */
#include "support/Buitenbestanden.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace tv::test {

namespace {

// The checkout's ../shared/fixtures, relative to the test programs' working folder (the test
// main moves to the build's test folder; TV_FIXTURES_DIR leads from there to tests/fixtures).
QString Wortel()
{
    // The three ".." climb from tests/fixtures to tests, the checkout and its parent.
    return QDir::cleanPath(QDir(QStringLiteral(TV_FIXTURES_DIR)).absoluteFilePath(QStringLiteral("../../../shared/fixtures")));
}

} // namespace

std::optional<QString> BuitenFixtures(const QString& sub)
{
    const QString pad = sub.isEmpty() ? Wortel() : Wortel() + u'/' + sub;
    if (!QFileInfo(pad).isDir())
        return std::nullopt;
    return pad;
}

// An empty list means either a missing folder or one without data files; BuitenFixtures tells them
// apart.
QStringList BuitenBestanden(const QString& sub)
{
    QStringList uit;
    const auto map = BuitenFixtures(sub);
    if (!map)
        return uit;
    QDirIterator it(*map, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        const QString naam = QFileInfo(pad).fileName();
        if (naam.endsWith(QLatin1String(".md"), Qt::CaseInsensitive)
            || naam.endsWith(QLatin1String(".yml"), Qt::CaseInsensitive)
            || naam.startsWith(QLatin1String("LICENSE"), Qt::CaseInsensitive))
            continue;
        uit << pad;
    }
    // QDirIterator promises no order, so sorting keeps the list the same between runs.
    std::sort(uit.begin(), uit.end());
    return uit;
}

QString BuitenFixturesOntbreken(const QString& sub)
{
    return QStringLiteral("the test data from elsewhere is not here: %1 is missing (it lives beside the "
                          "project as ../shared/fixtures; see its README)")
        .arg(sub.isEmpty() ? Wortel() : Wortel() + u'/' + sub);
}

bool OnderCi()
{
    // Unset reads as empty and gives false, as does "1".
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace tv::test
