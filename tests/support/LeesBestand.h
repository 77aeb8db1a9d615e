// A whole file read back in a test.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace tv::test {

// The file's bytes; `ontbreekt` when it cannot be read (a test that must tell a missing file
// from an empty one passes a marker).
inline QByteArray leesBestand(const QString& pad, const QByteArray& ontbreekt = {})
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : ontbreekt;
}

} // namespace tv::test
