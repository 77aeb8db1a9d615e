/*
 * Reads relations from RelatieGegevens: one by its number, ordered lists, prefix searches and
 * look-ups by bank or giro number. Reading a relation or its kind goes through
 * EersteRelatieRijSql, so that both settle on the same row when a number occurs twice. The lists
 * and prefix searches take their sort column from kolom and put equal keys in rowid order. The
 * single look-ups by number each make a RelatieNummerZoeker for one call, while a run of them
 * keeps one.
 */
#include "common/tabellen/Relaties.h"

#include "common/Bankrekening.h"
#include "common/tabellen/Velden.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

std::optional<int> RelatieSoortVan(db::Database& db, const QString& relnr)
{
    auto q = db.query(QStringLiteral("SELECT Relsoort FROM RelatieGegevens WHERE ") + EersteRelatieRijSql(), {relnr});
    if (!q.next())
        return std::nullopt;
    // A Null kind counts as 0, a debtor, as in RelatieRij; nothing is returned only when there is
    // no row.
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

namespace {

// The key column of each index (fixed names, never input).
QString kolom(RelatieIndex index)
{
    switch (index) {
    case RelatieIndex::PrimaryKey: return QStringLiteral("relnr");
    case RelatieIndex::Bedrijfsnaam: return QStringLiteral("bedrijfsnaam");
    case RelatieIndex::BedrijfsWoonplaats: return QStringLiteral("Bedrijfswoonplaats");
    case RelatieIndex::PostcodeHuisnrIndex: return QStringLiteral("PostcodeHuisnrIndex");
    }
    // Reached only by a value outside the four of the enum, which then sorts by relation number.
    return QStringLiteral("relnr");
}

// A prefix for which the NOCASE order of the index gives a key range: plain ASCII whose
// last character can be stepped up.
bool asciiBereik(const QString& begin)
{
    // Accepts 0x20 to 0x7E. NOCASE folds ASCII letters only, so for other text its order does not
    // match the lower-case comparison of the search.
    for (QChar c : begin)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
            return false;
    return !begin.isEmpty();
}

} // namespace

QString indexNaam(RelatieIndex index)
{
    switch (index) {
    case RelatieIndex::PrimaryKey: return QStringLiteral("PrimaryKey");
    case RelatieIndex::Bedrijfsnaam: return QStringLiteral("Bedrijfsnaam");
    case RelatieIndex::BedrijfsWoonplaats: return QStringLiteral("BedrijfsWoonplaats");
    case RelatieIndex::PostcodeHuisnrIndex: return QStringLiteral("PostcodeHuisnrIndex");
    }
    return QStringLiteral("PrimaryKey");
}

QString RelnrSleutel(const QString& getypt, int positiesRelnr)
{
    const QString t = getypt.trimmed();
    qsizetype n = 0;
    // Compares with '0' to '9' themselves, so a digit of another script ends the number just as a
    // letter does.
    while (n < t.size() && t.at(n) >= u'0' && t.at(n) <= u'9')
        ++n;
    if (n == 0)
        return {};
    QString cijfers = t.left(n);
    // Zeros go before the width is checked: "00012" becomes "12" and fits a width of 4 as "0012".
    // One digit is kept, so "000" becomes "0" and then "0000".
    while (cijfers.size() > 1 && cijfers.startsWith(u'0'))
        cijfers.remove(0, 1);
    if (positiesRelnr <= 0)
        return cijfers;
    // A number that is too wide gives no key; cutting it off would point to another relation.
    if (cijfers.size() > positiesRelnr)
        return {};
    return QString(positiesRelnr - cijfers.size(), u'0') + cijfers;
}

std::optional<RelatieRij> LeesRelatie(db::Database& db, const QString& relnr)
{
    auto q = db.query(QStringLiteral("SELECT * FROM RelatieGegevens WHERE ") + EersteRelatieRijSql(), {relnr});
    return EersteRij<RelatieRij>(q);
}

bool BestaatRelatie(db::Database& db, const QString& relnr)
{
    auto q = db.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM RelatieGegevens WHERE relnr = ?)"), {relnr});
    // EXISTS gives a row for an unknown number too, so the value in it decides, not the presence
    // of a row.
    return q.next() && q.integer(0) != 0;
}

namespace {

// The first relation in the order of the index on a number column of the table.
const QString BankNrSql = QStringLiteral("SELECT relnr, Relsoort FROM RelatieGegevens WHERE BankNr = ? ORDER BY BankNr, rowid LIMIT 1");
// Of several relations with one number the lowest rowid wins, as in the bank number's query.
const QString PostbankNrSql =
    QStringLiteral("SELECT relnr, Relsoort FROM RelatieGegevens WHERE PostbankNr = ? ORDER BY PostbankNr, rowid LIMIT 1");

} // namespace

std::optional<RelatieSoort> RelatieMetBankNr(db::Database& db, const QString& nummer)
{
    return RelatieNummerZoeker(db).metBankNr(nummer);
}

std::optional<RelatieSoort> RelatieMetPostbankNr(db::Database& db, const QString& nummer)
{
    return RelatieNummerZoeker(db).metPostbankNr(nummer);
}

// '{' directly follows 'z' in ASCII. "NL12" compares as "nl12" and falls within the range, "123"
// sorts before it, and a Null number fails both comparisons.
bool RelatieNummerMetLetter(db::Database& db, bool giro)
{
    // A text that begins with a letter, either case, and only such a text, sorts by NOCASE from
    // "a" to before "{": one step through the column's index.
    auto q = db.query(giro ? QStringLiteral("SELECT EXISTS (SELECT 1 FROM RelatieGegevens WHERE PostbankNr >= 'a' "
                                            "AND PostbankNr < '{')")
                           : QStringLiteral("SELECT EXISTS (SELECT 1 FROM RelatieGegevens WHERE BankNr >= 'a' "
                                            "AND BankNr < '{')"));
    return q.next() && q.integer(0) != 0;
}

