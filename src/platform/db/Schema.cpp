#include "platform/db/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

namespace tv::db {

namespace {

QString quoted(const QString& ident)
{
    return u'"' + QString(ident).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The bank-account fields take an IBAN (at most 34 characters).
void VerbreedBankrekeningen(Database& db)
{
    const QStringList bank{QStringLiteral("BankNr"), QStringLiteral("PostbankNr")};
    VerbreedTekstvelden(db, QStringLiteral("Dagboek"), {QStringLiteral("Bankrekening")}, 34);
    VerbreedTekstvelden(db, QStringLiteral("RelatieGegevens"), bank, 34);
    VerbreedTekstvelden(db, QStringLiteral("UserGegevens"),
                        {QStringLiteral("GiroNr"), QStringLiteral("BankNr"), QStringLiteral("incassorekening")}, 34);
    VerbreedTekstvelden(db, QStringLiteral("JournaalSubAdministratie"), bank, 34);
    VerbreedTekstvelden(db, QStringLiteral("LedenGegevens"), bank, 34);
}

// Fields added at the end of their tables, each where the table lacks it (a file may have been
// made with them by a newer program and set back). A text field compares without case.
struct NieuwVeld {
    const char *tabel, *veld, *soort;
};
template <std::size_t N>
void VoegVeldenToe(Database& db, const NieuwVeld (&velden)[N])
{
    for (const auto& v : velden) {
        auto q = db.query(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                          {Value(QLatin1String(v.tabel)), Value(QLatin1String(v.veld))});
        const bool tekst = QLatin1String(v.soort).startsWith(QLatin1String("TEXT"));
        if (q.next() && q.integer(0) == 0)
            db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
                           .arg(quoted(QLatin1String(v.tabel)), quoted(QLatin1String(v.veld)), QLatin1String(v.soort),
                                tekst ? QStringLiteral(" COLLATE NOCASE") : QString()));
    }
}

// The fields of the SEPA files.
void VoegSepaveldenToe(Database& db)
{
    const NieuwVeld velden[] = {
        {"RelatieGegevens", "BIC", "TEXT(11)"},      {"RelatieGegevens", "MandaatId", "TEXT(35)"},
        {"RelatieGegevens", "MandaatDatum", "TEXT(8)"}, {"RelatieGegevens", "MandaatSoort", "TEXT(4)"},
        {"UserGegevens", "IncassantId", "TEXT(35)"}, {"UserGegevens", "BIC", "TEXT(11)"},
    };
    VoegVeldenToe(db, velden);
}

// A posted statement line that is one transaction of a batch entry keeps the entry's own
// reference and amount.
void VoegAfschriftpostToe(Database& db)
{
    const NieuwVeld velden[] = {
        {"Telebankregels", "Postreferentie", "TEXT(64)"},
        {"Telebankregels", "Postbedrag", "CURRENCY"},
    };
    VoegVeldenToe(db, velden);
}

// A posted statement line of the own collections and payments keeps its end-to-end id and how
// it was settled, so that a return takes back what that line did.
void VoegEigenVerrekeningToe(Database& db)
{
    const NieuwVeld velden[] = {
        {"Telebankregels", "EindeTotEinde", "TEXT(35)"},
        {"Telebankregels", "Verrekend", "CURRENCY"},
        {"Telebankregels", "Uitzoekrest", "CURRENCY"},
    };
    VoegVeldenToe(db, velden);
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"Telebankregels__EindeTotEinde\" "
                              "ON \"Telebankregels\" (\"EindeTotEinde\")"));
}

} // namespace

