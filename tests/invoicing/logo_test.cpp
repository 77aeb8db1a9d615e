// The letterhead's logo is read only from a plain file of a bounded size, as a picture of a
// known format whose size, as its header gives it and as it is decoded, stays within bounds.
#include "invoicing/Logo.h"
#include "support/Mapinhoud.h"
#include "support/Nullen.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tv::invoicing;
using tv::test::schrijfBestand;
using tv::test::zwartePng;

namespace {

// A GIF of 35 bytes: a logical screen of `breed` x `hoog` pixels, a frame of one pixel.
QByteArray GifMetScherm(quint16 breed, quint16 hoog)
{
    QByteArray b("GIF89a");
    b += char(breed & 0xFF);
    b += char(breed >> 8);
    b += char(hoog & 0xFF);
    b += char(hoog >> 8);
    b += QByteArray("\x80\x00\x00", 3);                            // a colour table of two
    b += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);                // black, white
    b += QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10); // the frame: 1 x 1 at 0,0
    b += QByteArray("\x02\x02\x44\x01\x00", 5);                    // its pixel
    b += ';';
    return b;
}

} // namespace

TEST(Logo, WhatIsNoPlainPictureFileOfABoundedSizeIsNoLogoAndIsAnsweredAtOnce)
{
    QTemporaryDir dir;
    const QString map = dir.path() + u'/';
    const QString fifo = map + QStringLiteral("pijp.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString nul = map + QStringLiteral("nul.png");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), nul));
    const QByteArray gif = GifMetScherm(16385, 2049);
    ASSERT_EQ(gif.size(), 35);
    schrijfBestand(map + QStringLiteral("scherm.gif"), gif);
    schrijfBestand(map + QStringLiteral("groot.bmp"), QByteArray("BM") + QByteArray(int(MaxLogoBytes), '\0'));
    QImage breed(MaxLogoZijde + 1, 1, QImage::Format_RGB32);
    breed.fill(Qt::red);
    ASSERT_TRUE(breed.save(map + QStringLiteral("breed.png")));
    // Within the sides, beyond the memory: 8,000 x 3,000 pixels, of 4 bytes once decoded.
    schrijfBestand(map + QStringLiteral("veel.png"), zwartePng(MaxLogoZijde, 3000));

    for (const char* naam : {"pijp.png", "nul.png", "scherm.gif", "groot.bmp", "breed.png", "veel.png", "weg.png", ""}) {
        SCOPED_TRACE(naam);
        QElapsedTimer klok;
        klok.start();
        EXPECT_FALSE(LaadLogo(map + QLatin1String(naam)));
        EXPECT_LT(klok.elapsed(), 1000);
    }

    // A picture within the bounds is read, whatever its name holds; a link counts as its file.
    QImage goed(100, 40, QImage::Format_RGB32);
    goed.fill(Qt::blue);
    ASSERT_TRUE(goed.save(map + QStringLiteral("logo%1.png")));
    ASSERT_TRUE(QFile::link(map + QStringLiteral("logo%1.png"), map + QStringLiteral("koppeling.png")));
    // So is a black one written as the large one above is, only smaller.
    schrijfBestand(map + QStringLiteral("zwart.png"), zwartePng(100, 40));
    for (const char* naam : {"logo%1.png", "koppeling.png", "zwart.png"}) {
        const auto beeld = LaadLogo(map + QLatin1String(naam));
        ASSERT_TRUE(beeld) << naam;
        EXPECT_EQ(beeld->size(), QSize(100, 40)) << naam;
    }
    // The same screen within the bounds is a picture of the screen's size.
    schrijfBestand(map + QStringLiteral("klein.gif"), GifMetScherm(20, 10));
    const auto klein = LaadLogo(map + QStringLiteral("klein.gif"));
    ASSERT_TRUE(klein);
    EXPECT_EQ(klein->size(), QSize(20, 10));
}
