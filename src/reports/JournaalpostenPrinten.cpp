/*
 * Turns a selection into the rows of the mutation list and later sets the printed mark on chosen
 * mutations. DraaiJournaalposten lets SQL apply the tests it can, applies the others to each row
 * read, and returns display rows and rowids side by side under the same index. MarkeerAfgedrukt
 * takes such rowids back, so the caller decides when the mark is set. The two steps share no state
 * but the database.
 */
#include "reports/JournaalpostenPrinten.h"

#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "reports/Procentteller.h"

namespace tv::reports {

using namespace tv::common;

using common::LijstRij;
using common::LijstWaarde;

// The order is that of JournaalpostKolom and of the cells pushed in DraaiJournaalposten. The print
// reads cells by that enum, so all three must change together.
std::vector<LijstKolom> JournaalpostKolommen()
{
    return {
        {.kop = QStringLiteral("Per."), .breedte = 600},
        {.kop = QStringLiteral("Dagbk."), .breedte = 700, .rechts = true},
        {.kop = QStringLiteral("Boekstuk"), .breedte = 900, .rechts = true},
        {.kop = QStringLiteral("Boekdatum"), .breedte = 1250, .rechts = true},
        {.kop = QStringLiteral("Reknr/kstpl."), .breedte = 1250, .rechts = true},
        {.kop = QStringLiteral("Omschrijving"), .breedte = 2500},
        {.kop = QStringLiteral("Bedrag dt."), .breedte = 1250, .rechts = true},
        {.kop = QStringLiteral("Bedrag cr."), .breedte = 1250, .rechts = true},
        {.kop = QStringLiteral("Relnr."), .breedte = 1000, .rechts = true},
        {.kop = QStringLiteral("Faktnr."), .breedte = 1000, .rechts = true},
    };
}

// Trimming works on the joined text, so journal 5 without a description reads "5 -".
std::vector<DagboekKeuze> JournaalpostDagboekKeuzes(Session& s)
{
    std::vector<DagboekKeuze> out;
    for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s.database()))
        out.push_back({(QString::number(d.DagboekKode) + QStringLiteral(" - ") + d.Omschrijving).trimmed(), d.DagboekKode});
    return out;
}

double BoekstukWaarde(const QString& boekstukNr)
{
    return NumeriekeWaarde(boekstukNr.trimmed());
}

