/*
 * Prints one address label per call on a sheet divided into columns and rows. The two public print
 * functions read a relation or a member, build its lines and hand them to drukEtiket, which reads
 * the sheet settings, has BerekenEtiketPlaats work out the position and starts a new sheet when
 * needed. The PrintService carries the state between calls: the sheet last printed on and whether
 * the message about wrong settings was given. Labels must therefore come in ascending number
 * within a run.
 */
#include "printing/Etiketten.h"

#include "common/Datum.h"
#include "common/Lookups.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Leden.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Recordset.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <cmath>

namespace tv::printing {

using namespace tv::registry;
using namespace tv::common;

namespace {

QString lees(Session& s, const QString& sleutel, const QString& naam)
{
    // Null characters in the stored text are dropped, as they would defeat the tests for empty and
    // "0" and the reading of numbers.
    QString t = s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, sleutel, naam);
    t.remove(QChar(0));
    return t;
}

// A line of a label with its role: `naamRegel` switches to the name's font size, `plaatsRegel`
// makes the line bold when the registry asks for it.
struct Regel {
    QString tekst;
    bool naamRegel = false;
    bool plaatsRegel = false;
};

// Draws the lines of one label at its place, starting a new sheet when it is the first
// label of a later sheet.
void drukEtiket(PrintService& p, int labelNummer, const std::vector<Regel>& regels, double naamGrootte)
{
    Session& s = p.s;
    if (!p.heeftUitvoer())
        return;
    // Read again for each label, so the check below holds even when the caller did not use
    // EtiketInstellingenBruikbaar first.
    const EtiketInstellingen e = LeesEtiketInstellingen(s);
    if (e.plaatsen() <= 0 || !e.leesbaar) {
        // Said once per run, and the run leaves no document: no empty sheet or file.
        if (!p.etiketFoutGemeld)
            s.MsgBox(EtiketInstellingenMelding, ui::vbExclamation | ui::vbOKOnly);
        p.etiketFoutGemeld = true;
        p.GeenDocument();
        return;
    }
    // A negative etiketBlad means that no label has been placed yet: the first one takes the
    // current sheet without a NewPage, whatever its sheet number.
    const EtiketPlaats pl = BerekenEtiketPlaats(e, labelNummer, EtiketStartPlaats(s));
    PageCanvas& o = p.PrintUitvoer();
    // A new sheet only when a label is to go on it, so no empty sheet follows the last one.
    if (p.etiketBlad < 0)
        p.etiketBlad = pl.blad;
    else if (pl.blad > p.etiketBlad) {
        o.NewPage();
        p.etiketBlad = pl.blad;
    }
    o.CurrentX = pl.left;
    o.CurrentY = pl.top;
    o.setFontSize(8);
    o.setFontBold(false);
    const QString vet = lees(s, RegistrySleutel, QStringLiteral("EtiketPCWnplBold"));
    for (const Regel& r : regels) {
        // A blank line takes no space; the lines after it move up.
        if (r.tekst.trimmed().isEmpty())
            continue;
        o.setFontBold(false);
        if (r.plaatsRegel)
            o.setFontBold(!vet.isEmpty() && vet != u"0");
        // The size is not set back within the label, so the lines after the name get it too. If
        // the name is blank, it is skipped above and the label stays at size 8.
        if (r.naamRegel)
            o.setFontSize(naamGrootte);
        o.Print(r.tekst, false);
        p.NewLine();
        o.CurrentX = pl.left;
    }
    o.setFontBold(false);
}

} // namespace

double EtiketLengte(const Session& s, const QString& text, bool* ok)
{
    QString t = text.trimmed();
    t.replace(s.MonDuizendTeken, s.MonDecimaalTeken);
    // With "," for decimals and "." for thousands, "1.234,5" has become "1,234,5" here and is
    // refused for its two separators. A point can be left over when the monetary separators differ
    // from those of numbers; it is refused too, not taken for a decimal point.
    if (t.count(s.DecimaalTeken) > 1 || (s.DecimaalTeken != u"." && t.contains(u'.'))) {
        *ok = false;
        return 0;
    }
    t.replace(s.DecimaalTeken, QStringLiteral("."));
    const double v = t.toDouble(ok);
    return *ok ? v : 0;
}

EtiketInstellingen LeesEtiketInstellingen(Session& s)
{
    EtiketInstellingen e;
    const auto tekst = [&](const char* naam) {
        const QString t = lees(s, EtiketSleutel, QLatin1String(naam));
        // A missing length thus reads as 0 and counts as readable, while a missing number of
        // columns or rows leaves no places, which makes the settings unusable.
        return t.trimmed().isEmpty() ? QStringLiteral("0") : t;
    };
    e.aantalHorizontaal = afronden(leadingNumber(tekst("AantalHorizontaal")));
    e.aantalVerticaal = afronden(leadingNumber(tekst("AantalVerticaal")));
    const std::pair<const char*, double*> lengtes[] = {
        {"LinkerSpatie", &e.linkerSpatie}, {"BladkopSpatie", &e.bladkopSpatie}, {"EtiketBreedte", &e.etiketBreedte},
        {"EtiketHoogte", &e.etiketHoogte}, {"Breedte", &e.breedte},             {"Hoogte", &e.hoogte},
    };
    for (const auto& [naam, waarde] : lengtes) {
        bool ok = false;
        *waarde = EtiketLengte(s, tekst(naam), &ok);
        e.leesbaar = e.leesbaar && ok;
    }
    // Two negative counts would multiply to a positive number of places (-2 by -3 gives 6), so one
    // negative count sets both to 0 and plaatsen() reports none.
    if (e.aantalHorizontaal < 0 || e.aantalVerticaal < 0)
        e.aantalHorizontaal = e.aantalVerticaal = 0;
    return e;
}

