/*
 * Selects the open items for a payment run and carries them to the list and the export.
 * LeesSelectieposten runs the query and hands each item to a callback; SelecteerBetaaladvies uses
 * that callback to test range and due date and passes what remains to NeemOp, which keeps items
 * and total together. SelectieRij then turns an item into a list row, SelectieTotaal recounts the
 * checked rows, and BetaaladviesKnoppen derives the button states from that total. ExportPost
 * starts from the item itself, not from its displayed cells.
 */
#include "relations/Betaaladvies.h"

#include "common/Bankrekening.h"
#include "common/CodeLijst.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "relations/OpenstaandePosten.h"

#include <cstdio>

namespace tv::relations {

using namespace tv::common;

std::vector<Betaalwijze> LeesBetaalwijzen(const Session& s, bool alleenIncasso)
{
    std::vector<Betaalwijze> uit;
    const std::vector<CodeLijstRecord> records = LeesCodeLijst(CodeLijstPad(s, QStringLiteral("betkd.dat")), 99);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].inGebruik())
            continue;
        QString tekst = records[i].Omschrijving.trimmed();
        tekst.remove(QChar(u'\0'));
        if (alleenIncasso && !tekst.toUpper().contains(QStringLiteral("INCASSO")))
            continue;
        // The code is the record's place in the file, counted from 1 with the skipped records
        // included. When record 2 is not in use, record 3 still gets code 3, as the relations have
        // it stored.
        uit.push_back({int(i) + 1, tekst});
    }
    return uit;
}

const QStringList& BetaalSorteervolgordeTeksten()
{
    // Only the first two sort orders are offered, so an entry's position here equals its position
    // in the full list.
    static const QStringList t{SorteervolgordeTeksten().mid(0, 2)};
    return t;
}

namespace {

// A date as it is stored, "yyyymmdd".
QString OpslagTekst(const QDate& d)
{
    // Eight digits and the closing zero fit easily. The zero padding matters: it makes comparing
    // two stored dates as text the same as comparing them as dates.
    char t[16];
    std::snprintf(t, sizeof t, "%04d%02d%02d", d.year(), d.month(), d.day());
    return QString::fromLatin1(t);
}

} // namespace

QString Vervaldatum(const QString& faktuurdatum, int betaalDagen)
{
    const auto d = OpgeslagenDatum(faktuurdatum);
    if (!d)
        return {};
    // Calendar days are added across month ends: "20120115" with a term of 30 gives "20120214".
    return OpslagTekst(d->addDays(betaalDagen));
}

