// Text widths: the canvas measures a text in every face, size and style the reports print in
// exactly as Qt's text layout does, to the last bit, whether it adds up character advances or
// lays the text out.
#include "printing/PageCanvas.h"

#include <QtGui/QFont>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>

#include <gtest/gtest.h>

using namespace tv::printing;

namespace tv::test {
namespace {

// The faces the reports name (the Windows ones substituted), a fixed-pitch one, the OCR face
// and DejaVu Sans, whose layout joins "fi" and "ffl" into ligatures.
std::vector<FontSpec> lettertypen()
{
    std::vector<FontSpec> r;
    for (const char* naam : {"Tahoma", "Arial", "MS Sans Serif", "Verdana", "Liberation Sans", "Courier New", "OCR B",
                             "DejaVu Sans"})
        for (const double grootte : {7.0, 8.0, 8.25, 9.0, 10.0, 12.0, 13.0, 14.0})
            for (const FontSpec& stijl : {FontSpec{}, FontSpec{.vet = true}, FontSpec{.cursief = true},
                                         FontSpec{.vet = true, .cursief = true}, FontSpec{.onderstreept = true}})
                r.push_back({QLatin1String(naam), grootte, stijl.vet, stijl.cursief, stijl.onderstreept});
    return r;
}

QString alleLatin1()
{
    QString t;
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        t += QChar(c);
    return t;
}

// Longer than any text a report measures, so past what the canvas adds up itself.
const QString& langeTekst()
{
    static const QString t(5000, u'W');
    return t;
}

std::string beschrijving(const FontSpec& f, const QString& t)
{
    return QStringLiteral("%1 %2%3%4%5 \"%6\"")
        .arg(f.naam)
        .arg(f.grootte)
        .arg(f.vet ? QStringLiteral(" vet") : QString(), f.cursief ? QStringLiteral(" cursief") : QString(),
             f.onderstreept ? QStringLiteral(" onderstreept") : QString(), t.left(40))
        .toStdString();
}

TEST(TextWidth, EqualsTheLayoutsWidthToTheBit)
{
    const QString teksten[] = {
        QStringLiteral("1.234,56"),
        QStringLiteral("-150,00"),
        QStringLiteral("€ 19,99"), // the euro sign is beyond Latin-1
        QStringLiteral("15 jan 2012"),
        QStringLiteral("Datum:  "),
        QStringLiteral("  Tijd:  "),
        QStringLiteral("Blad: XXXX"),
        QStringLiteral("Hervormde Gemeente Testdorp"),
        QStringLiteral("één café, Über, Straße, naïef, ÇÀÉÎÕÜ"),
        QStringLiteral("officieel fijn flink waffle afflux"),
        QStringLiteral("AVATAR To LT Wa yo r. V, 11 00 77"),
        QStringLiteral("0123456789 9876543210"),
        QStringLiteral("1\u00A0234,00 «€»"),
        QStringLiteral("„Ja“ – ‘nee’ — … ™ Œœ Šš Žž Ÿ ‰ † ‡ • ˆ ˜ ƒ ‹›"), // the rest of Windows-1252
        QStringLiteral("€€€ 1.000.000,00"),
        QStringLiteral("ge\u00ADmeente"), // a soft hyphen
        QStringLiteral("voor\u009Cna"),   // Qt's separator of text variants
        QStringLiteral("a\tb"),
        QStringLiteral("regel\neen"),
        QStringLiteral("\u0001"),
        QStringLiteral("Ω"),
        QStringLiteral("Ωmega ffi"),
        QString(),
        QStringLiteral(" "),
        alleLatin1(),
    };
    for (const FontSpec& f : lettertypen()) {
        const QFontMetricsF layout(qtFont(f));
        for (const QString& t : teksten)
            EXPECT_EQ(textWidthTwips(f, t), layout.horizontalAdvance(t)) << beschrijving(f, t);
        // The long text in every face and size; each style of it in the soak run.
        if (!f.vet && !f.cursief && !f.onderstreept) {
            EXPECT_EQ(textWidthTwips(f, langeTekst()), layout.horizontalAdvance(langeTekst()))
                << beschrijving(f, langeTekst());
        }
    }
}

TEST(TextWidthSoak, ALongTextEqualsTheLayoutsWidthInEveryFont)
{
    for (const FontSpec& f : lettertypen())
        EXPECT_EQ(textWidthTwips(f, langeTekst()), QFontMetricsF(qtFont(f)).horizontalAdvance(langeTekst()))
            << beschrijving(f, langeTekst());
}


TEST(TextWidth, AddsUpUnlessTheLayoutJoinsLetters)
{
    for (const FontSpec& f : lettertypen()) {
        const QFont font = qtFont(f);
        const QFontMetricsF layout(font);
        const auto los = [&](const QString& t) {
            double w = 0;
            for (const QChar c : t)
                w += layout.horizontalAdvance(QString(c));
            return w;
        };
        // A face with ligatures must never add up; the report faces, without, must.
        for (const QString& t : {QStringLiteral("fi"), QStringLiteral("ffl")}) {
            if (layout.horizontalAdvance(t) != los(t)) {
                EXPECT_FALSE(textWidthAddsUp(f)) << beschrijving(f, t);
            }
        }
        if (QFontInfo(font).family() == QStringLiteral("Liberation Sans")) {
            EXPECT_TRUE(textWidthAddsUp(f)) << beschrijving(f, {});
        }
    }
}

} // namespace
} // namespace tv::test
