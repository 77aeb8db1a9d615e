/*
 * Places the texts of one acceptgiro on the current output at fixed centimetre positions, shifted
 * by the stored correction for its place on the sheet. AcceptgiroSlotTop gives the top for a
 * place; PrintAcceptgiroVelden takes such a top with the same slot and turns the stored millimetre
 * texts into twips through CalibratieNaarTwips. FormatCorrectie works on the text of a correction,
 * before any conversion. The session supplies the separators and corrections, the PrintService the
 * output and the printer's offsets.
 */
#include "printing/Acceptgiro.h"

#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "common/Tekst.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <cmath>

namespace tv::printing {

using namespace tv::common;

int CalibratieNaarTwips(int offset, const QString& mm, const QString& decimaalTeken, const QString& duizendTeken,
                        bool* ok)
{
    QString t = mm.trimmed();
    // The order matters: thousands separators become decimal ones first, then these become points.
    // With "," for decimals and "." for thousands, "2.5" and "2,5" both read as 2.5 mm, or 141.75
    // twips, and an offset of 100 becomes 242.
    t.replace(duizendTeken, decimaalTeken);
    t.replace(decimaalTeken, QStringLiteral("."));
    bool gelezen = false;
    const double waarde = t.toDouble(&gelezen);
    if (ok)
        *ok = gelezen;
    if (!gelezen)
        return offset;
    return afronden(waarde * TwipsPerCm / 10.0 + offset);
}

int CalibratieNaarTwips(const Session& s, int offset, const QString& mm, bool* ok)
{
    return CalibratieNaarTwips(offset, mm, s.DecimaalTeken, s.DuizendTeken, ok);
}

int AcceptgiroSlotTop(const PrintService& p, int slot)
{
    static const double cm[] = {0, 10.158, 20.317};
    return afronden(TwipsPerCm * cm[qBound(0, slot, 2)] - p.PrinterOffsetY);
}

void PrintAcceptgiroVelden(PrintService& p, int top, const AcceptgiroTeksten& t, int slot)
{
    Session& s = p.s;
    PageCanvas& o = p.PrintUitvoer();
    slot = qBound(0, slot, 2);
    o.setFontSize(9);

    const auto correctie = [&](int offset, const QString& mm) {
        // A blank correction counts as none and gives no message; other text that is no number is
        // reported once per PrintService, however many forms follow.
        if (mm.trimmed().isEmpty())
            return offset;
        bool ok = true;
        const int r = CalibratieNaarTwips(s, offset, mm, &ok);
        if (!ok && !p.kalibratieFoutGemeld) {
            p.kalibratieFoutGemeld = true;
            s.MsgBox(QStringLiteral("De opgeslagen correctie van de acceptgiro's (\"%1\") is geen getal; er wordt "
                                    "zonder deze correctie afgedrukt.")
                         .arg(mm),
                     ui::vbExclamation);
        }
        return r;
    };
    // The printer's horizontal offset is taken off here, but `top` must arrive with the vertical
    // one already taken off, as AcceptgiroSlotTop does.
    const double links = correctie(-p.PrinterOffsetX, s.venster.AcceptgiroLinks[slot]);
    const double boven = correctie(top, s.venster.AcceptgiroTop[slot]);

    const auto zet = [&](const QString& text, double xCm, bool rechts, double yCm, bool nietNegatief) {
        double x = TwipsPerCm * xCm + links;
        // For right-aligned texts xCm is the right edge. The width depends on the font, so the
        // font size has to be set before the first call.
        if (rechts)
            x -= o.TextWidth(text);
        // At 0.5 cm (283.5 twips) a printer offset of 300 would give -16.5; the text then starts
        // at 0.
        if (nietNegatief && x < 0)
            x = 0;
        o.CurrentX = x;
        o.CurrentY = TwipsPerCm * yCm + boven;
        o.Print(text, false);
    };
    zet(t.kenmerk, 0.5, false, 1.3, true);
    zet(t.doel, 0.5, false, 1.8, true);
    zet(t.euros, 2.2, true, 3, false);
    zet(t.centen, 3.2, true, 3, false);
    zet(t.tekstKenmerk, 10, false, 1, false);
    zet(t.euros, 7.2, true, 1.7, false);
    zet(t.centen, 9, true, 1.7, false);
    zet(t.rekening.trimmed().isEmpty() ? t.tweedeRekening : t.rekening, 7.5, true, 3.1, false);
    zet(t.relatieRegel, 6.5, false, 4, false);
    p.NewLine();

    o.setFontSize(9);
    // These lines set no CurrentY: they run on below the relation line, which must therefore be
    // the last text placed before them.
    for (const QString& regel : {t.naam, t.straat, t.postcodePlaats}) {
        o.CurrentX = TwipsPerCm * 6.5 + links;
        o.Print(regel, true);
    }
}

QString FormatCorrectie(const Session& s, const QString& text)
{
    const QString dec = s.DecimaalTeken;
    QString t = text;
    while (t.contains(QStringLiteral("--")))
        t.replace(QStringLiteral("--"), QStringLiteral("-"));
    QString teken;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        teken = t.left(1);
        t.remove(0, 1);
    }
    t.remove(u'-');
    t.replace(s.DuizendTeken, dec);
    while (t.contains(dec + dec))
        t.replace(dec + dec, dec);

    int p = t.indexOf(dec);
    // With three or more characters before the separator, the first two and the last three are
    // kept: "123,45" becomes "12,45". The separator is sought again because it may be lost:
    // "123,456" leaves "12456".
    if (p + 1 > 3) {
        t = t.left(2) + t.right(3);
        p = t.indexOf(dec);
    }
    if (p < 0) {
        t = t.left(2);
        if (t == QStringLiteral("00"))
            t = QStringLiteral("0");
        t += dec + QStringLiteral("00");
    } else {
        QString voor = t.left(p);
        QString na = t.mid(p + dec.size());
        // Decimals are padded or cut, not rounded: "1,5" becomes "1,50" and "1,259" becomes
        // "1,25".
        while (na.size() < 2)
            na += u'0';
        na = na.left(2);
        if (leadingNumber(voor) > 10)
            voor = QStringLiteral("10");
        t = voor + dec + na;
    }
    return teken + t;
}

AcceptgiroTeksten VoorbeeldAcceptgiro()
{
    AcceptgiroTeksten t;
    t.kenmerk = QStringLiteral("AcceptKenmerk");
    t.tekstKenmerk = QStringLiteral("TekstKenmerk");
    t.doel = QStringLiteral("AcceptDoel");
    t.euros = QStringLiteral("123");
    t.centen = QStringLiteral("45");
    t.rekening = QStringLiteral("123456789");
    // Not printed on the sample, because `rekening` is filled.
    t.tweedeRekening = QStringLiteral("1234567");
    t.relatieRegel = QStringLiteral("Relnr.: 123456");
    t.naam = QStringLiteral("Testdebiteur");
    t.straat = QStringLiteral("Teststraat 123");
    t.postcodePlaats = QStringLiteral("1234 AA  TESTDORP");
    return t;
}

} // namespace tv::printing
