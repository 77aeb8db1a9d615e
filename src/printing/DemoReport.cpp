#include "printing/DemoReport.h"

#include "common/Session.h"
#include "printing/PrintService.h"

namespace tv::printing {

using namespace tv::common;

namespace {

void koppen(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    p.PrintPageHeader();
    o.CurrentX = p.PrintMarge;
    o.setFontBold(true);
    o.Print(QStringLiteral("Overzicht"), false);
    o.CurrentX = 1700;
    o.Print(QStringLiteral(":"), false);
    o.CurrentX = 1950;
    o.Print(QStringLiteral("Demo-overzicht"), false);
    o.setFontBold(false);
    p.NewLine();
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    o.CurrentX = p.PrintMarge;
    o.Print(QStringLiteral("Regel"), false);
    o.CurrentX = p.PrintMarge + 1200;
    o.Print(QStringLiteral("Omschrijving"), false);
    o.CurrentX = p.PrintMarge + 6000;
    o.Print(QStringLiteral("Bedrag"), false);
    p.NewLine();
    p.DrawHorizontalLine();
    p.NewLine();
}

} // namespace

bool DemoReport::voorafControle(Session& s, QWidget* parent) { return controle ? controle(s, parent) : true; }

void DemoReport::Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview)
{
    aanroepen.push_back({iMethod, num_copies, blnPrintPreview, p.s.PrintOrientatie});
    PageCanvas& o = p.PrintUitvoer();
    koppen(p);
    int rij = 0;
    int pagina = 1;
    const QString sjabloon = QStringLiteral("999.999,99");
    while (true) {
        ++rij;
        p.DrawArcering(p.PrintMarge, int(o.CurrentY), o.ScaleWidth() - p.PrintMarge, rij, 0);
        o.CurrentX = p.PrintMarge;
        o.Print(QString::number(rij), false);
        o.CurrentX = p.PrintMarge + 1200;
        o.Print(p.TruncateText(QStringLiteral("Omschrijving van regel %1 van het demo-overzicht").arg(rij),
                               p.PrintMarge + 1200, p.PrintMarge + 4500),
                false);
        const QString bedrag = QStringLiteral("%1,00").arg(rij * 7);
        o.CurrentX = p.PrintMarge + 6000 + p.GetRightAlignOffset(bedrag, sjabloon, false);
        o.Print(bedrag, false);
        p.NewLine();
        p.UpdatePercentage(qMin(99, rij / 2));
        if (p.IsPageFull(0)) {
            if (pagina >= paginas)
                break;
            o.NewPage();
            ++pagina;
            koppen(p);
        }
    }
}

} // namespace tv::printing