RelatieNummerZoeker::RelatieNummerZoeker(db::Database& db) : bank_(db, BankNrSql), giro_(db, PostbankNrSql) {}

std::optional<RelatieSoort> RelatieNummerZoeker::metBankNr(const QString& nummer)
{
    // An empty text is not looked up, since it would match a relation whose stored number is
    // empty.
    return nummer.isEmpty() ? std::nullopt : bank_.eerste({nummer});
}

std::optional<RelatieSoort> RelatieNummerZoeker::metPostbankNr(const QString& nummer)
{
    return nummer.isEmpty() ? std::nullopt : giro_.eerste({nummer});
}

std::vector<RelatieRegel> RelatiesMetRekening(db::Database& db, const QString& iban)
{
    const RekeningZoekopdracht z = RekeningZoekopdrachtVan(db, QStringLiteral("RelatieGegevens"),
                                                           QStringLiteral("relnr, bedrijfsnaam, BankNr, PostbankNr"),
                                                           {"BankNr", "PostbankNr"}, iban);
    auto q = db.query(z.sql, z.waarden);
    std::vector<RelatieRegel> gevonden;
    while (q.next()) {
        // The query only supplies candidates; RekeningenGelijk decides, and one matching number of
        // the two is enough. Columns 2 and 3 are BankNr and PostbankNr in the field list above.
        if (!common::RekeningenGelijk(q.value(2).toString(), iban) && !common::RekeningenGelijk(q.value(3).toString(), iban))
            continue;
        // Compares with the last relation found only, so a repeated number is listed once as long
        // as its rows follow each other.
        if (gevonden.empty() || gevonden.back().relnr != q.value(0).toString())
            gevonden.push_back({q.value(0).toString(), q.value(1).toString()});
    }
    return gevonden;
}

QString EersteRelatieRijSql()
{
    // Holds one "?", the relation number. For an unknown number MIN gives Null, which equals no
    // rowid, so a read finds nothing and an update changes nothing; otherwise exactly one row
    // matches.
    return QStringLiteral("rowid = (SELECT MIN(rowid) FROM RelatieGegevens WHERE relnr = ?)");
}

std::vector<RelatieRegel> RelatieLijst(db::Database& db, RelatieIndex volgorde)
{
    // The column name cannot be bound, so it is put into the text; it comes from kolom and never
    // from input.
    auto q = db.query(QStringLiteral("SELECT relnr, bedrijfsnaam FROM RelatieGegevens ORDER BY \"%1\", rowid")
                          .arg(kolom(volgorde)));
    return AlleRijen<RelatieRegel>(q);
}

void RelatiesVanSoort(db::Database& db, int relsoort, const std::function<void(RelatieAdresRegel&&)>& elk)
{
    auto q = db.query(QStringLiteral("SELECT relnr, bedrijfsnaam, Bedrijfsadres1, bedrijfshuisnr, Bedrijfspostkode, "
                                     "Bedrijfswoonplaats, PostbankNr, BankNr FROM RelatieGegevens WHERE Relsoort = ? "
                                     "ORDER BY relnr, rowid"),
                      {relsoort});
    // Made once for the query, then reads whichever row is current. `elk` runs while the query is
    // still open, and no list is built up.
    const RijLezer<RelatieAdresRegel> lezer(q);
    while (q.next())
        elk(lezer.rij());
}

std::vector<RelatieRegel> ZoekRelaties(db::Database& db, RelatieIndex index, const QString& begin)
{
    // Without a prefix there is nothing to compare, so the plain list in the same order is the
    // answer.
    if (begin.isEmpty())
        return RelatieLijst(db, index);
    const QString k = kolom(index);
    const QString gezocht = begin.toLower();
    std::vector<RelatieRegel> uit;
    // A plain prefix reads only its key range of the index; any other text reads the whole
    // index. Both compare the prefix in lower case below.
    const bool bereik = asciiBereik(gezocht);
    QString sql = QStringLiteral("SELECT relnr, bedrijfsnaam, \"%1\" FROM RelatieGegevens").arg(k);
    std::vector<db::Value> params;
    if (bereik) {
        QString boven = gezocht;
        // The upper bound is the prefix with its last character raised by one: "jan" gives "jao",
        // so "Jansen" is within the range and "Jap" is not. For "z" the bound is "{".
        boven[boven.size() - 1] = QChar(boven.at(boven.size() - 1).unicode() + 1);
        sql += QStringLiteral(" WHERE \"%1\" >= ? AND \"%1\" < ?").arg(k);
        params = {gezocht, boven};
    }
    // Both ways of reading use this order, so the matches come out in index order without sorting
    // afterwards.
    sql += QStringLiteral(" ORDER BY \"%1\", rowid").arg(k);
    auto q = db.query(sql, params);
    const RijLezer<RelatieRegel> lezer(q);
    const qsizetype n = gezocht.size();
    while (q.next()) {
        const QString sleutel = q.value(2).toString();
        // Decides for both ways of reading. For a prefix such as "é" there is no range, and it is
        // this comparison that finds "É" as well, because toLower also folds letters outside
        // ASCII.
        if (sleutel.size() >= n && sleutel.left(n).toLower() == gezocht)
            uit.push_back(lezer.rij());
    }
    return uit;
}

} // namespace tv::tabellen
