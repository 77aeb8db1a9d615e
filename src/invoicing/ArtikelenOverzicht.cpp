/*
 * Turns the choices of the selection screen into an article overview: which articles belong to it,
 * in what order, and what is shown of each. The selection travels as texts in an array of fields
 * and is rebuilt from them on the other side. For the content, LeesOverzichtBronnen reads the
 * lookup lists once, LeesOverzichtArtikelen walks the articles unfiltered, and the receiver
 * applies InOverzicht and WaardenVan to each row. WaardenVan works only on the row and the lists,
 * so it needs no database access per article.
 */
#include "invoicing/ArtikelenOverzicht.h"

#include "common/Bedrag.h"
#include "common/BtwPercentage.h"
#include "common/CodeLijst.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Rekeningen.h"
#include "invoicing/Artikelen.h"

#include <algorithm>
#include <cmath>

namespace tv::invoicing {

using namespace tv::common;

// Returns at the first gap, so a user who chose nothing is told about the kind first.
std::optional<QString> OntbrekendeKeuze(int soort, int volgorde, int uitvoer)
{
    if (soort < 0)
        return GeenSoortMelding;
    if (volgorde < 0)
        return GeenVolgordeMelding;
    if (uitvoer < 0)
        return GeenUitvoerMelding;
    return std::nullopt;
}

void ZetOverzichtVelden(std::array<QString, 100>& velden, const OverzichtSelectie& sel)
{
    // Entries 51 to 99 keep what they hold.
    for (int i = 0; i <= 50; ++i)
        velden[std::size_t(i)].clear();
    velden[0] = OverzichtSoorten.at(int(sel.soort)).toLower();
    velden[1] = QString::number(int(sel.soort));
    velden[2] = QString::number(sel.volgorde);
    velden[3] = QString::number(sel.groep);
    velden[4] = sel.van;
    velden[5] = sel.tm;
    velden[6] = sel.bereik ? QStringLiteral("1") : QStringLiteral("0");
    velden[7] = sel.groepAan ? QStringLiteral("1") : QStringLiteral("0");
}

OverzichtSelectie OverzichtUitVelden(const std::array<QString, 100>& velden)
{
    // toInt gives 0 for a text that is no number, so emptied fields yield an article list by
    // description without range or group. The clamp keeps the kind within the enum and the text
    // lists: "7" becomes 2. Entry 0 is text for display and is not read back.
    OverzichtSelectie sel;
    sel.soort = OverzichtSoort(std::clamp(velden[1].toInt(), 0, 2));
    sel.volgorde = velden[2].toInt() == 1 ? 1 : 0;
    sel.groep = velden[3].toInt();
    sel.van = velden[4];
    sel.tm = velden[5];
    sel.bereik = velden[6] == u"1";
    sel.groepAan = velden[7] == u"1";
    return sel;
}

QString OverzichtLayout(const OverzichtSelectie& sel)
{
    return QStringLiteral("Overzicht artikelgegevens: ") + OverzichtSoorten.at(int(sel.soort)).toLower() + QStringLiteral(" - ")
           + OverzichtVolgordes.at(sel.volgorde).toLower();
}

QString OverzichtTitel(const OverzichtSelectie& sel)
{
    return QStringLiteral("Overzicht artikelgegevens - (") + OverzichtSoorten.at(int(sel.soort)).toLower() + QStringLiteral(" -  ")
           + OverzichtVolgordes.at(sel.volgorde).toLower() + u')';
}

bool InOverzicht(const tabellen::ArtikelRij& a, const OverzichtSelectie& sel)
{
    if (sel.bereik) {
        const QString van = sel.van.trimmed();
        const QString tm = sel.tm.trimmed();
        // The length of van cuts the key for both bounds. With van "10" and tm "20", article
        // "2055" is cut to "20" and passes, while "2100" becomes "21" and does not. With van
        // filled and tm empty nothing passes.
        const qsizetype n = van.size();
        if (sel.volgorde == 0) {
            const QString sleutel = a.Omschrijving1.left(n).toLower();
            if (!(van.toLower() <= sleutel && sleutel <= tm.toLower()))
                return false;
        } else {
            const QString sleutel = a.Artikelnummer.left(n);
            if (!(van <= sleutel && sleutel <= tm))
                return false;
        }
    }
    if (sel.groepAan && a.Artikelgroep != sel.groep)
        return false;
    return true;
}

OverzichtBronnen LeesOverzichtBronnen(const Session& s, db::Database& d)
{
    OverzichtBronnen b;
    b.btwOptie = s.BTWOptie;
    const std::vector<CodeLijstRecord> groepen = LeesCodeLijst(CodeLijstPad(s, QStringLiteral("artgrpkd.dat")), 99);
    for (std::size_t i = 0; i < groepen.size(); ++i)
        if (groepen[i].inGebruik())
            b.groepen.insert(int(i) + 1, groepen[i].Omschrijving.trimmed());
    if (b.btwOptie)
        b.btwCodes = tabellen::LeesBTWKoderingen(d);
    // The three VAT lists are filled together and share one index, which WaardenVan relies on. A
    // percentage that cannot be read counts as 0. Without the VAT option all three stay empty.
    for (const tabellen::BTWKoderingRij& c : b.btwCodes) {
        b.btwTeksten.push_back((c.BTWPercentage + QStringLiteral("% ") + (c.InEx ? QStringLiteral(" excl.") : QStringLiteral(" incl."))).trimmed());
        b.btwPercentages.push_back(LeesBTWPercentage(c.BTWPercentage).value_or(0));
    }
    tabellen::LeesRekeningNamen(d, tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Ook,
                                [&](tabellen::RekeningNaam&& r) { b.rekeningen.insert(r.GrootboekReknr, r.Omschrijving.trimmed()); });
    return b;
}

// The result's btw points into b.btwCodes, so b must outlive the result and its list must not
// change meanwhile.
OverzichtWaarden WaardenVan(const tabellen::ArtikelRij& a, const OverzichtBronnen& b)
{
    OverzichtWaarden w;
    w.groep = b.groepen.value(a.Artikelgroep);
    // The divisor is the sale price / 100 as a currency value (four decimals).
    const Currency honderdste = Currency::fromRaw(std::llround(double(a.Verkoopprijs1.raw()) / 100.0));
    // A purchase price of 80 and a sale price of 100 give 20 / 1 = 20 percent. A sale price below
    // 0.005 rounds to a divisor of 0.
    w.margeArtikel = Verhouding(a.Verkoopprijs1 - a.Inkoopprijs, honderdste);
    w.btwOptie = b.btwOptie;
    if (b.btwOptie) {
        // BTWcode counts from 1. The lower bound is tested first because a negative code would
        // become a huge index in the cast. Outside the list btw stays null and the price including
        // VAT 0.
        if (a.BTWcode >= 1 && std::size_t(a.BTWcode) <= b.btwCodes.size()) {
            const std::size_t i = std::size_t(a.BTWcode - 1);
            w.btw = &b.btwCodes[i];
            w.btwTekst = b.btwTeksten[i];
            // InEx marks a sale price without VAT: 100 at 19 percent becomes 119. Otherwise the
            // price already includes it and is taken over. An amount Currency cannot hold becomes
            // 0.
            if (w.btw->InEx) {
                const double pct = b.btwPercentages[i];
                w.prijsInclBtw = Currency::fromDouble(a.Verkoopprijs1.toDouble() * (100.0 + pct) / 100.0).value_or(Currency());
            } else {
                w.prijsInclBtw = a.Verkoopprijs1;
            }
        }
    }
    // constFind keeps a missing account (no value) apart from one with an empty description.
    if (const auto it = b.rekeningen.constFind(a.Grootboeknummer); it != b.rekeningen.constEnd())
        w.rekening = *it;
    w.gemiddeldePrijs = Verhouding(a.omzetlopendjaar.toDouble(), double(a.aantallopendjaar));
    if (const auto r = Verhouding(a.margelopendjaar, a.omzetlopendjaar))
        w.margeOmzet = *r * 100.0;
    return w;
}

void LeesOverzichtArtikelen(db::Database& d, const OverzichtSelectie& sel, const std::function<void(const tabellen::ArtikelRij&)>& elk)
{
    // Only the listed columns are asked for; a field newly used in the filter, the values or the
    // print must be added here as well.
    tabellen::LeesArtikelen(d, sel.volgorde == 0 ? tabellen::ArtikelIndex::Omschrijving1 : tabellen::ArtikelIndex::PrimaryKey, elk,
                            {"Artikelnummer", "Omschrijving1", "Omschrijving2", "Artikelgroep", "Inkoopprijs", "Verkoopprijs1",
                             "BTWcode", "aantallopendjaar", "omzetlopendjaar", "margelopendjaar", "Grootboeknummer", "PrijsPer"});
}

} // namespace tv::invoicing
