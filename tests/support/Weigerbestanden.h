// Files a reader of outside files must refuse unread, made in a test's own temporary folder: a
// file one byte above the reader's limit (sparse: nothing is written to the disk), a named pipe
// (a reader that opened it would wait for a writer for good) and a folder; and the check that
// the refusal was said as a refusal naming the file, not as a failure of the program.
#pragma once

#include "platform/ui/Ui.h"
#include "support/ScriptedUi.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace tv::test {

struct Weigerbestand {
    QString pad;
    QString reden; // the shared reason: too large, or no regular file
};

// One of each at the path given: a file of `grens` + 1 bytes beginning with `begin`, a named
// pipe, a folder.
inline Weigerbestand TeGrootBestand(const QString& pad, qint64 grens, const QByteArray& begin = {})
{
    QFile f(pad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(begin) == begin.size());
    f.close();
    EXPECT_TRUE(f.resize(grens + 1));
    return {pad, QStringLiteral("Het bestand is te groot om in te lezen.")};
}
inline Weigerbestand PijpBestand(const QString& pad)
{
    EXPECT_EQ(::mkfifo(QFile::encodeName(pad).constData(), 0600), 0);
    return {pad, QStringLiteral("Het gekozen bestand is geen gewoon bestand.")};
}
inline Weigerbestand MapBestand(const QString& pad)
{
    EXPECT_TRUE(QDir().mkpath(pad));
    return {pad, QStringLiteral("Het gekozen bestand is geen gewoon bestand.")};
}

// All three in `map` (ending in "/"): "groot<ext>" (left out when `grens` is below 0: a reader
// without a limit of size), "pijp<ext>" and the folder "map<ext>".
inline std::vector<Weigerbestand> Weigerbestanden(const QString& map, qint64 grens, const QString& ext,
                                                  const QByteArray& begin = {})
{
    std::vector<Weigerbestand> uit;
    if (grens >= 0)
        uit.push_back(TeGrootBestand(map + QStringLiteral("groot") + ext, grens, begin));
    uit.push_back(PijpBestand(map + QStringLiteral("pijp") + ext));
    uit.push_back(MapBestand(map + QStringLiteral("map") + ext));
    return uit;
}

// The refusal's text: the reason, an empty line and the file's path.
inline QString WeigerTekst(const Weigerbestand& b)
{
    return b.reden + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(b.pad);
}

// The last message shown is the refusal of `b`, word for word, with the exclamation mark and
// only the OK button, under `titel` (the program's own title).
inline void ExpectWeigering(const ScriptedUi& u, const Weigerbestand& b, const QString& titel)
{
    ASSERT_FALSE(u.shown().empty());
    EXPECT_EQ(u.lastShown().text, WeigerTekst(b));
    EXPECT_EQ(u.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(u.lastShown().title, titel);
}

} // namespace tv::test