void LeesSelectieposten(db::Database& db, int relsoort, const std::vector<int>& betaalwijzen, Sorteervolgorde volgorde,
                        const QDate& vandaag, const std::function<void(const SelectieRelatie&, Selectiepost&&)>& bijPost)
{
    // With no method chosen nothing can match, so the query with its empty IN list is not run.
    if (betaalwijzen.empty())
        return;
    // The kind of relation fills the first marker and the codes those of the IN list, in the same
    // order. Three codes give "?, ?, ?" and four parameters.
    std::vector<db::Value> param{relsoort};
    QString in;
    for (int code : betaalwijzen) {
        in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        param.push_back(code);
    }
    // The relations in the order of the sort order's index, each with its items in the order
    // they were added; Null reads as empty, 0 or false.
    auto q = db.query(
        QStringLiteral("SELECT o.rowid, r.relnr, r.bedrijfsnaam, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode,"
                       " r.Bedrijfswoonplaats, r.BankNr, r.PostbankNr, r.BetaalDagen, o.Faktuurnr, o.Faktuurdatum,"
                       " IFNULL(o.Faktuurbedrag, 0) - IFNULL(o.bedragbetaald, 0), o.Betalingskenmerk"
                       " FROM RelatieGegevens r JOIN OpenstaandePosten o ON o.relnr = r.relnr"
                       " WHERE IFNULL(r.Relsoort, 0) = ? AND r.BETAALWIJZE IN (") +
            in +
            QStringLiteral(") AND IFNULL(r.SALDO, 0) <> 0"
                           " AND (TRIM(IFNULL(r.BankNr, '')) <> '' OR TRIM(IFNULL(r.PostbankNr, '')) <> '')"
                           " AND IFNULL(o.IncassoBetalingFlag, 0) = 0"
                           " AND IFNULL(o.Faktuurbedrag, 0) - IFNULL(o.bedragbetaald, 0) > 0"
                           " ORDER BY r.\"%1\", r.rowid, o.rowid")
                .arg(SorteerVeld(volgorde)),
        param);
    // These values live across the rows. The query keeps a relation's items together, so its name,
    // address and account are put in display form once, at its first item. The callback gets r by
    // reference and must copy what it wants to keep, as the next relation overwrites it.
    SelectieRelatie r;
    // Needed because an empty stored number would equal the initial r.relnr, and the first
    // relation's texts would then never be filled.
    bool eerste = true;
    QString naam, adres, plaats, rekening;
    // Unset means no item has been seen yet, which differs from an item whose date text is empty.
    std::optional<QString> vorigeDatum;
    std::int64_t vorigeTermijn = 0;
    QString vorigeVerval;
    std::optional<int> vorigeDagen;
    auto tekst = [&](int k) {
        QString t;
        q.read(k, t);
        return t;
    };
    while (q.next()) {
        const QString relnr = tekst(1);
        if (eerste || relnr != r.relnr) {
            eerste = false;
            r.relnr = relnr;
            r.bedrijfsnaam = tekst(2);
            naam = JoinVoorvoegsel(r.bedrijfsnaam);
            adres = JoinVoorvoegsel(tekst(3)) + Spatie + tekst(4);
            plaats = FormatPostcode(tekst(5)) + Spatie + tekst(6);
            const QString bank = tekst(7).trimmed();
            // The bank account goes before the postbank number; the query has already left out
            // relations where both are blank.
            rekening = bank.isEmpty() ? tekst(8).trimmed() : bank;
        }
        Selectiepost p;
        p.rowid = q.integer(0);
        p.relnr = r.relnr; // one text for the relation's items
        p.naam = naam;
        p.adres = adres;
        p.plaats = plaats;
        p.rekening = rekening;
        p.faktuurnr = tekst(10);
        p.faktuurdatum = tekst(11);
        // Items of one date and term (most of a run) take the due date worked out once.
        const std::int64_t termijn = q.integer(9);
        // Both the date and the term must match before the previous result is reused, since either
        // one changes the due date.
        if (!vorigeDatum || p.faktuurdatum != *vorigeDatum || termijn != vorigeTermijn) {
            vorigeDatum = p.faktuurdatum;
            vorigeTermijn = termijn;
            // Cleared first, so that an item whose date cannot be read gets no due date or day
            // count left over from the item before it.
            vorigeVerval = {};
            vorigeDagen.reset();
            if (const auto d = OpgeslagenDatum(p.faktuurdatum)) {
                vorigeVerval = OpslagTekst(d->addDays(termijn));
                // Positive for a date in the past: an invoice of 5 January 2012 has 30 days on 4
                // February 2012.
                vorigeDagen = int(d->daysTo(vandaag));
            }
        } else {
            p.faktuurdatum = *vorigeDatum; // one text for the items of that date
        }
        p.vervaldatum = vorigeVerval;
        p.dagen = vorigeDagen;
        p.bedrag = q.currency(12);
        if (QString k; q.read(13, k))
            p.betalingskenmerk = std::move(k);
        bijPost(r, std::move(p));
    }
}

// Relation kind 1 restricts the run to creditors. With the limit "20120131" an item due on that
// day is kept and one due "20120201" is dropped.
void SelecteerBetaaladvies(db::Database& db, const BetaaladviesCriteria& c, const QDate& vandaag, Selectie& uit,
                           const SelectieVoortgang& voortgang)
{
    LeesSelectieposten(db, 1, c.betaalwijzen, c.volgorde, vandaag, [&](const SelectieRelatie& r, Selectiepost&& p) {
        if (c.bereik) {
            // The range follows the sort order: names when alphabetical, numbers otherwise. The
            // stored name is compared, not the display form in p.naam.
            const bool naam = c.volgorde == Sorteervolgorde::Alfabetisch;
            if (!KopInBereik(naam ? r.bedrijfsnaam : r.relnr, c.van, c.tot, naam))
                return;
        }
        // The limit compared as text; an item without a due date passes.
        if (!c.vervaldatum.trimmed().isEmpty() && p.vervaldatum > c.vervaldatum)
            return;
        NeemOp(uit, std::move(p), voortgang);
    });
}