const TableDef* findTableDef(const QString& table)
{
    for (const auto& t : schemaTables())
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Numbered steps from older layouts. Append; never change a step that has shipped.
const std::vector<Migration>& schemaMigrations()
{
    static const std::vector<Migration> steps = {
        {1, ""}, // the first layout
        // One account's mutations in booking-date order.
        {2, "CREATE INDEX IF NOT EXISTS \"GrootboekMutaties__GrootboekreknrDatum\" "
            "ON \"GrootboekMutaties\" (\"GrootboekReknr\", \"GrbrekBoekdatum\")"},
        // Documents under correction and the pending balance rebuild.
        {3, "CREATE TABLE IF NOT EXISTS \"CorrectieInBehandeling\" (\"Soort\" TEXT(1) COLLATE NOCASE, "
            "\"BoekstukNr\" TEXT(20) COLLATE NOCASE, \"DagboekKode\" SMALLINT DEFAULT 0, "
            "\"Gebruiker\" TEXT(50) COLLATE NOCASE, \"Computer\" TEXT(100) COLLATE NOCASE, "
            "\"Start\" TEXT(14) COLLATE NOCASE, \"Claimant\" TEXT(64) COLLATE NOCASE); "
            "CREATE UNIQUE INDEX IF NOT EXISTS \"CorrectieInBehandeling__PrimaryKey\" "
            "ON \"CorrectieInBehandeling\" (\"Soort\", \"BoekstukNr\")"},
        // The sums per account of chosen cost centres read this index alone.
        {4, "CREATE INDEX IF NOT EXISTS \"GrootboekMutaties__KostenplaatsSaldo\" "
            "ON \"GrootboekMutaties\" (\"Kostenplaats\", \"GrootboekReknr\", \"DCKode\", \"Bedrag\")"},
        // The invoicing screen that stored a work line.
        {5, "ALTER TABLE \"Ordergegevens\" ADD COLUMN \"Eigenaar\" TEXT(64) COLLATE NOCASE"},
        // Bank accounts as IBAN.
        {6, "", VerbreedBankrekeningen},
        // The bank statement lines posted, by their identity at the bank.
        {7, "CREATE TABLE IF NOT EXISTS \"Telebankkenmerken\" (\"Kenmerk\" TEXT(200) COLLATE NOCASE, "
            "\"DagboekKode\" SMALLINT DEFAULT 0, \"BoekstukNr\" TEXT(20) COLLATE NOCASE, "
            "\"Boekingsjaar\" TEXT(4) COLLATE NOCASE); "
            "CREATE UNIQUE INDEX IF NOT EXISTS \"Telebankkenmerken__PrimaryKey\" "
            "ON \"Telebankkenmerken\" (\"Kenmerk\")"},
        // A payment or collection file on its way into its folder.
        {8, "CREATE TABLE IF NOT EXISTS \"BetaalbestandInBehandeling\" (\"Claimant\" TEXT(64) COLLATE NOCASE, "
            "\"Map\" LONGTEXT COLLATE NOCASE, \"Bestand\" TEXT(255) COLLATE NOCASE, "
            "\"Tijdelijk\" TEXT(255) COLLATE NOCASE, \"Stap\" SMALLINT DEFAULT 0, \"Posten\" LONGTEXT COLLATE NOCASE, "
            "\"Eerste\" LONGTEXT COLLATE NOCASE, \"Opruimen\" LONGTEXT COLLATE NOCASE); "
            "CREATE UNIQUE INDEX IF NOT EXISTS \"BetaalbestandInBehandeling__PrimaryKey\" "
            "ON \"BetaalbestandInBehandeling\" (\"Claimant\")"},
        // Covering indexes: the gift sums per member, instead of every payment row fetched by rowid,
        // and the balance list over a range of periods, in account order.
        {14, "CREATE INDEX IF NOT EXISTS \"Betalingen__GiftJaarSom\" "
             "ON \"Betalingen\" (\"Relsoort\", \"Boekjaar\", \"relnr\", \"bedragbetaald\"); "
             "CREATE INDEX IF NOT EXISTS \"Betalingen__GiftRekeningSom\" "
             "ON \"Betalingen\" (\"Relsoort\", \"relnr\", \"GrbNrRelNrBetDatum\", \"bedragbetaald\"); "
             "CREATE INDEX IF NOT EXISTS \"GrootboekMutaties__PeriodeSaldo\" ON \"GrootboekMutaties\" "
             "(\"GrootboekReknr\", \"Periode\", \"Kostenplaats\", \"DCKode\", \"Bedrag\")"},
        // The SEPA files: the BIC and the mandate of a relation, the creditor identifier and the
        // own BIC in the settings.
        {15, "", VoegSepaveldenToe},
        // The bank statement lines posted, by what they say (replaces the identities by place of
        // step 7, which stay unread).
        {16, "CREATE TABLE IF NOT EXISTS \"Telebankregels\" (\"Rekening\" TEXT(34) COLLATE NOCASE, "
             "\"Boekdatum\" TEXT(8) COLLATE NOCASE, \"Zijde\" TEXT(1) COLLATE NOCASE, \"Bedrag\" CURRENCY, "
             "\"Bankreferentie\" TEXT(64) COLLATE NOCASE, \"Tegenrekening\" TEXT(34) COLLATE NOCASE, "
             "\"Tekst\" TEXT(140) COLLATE NOCASE, \"DagboekKode\" SMALLINT DEFAULT 0, "
             "\"BoekstukNr\" TEXT(20) COLLATE NOCASE, \"Boekingsjaar\" TEXT(4) COLLATE NOCASE); "
             "CREATE INDEX IF NOT EXISTS \"Telebankregels__RekeningDatum\" "
             "ON \"Telebankregels\" (\"Rekening\", \"Boekdatum\")"},
        // The general information of the annual reports, kept between openings.
        {19, "CREATE TABLE IF NOT EXISTS \"JaarrapportAlgemeen\" (\"Soort\" SMALLINT DEFAULT 0, "
             "\"Veld\" SMALLINT DEFAULT 0, \"Tekst\" TEXT(100) COLLATE NOCASE); "
             "CREATE UNIQUE INDEX IF NOT EXISTS \"JaarrapportAlgemeen__PrimaryKey\" "
             "ON \"JaarrapportAlgemeen\" (\"Soort\", \"Veld\")"},
        // The transactions of the program's own SEPA batches, by the batch's payment
        // information id; a statement line of the batch as a whole is read as them. A posted
        // statement line of a batch entry keeps the entry's reference and amount.
        {20, "CREATE TABLE IF NOT EXISTS \"Betaalbestandposten\" (\"Batch\" TEXT(35) COLLATE NOCASE, "
             "\"Zijde\" TEXT(1) COLLATE NOCASE, \"EindeTotEinde\" TEXT(35) COLLATE NOCASE, \"Bedrag\" CURRENCY, "
             "\"Tegenrekening\" TEXT(34) COLLATE NOCASE, \"Naam\" TEXT(70) COLLATE NOCASE, "
             "\"Omschrijving\" TEXT(140) COLLATE NOCASE); "
             "CREATE INDEX IF NOT EXISTS \"Betaalbestandposten__Batch\" ON \"Betaalbestandposten\" (\"Batch\")",
         VoegAfschriftpostToe},
        // A posted line of an own collection or payment: its end-to-end id and its settlement.
        {21, "", VoegEigenVerrekeningToe},
    };
    return steps;
}

int schemaVersion() { return schemaMigrations().back().version; }

QString declaredType(const FieldDef& f)
{
    switch (f.kind) {
    case FieldKind::Text: return QStringLiteral("TEXT(%1)").arg(f.size > 0 ? f.size : 255);
    case FieldKind::Memo: return QStringLiteral("LONGTEXT");
    case FieldKind::Byte: return QStringLiteral("TINYINT");
    case FieldKind::Int16: return QStringLiteral("SMALLINT");
    case FieldKind::Int32: return QStringLiteral("INT");
    case FieldKind::Currency: return QStringLiteral("CURRENCY");
    case FieldKind::Boolean: return QStringLiteral("BOOLEAN");
    case FieldKind::Double: return QStringLiteral("DOUBLE");
    case FieldKind::Date8: return QStringLiteral("TEXT(8)");
    }
    return QStringLiteral("TEXT");
}

QString sqliteIndexName(const QString& table, const QString& index)
{
    return table + QStringLiteral("__") + index;
}

QStringList createStatements(const TableDef& t)
{
    QStringList out;
    QStringList cols;
    for (const auto& f : t.fields) {
        QString c = quoted(QLatin1String(f.name)) + u' ' + declaredType(f);
        const bool text = f.kind == FieldKind::Text || f.kind == FieldKind::Memo || f.kind == FieldKind::Date8;
        if (text)
            c += QStringLiteral(" COLLATE NOCASE"); // text compares without case, as the program expects
        if (f.defaultSql)
            c += QStringLiteral(" DEFAULT ") + QLatin1String(f.defaultSql);
        cols << c;
    }
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(QLatin1String(t.name)), cols.join(QStringLiteral(", ")));
    for (const auto& ix : t.indexes) {
        QStringList keys;
        for (const char* k : ix.fields) {
            QString key = QLatin1String(k);
            const bool desc = key.startsWith(u'-');
            if (desc)
                key = key.mid(1);
            keys << quoted(key) + (desc ? QStringLiteral(" DESC") : QString());
        }
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                        quoted(sqliteIndexName(QLatin1String(t.name), QLatin1String(ix.name))),
                        quoted(QLatin1String(t.name)), keys.join(QStringLiteral(", ")));
    }
    return out;
}