bool EtiketInstellingenBruikbaar(Session& s, QWidget* parent)
{
    const EtiketInstellingen e = LeesEtiketInstellingen(s);
    // The same test as in drukEtiket; keep the two alike, or a run could pass here and then print
    // nothing.
    if (e.plaatsen() > 0 && e.leesbaar)
        return true;
    s.MsgBox(EtiketInstellingenMelding, ui::vbExclamation | ui::vbOKOnly, {}, parent);
    return false;
}

int EtiketStartPlaats(Session& s)
{
    QString t = lees(s, RegistrySleutel, QStringLiteral("EtiketPrintVanaf"));
    if (t.isEmpty() || t == u"0")
        t = QStringLiteral("1");
    // A negative or unreadable start place becomes 1.
    return qMax(1, afronden(leadingNumber(t)));
}

EtiketPlaats BerekenEtiketPlaats(const EtiketInstellingen& e, int labelNummer, int startPlaats)
{
    EtiketPlaats r;
    const int M = e.plaatsen();
    const int H = e.aantalHorizontaal;
    // The place counted through from the first place of the first sheet. With 3 across and 8 down
    // (M = 24) and start place 5, label 20 gives 24: place 24, column 3, row 8, sheet 0. Label 21
    // gives 25: place 1 of sheet 1. M and H must not be 0, as both are divided by.
    const int c = labelNummer + startPlaats - 1;
    int P;
    if (c <= M)
        P = c <= 0 ? 1 : c;
    else {
        P = c % M;
        // A multiple of M is the last place of a sheet, not place 0: 48 gives place 24, and (48 -
        // 1) / 24 keeps it on sheet 1.
        if (P == 0)
            P = M;
    }
    r.plaats = P;
    r.blad = c <= 0 ? 0 : (c - 1) / M;
    r.kolom = (P - 1) % H + 1;
    r.rij = (P - 1) / H + 1;
    const double L = afronden(e.linkerSpatie * TwipsPerCm);
    const double B = afronden(e.bladkopSpatie * TwipsPerCm);
    // The step times the column less one step, plus the margin. With steps of 7 cm and a margin of
    // 284 twips, column 3 starts at 11907 - 3969 + 284 = 8222.
    r.left = afronden(e.etiketBreedte * TwipsPerCm * r.kolom - e.etiketBreedte * TwipsPerCm + L);
    r.top = afronden(e.etiketHoogte * TwipsPerCm * r.rij - e.etiketHoogte * TwipsPerCm + B);
    return r;
}

void PrintRelatieEtiketten(PrintService& p, const QString& relnr, int labelNummer, int totaal)
{
    Session& s = p.s;
    const auto r = tabellen::LeesRelatie(s.database(), relnr);
    // The label number comes from the caller, so an unknown relation leaves its place on the sheet
    // empty.
    if (!r)
        return;
    std::vector<Regel> regels;
    regels.push_back({r->bedrijfsnaam, true, false});
    if (!r->BedrijfsKontakt.trimmed().isEmpty())
        regels.push_back({QStringLiteral("t.a.v. ") + FormatTitelAdel(s, r->BedrijfsTitelKode, r->BedrijfsAdelKode, r->BedrijfsKontakt.trimmed()),
                          false, false});
    regels.push_back({(r->Bedrijfsadres1.trimmed() + u' ' + r->bedrijfshuisnr).trimmed(), false, false});
    if (!r->Bedrijfsadres2.trimmed().isEmpty())
        regels.push_back({r->Bedrijfsadres2.trimmed(), false, false});
    regels.push_back({(FormatPostcode(r->Bedrijfspostkode) + QStringLiteral("  ") + r->Bedrijfswoonplaats).trimmed(),
                      false, true});
    drukEtiket(p, labelNummer, regels, 9);
}

void PrintLedenEtiketten(PrintService& p, const QString& regnr, int labelNummer, int totaal)
{
    Session& s = p.s;
    const auto lid = tabellen::LeesLid(s.database(), regnr);
    if (!lid)
        return;
    // A member younger than the limit is addressed by call name.
    const int grens = RoepnaamGrens(tabellen::LeesUserGegevens(s.database()).Roepnaam);
    // Outside the call name rule, a Geslacht of 0 gives "Dhr." and every other value "Mevr.".
    const QString naam = RoepnaamGeldt(*lid, grens, Vandaag(s))
                             ? lid->Roepnaam + u' ' + lid->Achternaam
                             : (lid->Geslacht == 0 ? QStringLiteral("Dhr.") : QStringLiteral("Mevr.")) + u' ' +
                                   lid->Voorletters + u' ' + lid->Achternaam;
    std::vector<Regel> regels;
    // Not marked as name line, so the whole label stays at the size drukEtiket starts with.
    regels.push_back({naam, false, false});
    regels.push_back({lid->Adres + u' ' + lid->Huisnr, false, false});
    // A Dutch letter needs the postcode before the town, as on a relation's label.
    regels.push_back({(FormatPostcode(lid->Postcode) + QStringLiteral("  ") + lid->Woonplaats).trimmed(), false, true});
    drukEtiket(p, labelNummer, regels, 8);
}

} // namespace tv::printing