void NeemOp(Selectie& uit, Selectiepost&& p, const SelectieVoortgang& voortgang)
{
    // Rounding comes before adding, so the total equals the sum of the amounts as shown: twice
    // 10.005 counts as 20.02, not 20.01. The item itself keeps its unrounded amount. This must
    // precede the move of p.
    uit.totaal += p.bedrag.roundedHalfAwayFromZero(2);
    uit.posten.push_back(std::move(p));
    // An empty function is allowed and means that nobody wants progress; calling it would throw.
    if (voortgang)
        voortgang(std::int64_t(uit.posten.size()));
}

std::vector<LijstKolom> SelectieKolommen(ClieopSoort soort)
{
    const bool betalen = soort == ClieopSoort::Betalingen;
    // The order must match SelectieKolom, because cells are fetched by those numbers.
    std::vector<LijstKolom> k{
        {QStringLiteral("relnr."), 1100},
        {QStringLiteral("naam"), 2250},
        {QStringLiteral("adres"), 2250},
        {QStringLiteral("postcode/woonplaats"), 2250},
        // An IBAN in groups of four is wider than the old numbers the column was made for.
        {QStringLiteral("bank/postbank"), 1250, true, false, 12, false, true},
        {QStringLiteral("factuurnr."), betalen ? 1150 : 1000, true, false, betalen ? 12 : 10},
        {QStringLiteral("factuurdatum"), 1150, true, true, 12},
        {QStringLiteral("vervaldatum"), 1150, true, true, 12},
        {QStringLiteral("bedrag"), 1000, true, true, 10, true},
        {QStringLiteral("dagen"), 750, true, true, 4},
    };
    // The payment reference comes last, so leaving it out for direct debits shifts no other
    // column.
    if (betalen)
        k.push_back({QStringLiteral("betalingskenmerk"), 2000, true});
    return k;
}

LijstRij SelectieRij(const Selectiepost& p)
{
    LijstRij r;
    r.id = p.rowid;
    // One cell per SelectieKolom value, in that order. A missing due date, day count or reference
    // becomes an empty value, so a day count of 0 stays distinct from none.
    r.cellen = {LijstWaarde::tekst(p.relnr),
                LijstWaarde::tekst(p.naam),
                LijstWaarde::tekst(p.adres),
                LijstWaarde::tekst(p.plaats),
                LijstWaarde::tekst(ToonBankrekening(p.rekening)),
                LijstWaarde::tekst(p.faktuurnr),
                LijstWaarde::datum(p.faktuurdatum),
                p.vervaldatum.isEmpty() ? LijstWaarde() : LijstWaarde::datum(p.vervaldatum),
                LijstWaarde::bedrag(p.bedrag),
                p.dagen ? LijstWaarde::getal(*p.dagen) : LijstWaarde(),
                p.betalingskenmerk ? LijstWaarde::tekst(*p.betalingskenmerk) : LijstWaarde()};
    return r;
}

Currency SelectieTotaal(const RapportLijstModel& lijst)
{
    Currency totaal;
    for (int i = 0; i < lijst.aantal(); ++i)
        if (lijst.aangevinkt(i))
            totaal += lijst.rij(i).cellen[SKolBedrag].alsBedrag().roundedHalfAwayFromZero(2);
    return totaal;
}

std::optional<KnoppenNaTelling> BetaaladviesKnoppen(Currency selectieTotaal, int rijen, bool vergrendeld)
{
    // No value tells the caller to leave the buttons alone, which is not the same as switching
    // both off.
    if (vergrendeld)
        return std::nullopt;
    if (!selectieTotaal.isZero())
        return KnoppenNaTelling{true, true};
    // Without a selection total, three rows still allow printing but not exporting; an empty list
    // allows neither.
    return KnoppenNaTelling{rijen > 0, false};
}

ClieopPost ExportPost(const Selectiepost& p)
{
    ClieopPost e;
    e.rowid = p.rowid;
    e.relnr = p.relnr.trimmed();
    e.naam = p.naam.trimmed();
    e.plaats = p.plaats.trimmed();
    // Dots and blanks still left after KaleBankrekening are taken out, so the export gets an
    // unbroken account number.
    e.rekening = KaleBankrekening(p.rekening).remove(u'.').remove(u' ');
    e.faktuurnr = p.faktuurnr.trimmed();
    e.bedrag = p.bedrag;
    // An absent reference becomes an empty text here, so the export item no longer tells the two
    // apart.
    e.betalingskenmerk = p.betalingskenmerk.value_or(QString());
    return e;
}

} // namespace tv::relations