void createDatabaseFile(const QString& path)
{
    auto db = Database::create(path);
    try {
        Transaction tx(*db);
        for (const auto& t : schemaTables())
            for (const auto& sql : createStatements(t))
                db->execute(sql);
        for (const auto& [table, sql] : initialRows())
            db->execute(QString::fromUtf8(sql));
        tx.commit();
        db->setUserVersion(schemaVersion());
    } catch (...) {
        db.reset();
        QFile::remove(path);
        throw;
    }
}

void migrate(Database& db)
{
    int version = db.userVersion();
    for (const auto& m : schemaMigrations()) {
        if (m.version <= version)
            continue;
        Transaction tx(db);
        if (m.sql && *m.sql)
            db.execute(QString::fromUtf8(m.sql));
        if (m.stap)
            m.stap(db);
        tx.commit();
        db.setUserVersion(m.version);
        version = m.version;
    }
}

void VerbreedTekstvelden(Database& db, const QString& tabel, const QStringList& velden, int lengte)
{
    QString sql;
    QString naam;
    {
        auto q = db.query(QStringLiteral("SELECT sql, name FROM sqlite_master WHERE type = 'table' AND name = ? "
                                         "COLLATE NOCASE"),
                          {Value(tabel)});
        if (!q.next())
            return; // a book without the table has nothing to widen
        sql = q.value(0).toString();
        naam = q.value(1).toString();
    }
    QStringList indexen;
    {
        auto q = db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                         "AND sql IS NOT NULL ORDER BY name"),
                          {Value(naam)});
        while (q.next())
            indexen << q.value(0).toString();
    }
    QStringList kolommen;
    {
        auto q = db.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {Value(naam)});
        while (q.next())
            kolommen << quoted(q.value(0).toString());
    }
    bool gewijzigd = false;
    for (const QString& veld : velden) {
        const QRegularExpression type(QStringLiteral("(\"%1\"\\s+TEXT)\\((\\d+)\\)")
                                          .arg(QRegularExpression::escape(veld)),
                                      QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = type.match(sql);
        if (!m.hasMatch() || m.captured(2).toInt() >= lengte)
            continue; // never narrowed
        sql.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + QStringLiteral("(%1)").arg(lengte));
        gewijzigd = true;
    }
    if (!gewijzigd)
        return;
    const QString nieuw = naam + QStringLiteral("__verbreed");
    const QRegularExpression kop(QStringLiteral("^CREATE TABLE\\s+(\"[^\"]*\"|\\S+)"),
                                 QRegularExpression::CaseInsensitiveOption);
    sql.replace(kop, QStringLiteral("CREATE TABLE ") + quoted(nieuw));
    db.execute(sql);
    const QString lijst = kolommen.join(QStringLiteral(", "));
    db.execute(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                   .arg(quoted(nieuw), lijst, quoted(naam)));
    db.execute(QStringLiteral("DROP TABLE %1").arg(quoted(naam)));
    db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(nieuw), quoted(naam)));
    for (const QString& ix : indexen)
        db.execute(ix);
}

} // namespace tv::db

