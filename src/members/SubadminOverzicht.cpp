/*
 * Builds the overview of sub-administration lines, joining each line to the first ledger mutation
 * of its document and, where a member database is usable, to a member name, a fund name and a
 * receipt tick. The small readers turn typed limits and dates into values for the selection.
 * VulSubadminOverzicht first loads the lines into memory, then looks up the rest row by row, with
 * LedenOpzoeker caching names and funds. A failing member database does not stop the list: the
 * error is handed back beside the rows.
 */
#include "members/SubadminOverzicht.h"

#include "common/Datum.h"
#include "common/LedenSchema.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Voortgang.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtCore/QHash>

namespace tv::members {

using common::LijstRij;
using common::LijstWaarde;
using db::Value;

// Filled by column index, so the order of the assignments is free, but each index must stay below
// AantalSubadminKolommen. The cells of a row use the same indexes.
std::vector<common::LijstKolom> SubadminKolommen()
{
    std::vector<common::LijstKolom> k(AantalSubadminKolommen);
    k[KolSoBoekstuk] = {.kop = QStringLiteral("Boekstuknr."), .breedte = 1050};
    k[KolSoDatum] = {.kop = QStringLiteral("Boekdatum"), .breedte = 1150, .rechts = true, .opWaarde = true};
    k[KolSoLokaalNr] = {.kop = QStringLiteral("Lokaalnr."), .breedte = 1100, .rechts = true};
    k[KolSoNaam] = {.kop = QStringLiteral("Naam"), .breedte = 2500};
    k[KolSoFonds] = {.kop = QStringLiteral("Fonds"), .breedte = 1150};
    k[KolSoJaar] = {.kop = QStringLiteral("Jaar"), .breedte = 650};
    k[KolSoBedrag] = {.kop = QStringLiteral("Bedrag"), .breedte = 1150, .rechts = true, .opWaarde = true, .minLengte = 15};
    k[KolSoTermijn] = {.kop = QStringLiteral("Termijn"), .breedte = 750, .rechts = true, .opWaarde = true};
    return k;
}

// "-12" gives -12. "+12" would convert, but is refused by the sign test; "1-2" and a number beyond
// 64 bits already fail the conversion.
BoekstukGrens LeesBoekstukGrens(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const std::int64_t n = t.toLongLong(&ok);
    // Only digits after an optional sign: no blanks, separators or a second sign.
    if (!ok || t.contains(u'+') || t.lastIndexOf(u'-') > 0)
        return {.geldig = false};
    return {.geldig = true, .waarde = n};
}

// Has three outcomes: no value for a refused text, an empty string for no date given, and
// otherwise a date of eight characters. Callers must keep the first two apart.
std::optional<QString> LeesSelectieDatum(const Session& s, const QString& tekst)
{
    QString invoer = tekst.trimmed();
    if (invoer.isEmpty())
        return QString();
    if (invoer.size() != 6 && invoer.size() != 8)
        return std::nullopt;
    // Compares with '0' to '9' directly, because QChar's own digit test also accepts the digits of
    // other scripts.
    for (QChar c : invoer)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    QString resultaat;
    // All zeros are refused before CheckDatum sees them. The length of eight matters because the
    // overview compares dates as text, which gives date order only at equal length.
    if (invoer.toLongLong() == 0 || !common::CheckDatum(s, invoer, resultaat, true) || resultaat.size() != 8)
        return std::nullopt;
    return resultaat;
}

// With "M", "Jansen", initials that format to "P." and the prefix "van" the result is "Jansen,
// Dhr. P. van". The gender must match exactly, so the caller trims it; any other value gives no
// title.
QString OverzichtNaam(const QString& geslacht, const QString& achternaam, const QString& voornamen,
                      const QString& voorvoegsel)
{
    const QString titel = geslacht == u"M" ? QStringLiteral("Dhr.") : geslacht == u"V" ? QStringLiteral("Mevr.") : QString();
    const QString voorletters = common::FormatVoorletters(voornamen);
    const QString prefix = voorvoegsel.trimmed();
    const QString rest = prefix.isEmpty() ? voorletters.trimmed() : (voorletters + u' ' + prefix).trimmed();
    return (achternaam.trimmed() + QStringLiteral(", ") + titel + u' ' + rest).trimmed();
}

namespace {

QString tekstVan(const db::Query& q, int i) { return q.isNull(i) ? QString() : q.value(i).toString(); }

// The member database's answers for the lines: each member's name and each fund's name read
// once, the receipt asked per line by one prepared statement.
class LedenOpzoeker {
public:
    // Keeps a reference to the database, which must outlive this object. Statements are composed
    // once here, because the two packages differ in table and field names; a failure throws and
    // leaves no half-built object.
    LedenOpzoeker(db::Database& d, bool tiskel) : d_(d), tiskel_(tiskel)
    {
        // A field the sister product's table lacks reads as empty.
        const auto veld = [&](const QString& tabel, const char* naam) {
            const QString n = QString::fromLatin1(naam);
            return d.hasField(tabel, n) ? n : QStringLiteral("NULL");
        };
        // The names are the schema's; a name in a statement is always quoted.
        const common::LedenSchema m = common::LedenSchema::voor(tiskel ? common::LedenPakket::Tiskel : common::LedenPakket::Zorbel);
        const auto q = [](const QString& naam) { return u'"' + naam + u'"'; };
        const QString& leden = common::LedenSchema::LedenTabel;
        // When several rows carry the same member number, the one with the lowest rowid supplies
        // the name.
        lidSql_ = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE LokaalNr = ? ORDER BY LokaalNr, rowid LIMIT 1")
                      .arg(veld(leden, "Geslacht"), veld(leden, "Achternaam"), veld(leden, "VoorNamen"),
                           veld(leden, "VoorvoegselNaam"), q(leden));
        auto f = d.query(QStringLiteral("SELECT FondsNr, %1 FROM %2 ORDER BY FondsNr, rowid")
                             .arg(d.hasField(m.FondsenTabel, m.FondsNaamVeld) ? q(m.FondsNaamVeld) : QStringLiteral("NULL"),
                                  q(m.FondsenTabel)));
        while (f.next()) {
            // A NULL fund number counts as 0, as it does for the lines themselves, so the two
            // meet. Of funds with the same number the first row wins.
            const std::int64_t nr = f.isNull(0) ? 0 : f.integer(0);
            if (!fondsen_.contains(nr))
                fondsen_.insert(nr, tekstVan(f, 1));
        }
        // Tiskel's receipts by member and year, Zorbel's by its year-and-member key.
        ontvangstSql_ = (tiskel ? QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE LokaalNr = ?1 AND "
                                                 "CAST(Jaar AS INTEGER) = ?2 AND %2 = ?3 AND MaandBetaald = ?4)")
                                : QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE JaarLokaalNrIndex = ?1 "
                                                 "AND %2 = ?3 AND MaandBetaald = ?4)"))
                            .arg(q(m.OntvangstenTabel), q(m.FondsVeld));
        // Prepared now, so that a table without the fields fails before the first line.
        d.query(lidSql_, {Value(QString())});
        d.query(ontvangstSql_, {Value(QString()), Value(0), Value(0), Value(0)});
    }