namespace {

// A number zero-filled to two digits (as PadLeftZeros with width 2).
QString TweeCijfers(int n)
{
    // Handles 0 to 99 without a call: 7 gives '0' and '7', 42 gives '4' and '2'. Negative and
    // longer numbers go to PadLeftZeros.
    if (n >= 0 && n < 100) {
        const QChar c[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
        return QString(c, 2);
    }
    return PadLeftZeros(n, 2);
}

// Both bounds belong to the range. An empty upper text counts as 0, so with "100" and an empty
// text a value of 150 is outside.
bool buiten(double waarde, const QString& van, const QString& tm)
{
    return waarde < leadingNumber(van) || waarde > leadingNumber(tm);
}

} // namespace

JournaalpostenLijst DraaiJournaalposten(Session& s, const JournaalpostSelectie& sel,
                                        const std::function<void(int)>& voortgang)
{
    JournaalpostenLijst res;
    db::Database& d = s.database();
    const std::int64_t totaal = tabellen::AantalMutaties(d);
    // An empty table ends the run here, before the progress callback is ever called.
    if (totaal == 0)
        return res;

    // The tests that SQLite answers alike on the stored values go along as bound values: the
    // printed mark, the period, the journal and the booking dates (compared as text). The
    // ranges of document and account numbers compare numeric values read from the leading
    // digits, and the description test ignores case on every letter: both are tested here.
    QString sql = QStringLiteral(
        "SELECT rowid, Periode, DagboekKode, BoekstukNr, BoekingsDatum, GrootboekReknr, Kostenplaats, "
        "Omschrijving, DCKode, BTWEXBedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties WHERE 1");
    // Values are bound by position, so each condition below must add its values in the order of
    // its question marks.
    std::vector<db::Value> waarden;
    // A mark that is null counts as not printed.
    if (sel.alleenNieuwe)
        sql += QStringLiteral(" AND IFNULL(RecordPrinted, 0) = 0");
    if (sel.periode) {
        sql += QStringLiteral(" AND Periode >= ? AND Periode <= ?");
        waarden.emplace_back(leadingNumber(sel.periodeVan));
        waarden.emplace_back(leadingNumber(sel.periodeTm));
    }
    if (sel.dagboek && sel.dagboekKode) {
        sql += QStringLiteral(" AND DagboekKode = ?");
        waarden.emplace_back(std::int64_t(*sel.dagboekKode));
    }
    const bool opDatum = sel.datum && !sel.datumVan.isEmpty() && !sel.datumTm.isEmpty();
    if (opDatum) {
        // Dates written as yyyymmdd sort as text in calendar order, so a text comparison is
        // enough.
        sql += QStringLiteral(" AND BoekingsDatum >= ? COLLATE BINARY AND BoekingsDatum <= ? COLLATE BINARY");
        waarden.emplace_back(sel.datumVan);
        waarden.emplace_back(sel.datumTm);
    }
    // The print totals a document when the number changes from one row to the next, so the rows of
    // a document must come together.
    sql += QStringLiteral(" ORDER BY BoekstukNr, rowid");
    const QString bevat = sel.omschrijving ? sel.omschrijvingBevat.trimmed().toLower() : QString();
    // Text of blanks alone leaves this test on with an empty search text, which every description
    // contains, so no row drops out.
    const bool opOmschrijving = sel.omschrijving && !sel.omschrijvingBevat.isEmpty();

    auto q = d.query(sql, waarden);
    // Without a selection every mutation is listed.
    if (!sel.alleenNieuwe && waarden.empty() && !sel.boekstuk && !sel.rekening && !opOmschrijving) {
        // The total is the exact row count only when nothing limits the list. Empty `waarden`
        // covers period, journal and dates, since each of these binds values when it applies.
        res.rijen.reserve(std::size_t(totaal));
        res.rowids.reserve(std::size_t(totaal));
    }
    Procentteller teller(voortgang, totaal);
    while (q.next()) {
        // Counted before the tests below, so that rows they reject also move the progress.
        teller.tel();
        const QString boekstuk = q.value(3).toString();
        if (sel.boekstuk && buiten(leadingNumber(boekstuk), sel.boekstukVan, sel.boekstukTm))
            continue;
        const QString reknr = q.value(5).toString();
        if (sel.rekening && buiten(leadingNumber(reknr), sel.rekeningVan, sel.rekeningTm))
            continue;
        const QString omschrijving = q.value(7).toString();
        if (opOmschrijving && !omschrijving.toLower().contains(bevat))
            continue;

        const std::int64_t rowid = q.integer(0);
        // A null cost centre becomes -1 and is shown as "00": account 1300 gives "1300-00", and
        // with cost centre 5 "1300-05".
        const int kp = q.value(6).isNull() ? -1 : int(q.integer(6));
        const QString dc = q.value(8).toString();
        const Currency bedrag = q.currency(9);
        const QString relnr = q.value(10).toString();
        const QString faktnr = q.value(11).toString();

        LijstRij r;
        r.cellen.reserve(AantalJournaalpostKolommen);
        r.cellen.push_back(LijstWaarde::tekst(TweeCijfers(int(q.integer(1)))));
        r.cellen.push_back(LijstWaarde::getal(q.integer(2)));
        r.cellen.push_back(LijstWaarde::tekst(boekstuk.trimmed()));
        r.cellen.push_back(LijstWaarde::datum(q.value(4).toString()));
        QString rekKp = reknr.trimmed();
        rekKp += u'-';
        rekKp += kp == -1 ? QStringLiteral("00") : TweeCijfers(kp);
        r.cellen.push_back(LijstWaarde::tekst(std::move(rekKp)));
        r.cellen.push_back(LijstWaarde::tekst(omschrijving));
        // The amounts are never cut, however long they are.
        r.cellen.push_back(dc == u"D" ? LijstWaarde::bedrag(bedrag) : LijstWaarde());
        r.cellen.push_back(dc == u"C" ? LijstWaarde::bedrag(bedrag) : LijstWaarde());
        r.cellen.push_back(LijstWaarde::tekst(relnr.isEmpty() ? QStringLiteral("-") : relnr));
        r.cellen.push_back(LijstWaarde::tekst(faktnr.isEmpty() ? QStringLiteral("-") : faktnr));
        // The tag keeps the document number as stored, while its cell shows it trimmed.
        r.tag = boekstuk;
        res.rijen.push_back(std::move(r));
        // Pushed together with the row, so that both vectors keep the same length and index.
        res.rowids.push_back(dc == u"D" || dc == u"C" ? rowid : 0);
    }
    return res;
}

void MarkeerAfgedrukt(Session& s, const std::vector<std::int64_t>& rowids)
{
    // The rowids go in blocks of bound values, each block one statement.
    constexpr std::size_t Blok = 500;
    db::Database& d = s.database();
    db::Transaction tx(d);
    std::vector<db::Value> waarden;
    waarden.reserve(Blok);
    // Writes the gathered block and empties it for the next. The early return matters: without
    // values the size minus one would wrap and the statement would have a question mark with
    // nothing bound to it.
    auto schrijf = [&] {
        if (waarden.empty())
            return;
        QString sql = QStringLiteral("UPDATE GrootboekMutaties SET RecordPrinted = 1 WHERE rowid IN (?");
        // The first question mark is already in the text, so three rowids add two more and give
        // "(?, ?, ?)".
        sql += QStringLiteral(", ?").repeated(qsizetype(waarden.size() - 1));
        sql += u')';
        d.execute(sql, waarden);
        waarden.clear();
    };
    for (std::int64_t id : rowids) {
        if (id == 0)
            continue;
        waarden.emplace_back(id);
        if (waarden.size() == Blok)
            schrijf();
    }
    // Writes the remainder: 1200 rowids go as 500 and 500 in the loop and 200 here.
    schrijf();
    tx.commit();
}

} // namespace tv::reports