namespace tv::db {

namespace {

QStringList Rijen(Database& db, const QString& sql)
{
    QStringList r;
    auto q = db.query(sql);
    while (q.next()) {
        QStringList v;
        for (int c = 0; c < q.columnCount(); ++c)
            v << q.value(c).toString();
        r << v.join(u'|');
    }
    return r;
}

} // namespace

QString SchemaAfwijking(Database& db)
{
    if (Rijen(db, QStringLiteral("PRAGMA journal_mode")).value(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("de database staat in WAL-modus");
    for (const QString& r : Rijen(db, QStringLiteral("SELECT type || '|' || name FROM sqlite_master "
                                                    "WHERE type IN ('view', 'trigger') ORDER BY name")))
        return (r.startsWith(QLatin1String("view")) ? QStringLiteral("onbekende view ") : QStringLiteral("onbekende trigger "))
               + r.section(u'|', 1);
    QStringList tabellen = Rijen(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    for (const QString& t : tabellen)
        if (!findTableDef(t))
            return QStringLiteral("onbekende tabel ") + t;
    for (const TableDef& t : schemaTables()) {
        const QString naam = QLatin1String(t.name);
        if (!tabellen.contains(naam, Qt::CaseInsensitive))
            return QStringLiteral("de tabel ") + naam + QStringLiteral(" ontbreekt");
        // The columns in stored order, each with the program's declared type.
        const QStringList kolommen = Rijen(db, QStringLiteral("SELECT name, type FROM pragma_table_xinfo('%1')")
                                                   .arg(QString(naam).replace(u'\'', QStringLiteral("''"))));
        QStringList verwacht;
        for (const FieldDef& f : t.fields)
            verwacht << QLatin1String(f.name) + u'|' + declaredType(f);
        if (kolommen.size() != verwacht.size())
            return QStringLiteral("de velden van de tabel ") + naam + QStringLiteral(" wijken af");
        for (int i = 0; i < kolommen.size(); ++i)
            if (kolommen[i].compare(verwacht[i], Qt::CaseInsensitive) != 0)
                return QStringLiteral("het veld ") + kolommen[i].section(u'|', 0, 0) + QStringLiteral(" van de tabel ")
                       + naam + QStringLiteral(" wijkt af");
        // The named indexes, each on its key fields, nothing more.
        // (A constraint's own index, origin "u" or "pk", is no index of the program either.)
        QStringList indexen = Rijen(db, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list('%1') "
                                                       "ORDER BY name")
                                            .arg(QString(naam).replace(u'\'', QStringLiteral("''"))));
        QStringList verwachteIndexen;
        for (const IndexDef& ix : t.indexes)
            verwachteIndexen << sqliteIndexName(naam, QLatin1String(ix.name)) + u'|' + (ix.unique ? u'1' : u'0');
        auto opNaam = [](QStringList& l) {
            std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        };
        opNaam(indexen);
        opNaam(verwachteIndexen);
        if (indexen.join(u',').compare(verwachteIndexen.join(u','), Qt::CaseInsensitive) != 0)
            return QStringLiteral("de indexen van de tabel ") + naam + QStringLiteral(" wijken af");
        for (const IndexDef& ix : t.indexes) {
            QStringList sleutels;
            for (const char* k : ix.fields) {
                QString v = QLatin1String(k);
                const bool aflopend = v.startsWith(u'-');
                sleutels << (aflopend ? v.mid(1) : v) + (aflopend ? QStringLiteral("|1") : QStringLiteral("|0"));
            }
            const QString ixNaam = sqliteIndexName(naam, QLatin1String(ix.name)).replace(u'\'', QStringLiteral("''"));
            const QStringList echt =
                Rijen(db, QStringLiteral("SELECT name, desc FROM pragma_index_xinfo('%1') WHERE key = 1 ORDER BY seqno").arg(ixNaam));
            if (echt.join(u',').compare(sleutels.join(u','), Qt::CaseInsensitive) != 0)
                return QStringLiteral("de index ") + QLatin1String(ix.name) + QStringLiteral(" van de tabel ") + naam
                       + QStringLiteral(" wijkt af");
        }
    }
    return {};
}

} // namespace tv::db