    // An unknown member is cached too, so its number is queried once. The reference points into
    // the hash and may become invalid when a later call inserts a name; use or copy it at once.
    const QString& naam(const QString& lokaalNr)
    {
        auto it = namen_.constFind(lokaalNr);
        if (it != namen_.constEnd())
            return *it;
        auto q = d_.query(lidSql_, {Value(lokaalNr)});
        const QString n = q.next() ? OverzichtNaam(tekstVan(q, 0).trimmed(), tekstVan(q, 1), tekstVan(q, 2), tekstVan(q, 3))
                                   : NaamOnbekendTekst;
        return *namen_.insert(lokaalNr, n);
    }

    QString fonds(std::int64_t nr) const { return fondsen_.value(nr, FondsOnbekendTekst); }

    // For year "2024" and member "17" the key is "17" with the year compared as a number, or
    // "202417" when the package joins the two. A year that is no number is bound as 0 in the
    // separate value.
    bool ontvangen(const QString& lokaalNr, const QString& jaar, std::int64_t fonds, std::int64_t maand)
    {
        const Value sleutel = tiskel_ ? Value(lokaalNr) : Value(jaar + lokaalNr);
        auto q = d_.query(ontvangstSql_, {sleutel, Value(std::int64_t(jaar.trimmed().toLongLong())), Value(fonds), Value(maand)});
        return q.next() && q.integer(0) != 0;
    }

private:
    db::Database& d_;
    bool tiskel_;
    QString lidSql_, ontvangstSql_;
    QHash<QString, QString> namen_;
    QHash<std::int64_t, QString> fondsen_;
};

struct Regel {
    QString BoekstukNr, LokaalNr, Jaar;
    std::int64_t FondsNr = 0, MaandBetaald = 0;
    Currency Bedrag;
};

struct EersteMutatie {
    bool gevonden = false;
    QString BoekstukNr, BoekingsDatum;
};

} // namespace

