/*
 * Reads the posted mutations with one query built from the selection and turns each into a list
 * row, adding up debit and credit on the way. BoekingsKolommen gives the headings, and the run
 * pushes its cells in that same order, so a change to one presentation's columns has to be made in
 * both places and in the header's enum. In the compact presentation the run also feeds each amount
 * to BoekingsRecap, which sorts it into a class by size; RecapCijfers later turns a class into
 * text.
 */
#include "reports/Boekingsoverzicht.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/CurrencyUnits.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/Procentteller.h"

#include <QtCore/QHash>

namespace tv::reports {

using namespace tv::common;

using common::LijstRij;
using common::LijstWaarde;

// The scroll bar's width comes off the description column in the compact presentation only; the
// extended widths are fixed.
std::vector<LijstKolom> BoekingsKolommen(bool uitgebreid, int scrollbalkBreedte)
{
    if (!uitgebreid)
        return {
            {.kop = QStringLiteral("Grootboeknr."), .breedte = 1185},
            {.kop = QStringLiteral("Kstpl."), .breedte = 750},
            {.kop = QStringLiteral("Dagboeknr."), .breedte = 1080, .rechts = true},
            {.kop = QStringLiteral("Boekstuknr."), .breedte = 1080, .rechts = true},
            {.kop = QStringLiteral("Boekingsdatum"), .breedte = 1275, .rechts = true, .minLengte = 15},
            {.kop = QStringLiteral("Omschrijving"), .breedte = 2720 - scrollbalkBreedte},
            {.kop = QStringLiteral("Bedrag"), .breedte = 1400, .rechts = true, .minLengte = 15},
            {.kop = QStringLiteral("D/C"), .breedte = 495, .rechts = true},
        };
    return {
        {.kop = QStringLiteral("Grootboeknr."), .breedte = 1185},
        {.kop = QStringLiteral("Kstpl."), .breedte = 750},
        {.kop = QStringLiteral("Omschrijving"), .breedte = 2500},
        {.kop = QStringLiteral("Dagboeknr."), .breedte = 1065, .rechts = true},
        {.kop = QStringLiteral("Omschrijving"), .breedte = 2000},
        {.kop = QStringLiteral("Boekstuknr."), .breedte = 1250, .rechts = true},
        {.kop = QStringLiteral("Boekingsdatum"), .breedte = 1375, .rechts = true, .minLengte = 15},
        {.kop = QStringLiteral("Omschrijving"), .breedte = 2885},
        {.kop = QStringLiteral("Bedrag"), .breedte = 1400, .rechts = true, .minLengte = 15},
        {.kop = QStringLiteral("D/C"), .breedte = 800},
    };
}

// ---- the recap

int BoekingsRecap::klasse(Currency bedrag)
{
    // Rounding down rather than towards zero keeps small negative amounts out of class 0.
    const std::int64_t heel = floorUnits(bedrag); // -0,50 gives -1
    // The upper limit also keeps the result at 8 or lower, the last valid index of the arrays.
    if (heel < 0 || heel > 999'999'999)
        return -1;
    int k = 0;
    // Each power of ten that fits raises the class by one: 1234 passes 10, 100 and 1000 and stops
    // at 10.000, so it lands in class 3; 7 passes none and stays in class 0.
    for (std::int64_t grens = 10; heel >= grens; grens *= 10)
        ++k;
    return k;
}

QString BoekingsRecap::klasseNaam(int k)
{
    static const std::array<const char*, AantalKlassen> namen{
        "categorie tot 9",
        "categorie 10 - 99",
        "categorie 100 - 999",
        "categorie 1.000 - 9.999",
        "categorie 10.000 - 99.999",
        "categorie 100.000 - 999.999",
        "categorie 1.000.000 - 9.999.999",
        "categorie 10.000.000 - 99.999.999",
        "categorie 100.000.000 - 999.999.999",
    };
    // A class outside 0 to 8 gives a null string here, whereas aantal() and totaal() index without
    // a check.
    return k >= 0 && k < AantalKlassen ? QString::fromUtf8(namen[std::size_t(k)]) : QString();
}

void BoekingsRecap::leeg()
{
    aantal_.fill(0);
    totaal_.fill(Currency());
}

void BoekingsRecap::tel(Currency bedrag)
{
    const int k = klasse(bedrag);
    // An amount without a class is left out of the recap, though the run still adds it to its
    // debit or credit total.
    if (k < 0)
        return;
    ++aantal_[std::size_t(k)];
    // The exact total: no rounding to whole units on the way.
    totaal_[std::size_t(k)] += bedrag;
}

// Divides the exact class total by the count, so amounts of 10 and 15.50 give 12.75; the test
// avoids dividing by zero.
double BoekingsRecap::gemiddelde(int k) const
{
    const std::int64_t n = aantal(k);
    return n == 0 ? 0.0 : totaal(k).toDouble() / double(n);
}

RecapRegel RecapCijfers(const Session& s, const BoekingsRecap& r, int k)
{
    if (r.aantal(k) == 0)
        return {};
    return {QString::number(r.aantal(k)), FormatBedrag(s, r.gemiddelde(k)), FormatBedrag(s, r.totaal(k))};
}

// ---- the run

BoekingsResultaat DraaiBoekingsoverzicht(Session& s, const BoekingsSelectie& sel, const std::function<void(int)>& voortgang)
{
    BoekingsResultaat res;
    db::Database& d = s.database();
    // With a count of zero the run ends here, with no rows and zero totals, before any description
    // is read.
    const std::int64_t totaal = tabellen::AantalMutaties(d);
    if (totaal == 0)
        return res;

    // The descriptions of the extended presentation, read once.
    QHash<QString, QString> rekeningen;
    QHash<int, QString> dagboeken;
    // Only the extended presentation has description columns, so the compact run skips both reads.
    // Looking the texts up in memory saves a query per row.
    if (sel.uitgebreid) {
        for (const tabellen::RekeningRij& r : tabellen::LeesRekeningen(d))
            rekeningen.insert(r.GrootboekReknr, r.Omschrijving);
        for (const tabellen::DagboekRij& j : tabellen::LeesDagboeken(d))
            dagboeken.insert(j.DagboekKode, j.Omschrijving);
    }
    // With the cost-centre selection every listed row carries the chosen centre's description.
    const QString gekozenKostenplaats =
        sel.kostenplaats ? GetCodeOmschrijving(CodeLijstPad(s, QStringLiteral("kstpl.dat")), sel.kostenplaatsCode)
                         : QString();

    // The constant condition lets every selection below append its own AND. Values are bound by
    // position, so each one must be added in the order of its question mark.
    QString sql = QStringLiteral(
        "SELECT GrootboekReknr, Kostenplaats, DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving, Bedrag, DCKode "
        "FROM GrootboekMutaties WHERE 1");
    std::vector<db::Value> waarden;
    // Both limits are included: a range of 10 to 20 lists amounts of exactly 10 and exactly 20.
    if (sel.bedrag) {
        sql += QStringLiteral(" AND Bedrag >= ? AND Bedrag <= ?");
        waarden.emplace_back(sel.bedragVanaf);
        waarden.emplace_back(sel.bedragTotEnMet);
    }
    if (sel.datum) {
        // An empty closing date lists nothing; an empty opening date leaves the range open.
        sql += QStringLiteral(" AND BoekingsDatum >= ? COLLATE BINARY AND BoekingsDatum <= ? COLLATE BINARY");
        waarden.emplace_back(sel.datumVanaf);
        waarden.emplace_back(sel.datumTotEnMet);
    }
    if (sel.kostenplaats) {
        sql += QStringLiteral(" AND Kostenplaats = ?");
        waarden.emplace_back(sel.kostenplaatsCode);
    }
    sql += QStringLiteral(" ORDER BY GrootboekReknr, rowid");

    auto q = d.query(sql, waarden);
    Procentteller teller(voortgang, totaal);
    const QString onbekend = QStringLiteral("onbekend!!!");
    while (q.next()) {
        teller.tel();
        const QString reknr = q.value(0).toString();
        // Null becomes -1, so that a mutation without a cost centre can be told from one with code
        // 0.
        const int kp = q.value(1).isNull() ? -1 : q.value(1).toInt32();
        const int dagboek = q.value(2).toInt32();
        const Currency bedrag = q.currency(6);
        const QString dc = q.value(7).toString();
        // Without the selection the cell shows the code padded to two digits, 5 as "05", and "00"
        // for a mutation without a cost centre.
        QString kostenplaats = sel.kostenplaats ? gekozenKostenplaats
                                                : (kp == -1 ? QStringLiteral("00") : PadLeftZeros(kp, 2));

        LijstRij r;
        // From here the cells are pushed strictly in column order; the extended branch adds the
        // two descriptions next to the codes they explain.
        r.cellen.reserve(sel.uitgebreid ? int(AantalBoekingUitgebreidKolommen) : int(AantalBoekingCompactKolommen));
        r.cellen.push_back(LijstWaarde::tekst(reknr));
        r.cellen.push_back(LijstWaarde::tekst(kostenplaats));
        if (sel.uitgebreid) {
            // An account or journal that the lookup lacks is shown as unknown; its row is still
            // listed and counted.
            auto rek = rekeningen.constFind(reknr);
            r.cellen.push_back(LijstWaarde::tekst(rek == rekeningen.constEnd() ? onbekend : *rek));
            r.cellen.push_back(LijstWaarde::tekst(QString::number(dagboek)));
            auto dgb = dagboeken.constFind(dagboek);
            r.cellen.push_back(LijstWaarde::tekst(dgb == dagboeken.constEnd() ? onbekend : *dgb));
        } else {
            r.cellen.push_back(LijstWaarde::tekst(QString::number(dagboek)));
        }
        r.cellen.push_back(LijstWaarde::tekst(q.value(3).toString()));
        // The date and the amount are formatted when shown, right-aligned in 15 characters
        // (so they sort as such texts) and never cut.
        r.cellen.push_back(LijstWaarde::datum(q.value(4).toString()));
        r.cellen.push_back(LijstWaarde::tekst(q.value(5).toString()));
        r.cellen.push_back(LijstWaarde::bedrag(bedrag));
        r.cellen.push_back(LijstWaarde::tekst(dc));
        // The document number stands in column 3 of the compact list but column 5 of the extended
        // one; the tag holds it in one place for both.
        r.tag = q.value(3).toString();
        res.rijen.push_back(std::move(r));

        // Overwritten on every pass, so the last row's text remains. The move has to come after
        // the cell was filled from the same string.
        res.kostenplaatsTekst = std::move(kostenplaats);
        // Debit and credit amounts are counted alike, by size only.
        if (!sel.uitgebreid)
            res.recap.tel(bedrag);
        // A row whose code is neither D nor C is listed but enters neither total.
        if (dc == u"D")
            res.totaalDebet += bedrag;
        else if (dc == u"C")
            res.totaalCredit += bedrag;
    }
    return res;
}

} // namespace tv::reports
