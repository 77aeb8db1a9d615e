// A folder's contents for comparing before and after: a test writes its own files with
// schrijfBestand and compares mapInhoud of a folder.
#pragma once

#include "platform/db/PresenceLock.h"
#include "support/LeesBestand.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

#include <map>

namespace tv::test {

// Writes `inhoud` to `pad`; the test fails when it cannot.
inline void schrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pad.toStdString();
    f.write(inhoud);
}

// Every entry of a folder but those named in `behalve` and the presences of the programs that
// have the year open (each opening makes its own): sub-folders as "<map>", files by their
// bytes.
inline std::map<QString, QByteArray> mapInhoud(const QString& map, const QStringList& behalve = {})
{
    std::map<QString, QByteArray> m;
    for (const QFileInfo& fi : QDir(map).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!behalve.contains(fi.fileName(), Qt::CaseInsensitive) && !db::PresenceLock::isPresenceBestand(fi.fileName()))
            m[fi.fileName()] = fi.isDir() ? QByteArray("<map>") : leesBestand(fi.filePath(), "<ontbreekt>");
    return m;
}

} // namespace tv::test