SubadminVulling VulSubadminOverzicht(Session& s, db::Database* leden, int ledenDbStatus, const SubadminSelectie& sel,
                                     const std::function<void(int)>& voortgang)
{
    db::Database& d = s.database();
    std::vector<Regel> regels;
    {
        // One snapshot of the lines; the rows' look-ups then read between two progress reports.
        db::ReadTransaction lezen(d);
        // A limit that is switched off or not given is bound as NULL, which makes its condition
        // true for each line. The cast compares document numbers as numbers, so 9 comes before 10.
        const bool grens = sel.boekstuk;
        auto q = d.query(QStringLiteral("SELECT BoekstukNr, LokaalNr, Jaar, FondsNr, MaandBetaald, Bedrag "
                                        "FROM JournaalSubAdministratie WHERE subadmsoort = 1 "
                                        "AND (?1 IS NULL OR CAST(BoekstukNr AS INTEGER) >= ?1) "
                                        "AND (?2 IS NULL OR CAST(BoekstukNr AS INTEGER) <= ?2) "
                                        "ORDER BY BoekstukNr, rowid"),
                         {grens && sel.BoekstukVan ? Value(*sel.BoekstukVan) : Value(),
                          grens && sel.BoekstukTot ? Value(*sel.BoekstukTot) : Value()});
        while (q.next())
            regels.push_back({tekstVan(q, 0), tekstVan(q, 1), tekstVan(q, 2), q.isNull(3) ? 0 : q.integer(3),
                              q.isNull(4) ? 0 : q.integer(4), q.isNull(5) ? Currency() : q.currency(5)});
    }

    SubadminVulling uit;
    // The look-ups between two progress reports in one read of each database, the member
    // database's tables and funds first.
    const bool metLeden = leden && (ledenDbStatus == 1 || ledenDbStatus == 2);
    common::Leesvoortgang stap(d, voortgang, metLeden ? leden : nullptr);
    stap(0);
    std::optional<LedenOpzoeker> opzoeker;
    if (metLeden) {
        // A failed construction leaves opzoeker empty, so the loop below takes the same path as
        // without a member database, while the kept exception lets the caller report it.
        try {
            opzoeker.emplace(*leden, ledenDbStatus == 1);
        } catch (const std::exception&) {
            uit.ledenFout = std::current_exception();
        }
    }

    // The lines of one document follow each other: its first mutation is sought once.
    QString vorigDocument;
    EersteMutatie mutatie;
    bool eerste = true;
    const std::size_t n = regels.size();
    uit.rijen.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Reports the share finished before this row: four rows give 0, 25, 50 and 75. The 100
        // follows after the loop.
        stap(int(i * 100 / n));
        const Regel& r = regels[i];
        // The flag is needed for a first line with an empty document number, which would otherwise
        // equal the initial vorigDocument and skip its look-up.
        if (eerste || r.BoekstukNr != vorigDocument) {
            eerste = false;
            vorigDocument = r.BoekstukNr;
            auto m = d.query(QStringLiteral("SELECT BoekstukNr, BoekingsDatum FROM GrootboekMutaties WHERE BoekstukNr = ? "
                                            "ORDER BY BoekstukNr, rowid LIMIT 1"),
                             {Value(r.BoekstukNr)});
            mutatie = m.next() ? EersteMutatie{true, tekstVan(m, 0), tekstVan(m, 1)} : EersteMutatie{};
        }
        // Both date limits are inclusive. A line whose document has no mutation has no date to
        // test, so it stays in the list even when a date range is set.
        if (mutatie.gevonden && sel.datum && !(sel.DatumVan <= mutatie.BoekingsDatum && mutatie.BoekingsDatum <= sel.DatumTot))
            continue;

        LijstRij rij;
        rij.cellen.resize(AantalSubadminKolommen);
        if (mutatie.gevonden) {
            rij.cellen[KolSoBoekstuk] = LijstWaarde::tekst(mutatie.BoekstukNr);
            rij.cellen[KolSoDatum] = LijstWaarde::datum(mutatie.BoekingsDatum);
        } else {
            rij.cellen[KolSoBoekstuk] = LijstWaarde::tekst(GeenMutatieTekst);
            rij.cellen[KolSoDatum] = LijstWaarde::metTekst(LijstWaarde::opgeslagenDatum(0), GeenMutatieTekst);
        }
        rij.cellen[KolSoLokaalNr] = LijstWaarde::tekst(r.LokaalNr);
        if (opzoeker) {
            try {
                rij.cellen[KolSoNaam] = LijstWaarde::tekst(opzoeker->naam(r.LokaalNr));
                rij.cellen[KolSoFonds] = LijstWaarde::tekst(opzoeker->fonds(r.FondsNr));
                rij.aangevinkt = opzoeker->ontvangen(r.LokaalNr, r.Jaar, r.FondsNr, r.MaandBetaald);
            } catch (const std::exception&) {
                // The current row is cleared, so it shows no name beside a tick that could not be
                // determined. Earlier rows keep their data; later rows skip the look-ups because
                // opzoeker is now empty.
                uit.ledenFout = std::current_exception();
                opzoeker.reset();
                rij.cellen[KolSoNaam] = {};
                rij.cellen[KolSoFonds] = {};
                rij.aangevinkt = false;
            }
        }
        rij.cellen[KolSoJaar] = LijstWaarde::tekst(r.Jaar);
        rij.cellen[KolSoBedrag] = LijstWaarde::bedrag(r.Bedrag);
        rij.cellen[KolSoTermijn] = LijstWaarde::getal(r.MaandBetaald);
        // The tag keeps the line's own document number, also when the cell shows the text for a
        // missing mutation.
        rij.tag = r.BoekstukNr;
        uit.rijen.push_back(std::move(rij));
    }
    stap.eindeLezing();
    // Calling an empty std::function throws, hence the test.
    if (voortgang)
        voortgang(100);
    return uit;
}

} // namespace tv::members
