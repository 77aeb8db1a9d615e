/*
 * Prints a sample invoice: the real letterhead settings and logo around fixed test values.
 * PrintTestFaktuur sets the date and closing text, then hands a small report to the print service;
 * the report's Afdrukken draws the letterhead band, the invoice heading, one article line and the
 * totals, in that order from the top down. One TestFaktuur is passed by reference all the way,
 * because drawing the band writes the size of the logo back into it.
 */
#include "invoicing/AanpassenFaktuurLayoutRapport.h"

#include "common/Datum.h"
#include "common/SessieKern.h"
#include "invoicing/FaktuurPagina.h"
#include "invoicing/Logo.h"
#include "printing/PageCanvas.h"
#include "printing/PrintService.h"
#include "printing/Report.h"

#include <QtGui/QColor>

namespace tv::invoicing {

using namespace tv::common;
using printing::PageCanvas;

namespace {

// One picture pixel is 15 twips on every output.
constexpr int TwipsPerPixel = 15;

} // namespace

void PrintTestBriefhoofd(PageCanvas& c, TestFaktuur& t)
{
    const FaktuurKopRecord& k = t.kop;
    // An old record may hold a size of 0 or below: the name then prints at 10 points.
    const int grootte = k.KopPuntgrootte > 0 ? k.KopPuntgrootte : 10;
    // Needed before the logo is drawn, because LogoMaat takes this height when it sizes the
    // picture.
    const double regels = BriefhoofdRegelsHoogte(c, k, 2); // an empty line and the name
    c.setFontSize(grootte);
    c.CurrentX = c.ScaleLeft();
    c.CurrentY = c.ScaleTop();
    // The logo is drawn through the work picture, which takes the size it is drawn at; without a
    // logo the work picture is drawn as it is, white.
    QImage beeld;
    if (t.logo) {
        beeld = *t.logo;
        t.pictTemp = LogoMaat(beeld, !t.onder, regels, c.ScaleWidth()).toSize();
    } else {
        // Twips become pixels here: the starting size of 315 x 255 gives 21 x 17. The lower bound
        // of 1 avoids a null image, which could not be filled.
        beeld = QImage(qMax(1, t.pictTemp.width() / TwipsPerPixel), qMax(1, t.pictTemp.height() / TwipsPerPixel),
                       QImage::Format_RGB32);
        beeld.fill(Qt::white);
    }
    c.PaintPicture(beeld, LogoX, LogoY, t.pictTemp.width(), t.pictTemp.height());
    int x = 0;
    // With the address under the picture the text starts at x 0, below the logo. Beside it, the
    // text starts at the top, 750 twips to the right of the picture: a logo 3000 wide puts it at
    // ScaleLeft plus 3750.
    if (t.onder) {
        c.CurrentY = c.ScaleTop() + t.pictTemp.height();
    } else {
        c.CurrentY = c.ScaleTop();
        x = c.ScaleLeft() + t.pictTemp.width() + 750;
    }
    c.Print(QString());
    c.setFontBold(k.KopVet);
    c.CurrentX = x;
    c.Print(k.KopNaam);
    c.setFontBold(false);
    c.setFontSize(10);
    c.Print(QString());
    c.CurrentX = x;
    c.Print(k.KopAdres);
    c.CurrentX = x;
    c.Print(k.KopPostcode + QStringLiteral("  ") + k.KopPlaats);
    int n = 0;
    // Inside this loop t is a contact line and hides the test invoice of the same name.
    for (const QString& t : BriefhoofdContactRegels(k)) {
        c.CurrentX = x;
        c.Print(t);
        ++n;
    }
    // Contact lines and empty lines together make six, so the band keeps its height: two contact
    // lines are followed by four empty ones, five by one. With six or more the loop adds nothing.
    for (int i = 0; i < 5 - n + 1; ++i)
        c.Print(QString());
}

namespace {

// Keeps a reference and no copy, so the TestFaktuur must outlive the report; the size of the drawn
// logo thereby reaches the caller's object.
class TestFaktuurRapport : public printing::Report {
public:
    explicit TestFaktuurRapport(TestFaktuur& t) : t_(t) {}
    QString reportKey() const override { return QStringLiteral("testfactuur"); }
    QStringList layouts() const override { return {QStringLiteral("Testfactuur")}; }
    void Afdrukken(printing::PrintService& p, int, int, bool) override { PrintTestFaktuurPagina(p.PrintUitvoer(), t_); }

private:
    TestFaktuur& t_;
};

} // namespace

QString TestFaktuurDatum(const QDate& d)
{
    // The day is padded to two digits, so 5 March 2012 gives "05-mrt-2012".
    return QStringLiteral("%1-%2-%3").arg(d.day(), 2, 10, QChar(u'0')).arg(MaandAfkorting(d.month())).arg(d.year());
}

void PrintTestFaktuurPagina(PageCanvas& c, TestFaktuur& t)
{
    c.setFontName(QStringLiteral("Tahoma"));
    c.setFontSize(10);
    c.setFontBold(false);
    PrintTestBriefhoofd(c, t);

    FaktuurPaginaKop k;
    k.factuuradresLabel = QStringLiteral("Factuuradres:");
    k.factuurnummerLabel = QStringLiteral("Factuurnummer");
    k.tav = QStringLiteral("t.a.v.  ");
    k.faktuuradres = {QStringLiteral("RelatieFactuurnaam"), QStringLiteral("RelatieFactuurKontakt"),
                      QStringLiteral("RelatieFactuuradres"), QStringLiteral("1111 AA FactuurWoonplaats")};
    k.verzendadres = {QStringLiteral("RelatieBedrijfsNaam"), QStringLiteral("RelatieBedrijfsKontakt"),
                      QStringLiteral("RelatieBedrijfsAdres"), QStringLiteral("1111 AA Bedrijfswoonplaats")};
    k.faktuurnummer = QStringLiteral("12345678");
    k.relnr = QStringLiteral("123456");
    k.datum = TestFaktuurDatum(t.vandaag);
    k.referentie = QStringLiteral("Testreferentie");
    PrintFaktuurKop(c, k, 1);

    FaktuurPaginaRegel r;
    r.artnr = QStringLiteral("123.50");
    r.aantal = QStringLiteral("10");
    r.eenheid = QStringLiteral("stuks");
    r.omschrijving1 = QStringLiteral("Testomschrijving");
    r.stuksprijs = r.bruto = r.korting = r.netto = QStringLiteral("123.50");
    r.bedragenLinks = true;
    PrintFaktuurRegel(c, r);

    FaktuurPaginaTotalen tot;
    tot.soort = FaktuurSlot::Test;
    tot.faktuurbedrag = QStringLiteral("123.50");
    tot.betalingskenmerk = QStringLiteral("123456 / 123456");
    tot.sluittekst = t.sluittekst;
    PrintFaktuurTotalen(c, tot);
    c.setFontBold(false);
}

bool PrintTestFaktuur(Session& s, TestFaktuur& t, QWidget* parent)
{
    // Both values are set again at each print, so whatever the caller left in these two fields is
    // overwritten.
    t.vandaag = s.klok.vandaag();
    t.sluittekst = LeesSluitregel(s.database());
    TestFaktuurRapport r(t);
    return printing::AfdrukkenOpPrinter(s, r, 1, parent);
}

} // namespace tv::invoicing
