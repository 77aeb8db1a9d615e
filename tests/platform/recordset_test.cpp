#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace tv;
using namespace tv::db;

namespace {

// A small table with a composite index (text, number) and a single one, some NULL keys.
class RecordsetTest : public ::testing::Test {
protected:
    // Adds the rows in the order b2, a1, a3, c1, b1, a2, so that a walk giving sorted keys can
    // only have them from the index and not from the order of adding.
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("t.mdb"));
        db = Database::create(path);
        // An index carries its table's name, two underscores and then the name setIndex() takes:
        // Regels__Omgekeerd is chosen as "Omgekeerd".
        db->execute(QStringLiteral(
            "CREATE TABLE \"Regels\" (\"Code\" TEXT(10) COLLATE NOCASE, \"Nr\" SMALLINT, \"Bedrag\" CURRENCY DEFAULT 0,"
            " \"Tekst\" TEXT(5) COLLATE NOCASE, \"Vlag\" BOOLEAN DEFAULT 0);"
            "CREATE UNIQUE INDEX \"Regels__PrimaryKey\" ON \"Regels\" (\"Code\", \"Nr\");"
            "CREATE INDEX \"Regels__Omgekeerd\" ON \"Regels\" (\"Nr\" DESC);"
            "CREATE INDEX \"Regels__Tekst\" ON \"Regels\" (\"Tekst\");"));
        // Code, Nr and Tekst of a row; a nullptr as the third becomes a NULL in the index on
        // Tekst, here for a1 and b1.
        const char* rows[][3] = {{"b", "2", "x"}, {"a", "1", nullptr}, {"a", "3", "y"}, {"c", "1", "x"},
                                 {"b", "1", nullptr}, {"a", "2", "z"}};
        auto rs = db->openTable(QStringLiteral("Regels"));
        for (auto& r : rows) {
            rs->addNew();
            rs->setField(QStringLiteral("Code"), r[0]);
            rs->setField(QStringLiteral("Nr"), QString::fromLatin1(r[1]));
            // The amount follows from Nr: 1, 2 and 3 give 1.50, 3.00 and 4.50. The six numbers add
            // up to 10, so the whole table holds 1500 cents, which the rollback test counts on.
            rs->setField(QStringLiteral("Bedrag"), Currency::fromCents(QString::fromLatin1(r[1]).toInt() * 150));
            rs->setField(QStringLiteral("Tekst"), r[2] ? Value(r[2]) : Value());
            rs->update();
        }
    }

    // The record's key as one short text, Code "a" and Nr 3 giving "a3". It needs a current
    // record, since field() throws without one.
    static QString key(Recordset& rs)
    {
        return rs.field(QStringLiteral("Code")).toString() + rs.field(QStringLiteral("Nr")).toString();
    }

    // Goes through the whole recordset in the order of the index set by the caller and leaves it
    // past the last record, so a caller that wants a current record afterwards must move or seek
    // again.
    static QStringList walk(Recordset& rs)
    {
        QStringList out;
        rs.moveFirst();
        while (!rs.eof()) {
            out << key(rs);
            rs.moveNext();
        }
        return out;
    }

    // Declared before db and so destroyed after it: the connection goes first, and only then the
    // directory with the file it had open.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

// Walks forward and back over the unique index, then forward over a descending one and over one
// with NULL keys, changing the index on the same recordset.
TEST_F(RecordsetTest, WalksInIndexOrderBothWays)
{
    auto rs = db->openTable(QStringLiteral("Regels"));
    rs->setIndex(QStringLiteral("PrimaryKey"));
    EXPECT_EQ(walk(*rs), QStringList({"a1", "a2", "a3", "b1", "b2", "c1"}));
    // The forward walk ended past the last record; moveLast() brings the recordset back to c1 for
    // the way back, which ends at bof().
    rs->moveLast();
    QStringList back;
    while (!rs->bof()) {
        back << key(*rs);
        rs->movePrevious();
    }
    EXPECT_EQ(back, QStringList({"c1", "b2", "b1", "a3", "a2", "a1"}));
    // A descending index.
    rs->setIndex(QStringLiteral("Omgekeerd"));
    // Only the numbers are compared: two rows have Nr 2 and three have Nr 1, and their order among
    // themselves is not part of what is checked.
    QStringList nrs;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        nrs << rs->field(QStringLiteral("Nr")).toString();
    EXPECT_EQ(nrs, QStringList({"3", "2", "2", "1", "1", "1"}));
    // NULL keys sort first and are not skipped.
    rs->setIndex(QStringLiteral("Tekst"));
    QStringList teksten;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        teksten << (rs->field(QStringLiteral("Tekst")).isNull() ? QStringLiteral("-") : rs->field(QStringLiteral("Tekst")).toString());
    EXPECT_EQ(teksten, QStringList({"-", "-", "x", "x", "y", "z"}));
}

// The comparisons =, >= and > give the first record in index order that fits, <= and < the last
// one. Fewer keys than the index has fields compare on the leading fields only: "=" on a gives a1,
// "<=" on a gives a3, and ">" on a passes over every a and gives b1.
TEST_F(RecordsetTest, SeeksOnCompositeIndexWithEachComparison)
{
    auto rs = db->openTable(QStringLiteral("Regels"));
    rs->setIndex(QStringLiteral("primarykey")); // index names in any case
    EXPECT_EQ(rs->index(), QStringLiteral("PrimaryKey"));
    // One seek and the key it must land on; nullptr stands for a seek that finds nothing.
    struct Case { const char* op; std::vector<Value> keys; const char* found; };
    const std::vector<Case> cases = {
        {"=", {"b", 1}, "b1"},      {"=", {"B", 2}, "b2"},  // text keys compare without case
        {"=", {"a"}, "a1"},         {"=", {"b", 9}, nullptr},
        {">=", {"a", 4}, "b1"},     {">=", {"b", 2}, "b2"},  {">=", {"c", 2}, nullptr},
        {">", {"a", 3}, "b1"},      {">", {"a"}, "b1"},      {">", {"c"}, nullptr},
        {"<=", {"b", 9}, "b2"},     {"<=", {"b", 1}, "b1"},  {"<=", {"a"}, "a3"},
        {"<", {"b", 1}, "a3"},      {"<", {"b"}, "a3"},      {"<", {"a", 1}, nullptr},
    };
    for (const auto& c : cases) {
        const bool ok = rs->seek(QString::fromLatin1(c.op), c.keys);
        SCOPED_TRACE(std::string(c.op) + " " + c.keys[0].toString().toStdString());
        EXPECT_EQ(ok, c.found != nullptr);
        EXPECT_EQ(rs->noMatch(), c.found == nullptr);
        if (c.found) {
            EXPECT_EQ(key(*rs), QString::fromLatin1(c.found));
        } else {
            // A failed seek leaves no current record, not even the one before it, so reading a
            // field throws instead of giving a value of the wrong row.
            EXPECT_FALSE(rs->hasCurrent());
            EXPECT_THROW(rs->field(QStringLiteral("Code")), DbError);
        }
    }
    // After a seek the walk goes on from the found record.
    rs->seek(QStringLiteral("="), {"a", 2});
    rs->moveNext();
    EXPECT_EQ(key(*rs), QStringLiteral("a3"));
    rs->moveNext();
    EXPECT_EQ(key(*rs), QStringLiteral("b1"));
    // A seek on a NULL key.
    rs->setIndex(QStringLiteral("Tekst"));
    // Unlike = in SQL, a seek on NULL does find the rows whose key is NULL. Two rows qualify, so
    // only the NULL itself is checked and not which row it is.
    ASSERT_TRUE(rs->seek(QStringLiteral("="), Value()));
    EXPECT_TRUE(rs->field(QStringLiteral("Tekst")).isNull());
    EXPECT_THROW(rs->setIndex(QStringLiteral("Bestaatniet")), DbError);
}

// Changes the index's own keys and deletes records while walking over that index; moveNext() must
// go on from where the record stood before the change.
TEST_F(RecordsetTest, WalkThatEditsAndDeletesSeesEachRowOnce)
{
    auto rs = db->openTable(QStringLiteral("Regels"));
    rs->setIndex(QStringLiteral("PrimaryKey"));
    QStringList seen;
    rs->moveFirst();
    while (!rs->eof()) {
        seen << key(*rs);
        if (rs->field(QStringLiteral("Code")).toString() == u"b") {
            // The deleted record still serves as the starting point of moveNext() below: after b1
            // is removed the walk comes to b2.
            rs->remove();
        } else {
            // Changing the key moves the record behind the others: it must not come again.
            rs->edit();
            // Code a becomes az, which sorts after a3 and before b1, so the changed a1 lies ahead
            // of the walk. Without protection az1 would turn up in the list of seen keys.
            rs->setField(QStringLiteral("Code"), rs->field(QStringLiteral("Code")).toString() + QStringLiteral("z"));
            rs->update();
        }
        rs->moveNext();
    }
    EXPECT_EQ(seen, QStringList({"a1", "a2", "a3", "b1", "b2", "c1"}));
    // Six records less b1 and b2.
    EXPECT_EQ(rs->recordCount(), 4);
    // A non-key edit on the other index's walk.
    rs->setIndex(QStringLiteral("Omgekeerd"));
    int n = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        rs->edit();
        rs->setField(QStringLiteral("Vlag"), true);
        rs->update();
        ++n;
    }
    EXPECT_EQ(n, 4);
    // Counted by a query of its own, so that the edits are seen in the table and not only in the
    // recordset that made them.
    auto q = db->query(QStringLiteral("SELECT count(*) FROM Regels WHERE Vlag = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 4);
}

// Follows one recordset through reading, a refused add and an accepted add. Field names count
// without case, and values come back in the kind their column declares.
TEST_F(RecordsetTest, FieldsByNameKindsDefaultsAndLimits)
{
    auto rs = db->openTable(QStringLiteral("Regels"));
    rs->setIndex(QStringLiteral("PrimaryKey"));
    ASSERT_TRUE(rs->seek(QStringLiteral("="), {"a", 3}));
    // Row a3 has 3 times 150 cents.
    EXPECT_EQ(rs->field(QStringLiteral("bedrag")).toCurrency(), Currency::fromCents(450));
    EXPECT_EQ(rs->field(QStringLiteral("BEDRAG")).type(), Value::Type::Currency);
    EXPECT_EQ(rs->field(QStringLiteral("Nr")).type(), Value::Type::Integer);
    EXPECT_THROW(rs->field(QStringLiteral("Geen")), DbError);
    rs->addNew();
    // The defaults can be read as soon as addNew() is called, before anything is written.
    EXPECT_EQ(rs->field(QStringLiteral("Bedrag")).toCurrency(), Currency());
    EXPECT_FALSE(rs->field(QStringLiteral("Vlag")).toBool());
    // Tekst takes five characters and this has seven; the next one is no number for a SMALLINT.
    // Both are refused in setField() already, and the record being added stays open for the fields
    // set below.
    EXPECT_THROW(rs->setField(QStringLiteral("Tekst"), "zeslang"), DbError);
    EXPECT_THROW(rs->setField(QStringLiteral("Nr"), "abc"), DbError);
    rs->setField(QStringLiteral("Code"), "a");
    rs->setField(QStringLiteral("Nr"), 3);
    try {
        // The key a3 exists already. The unique index is only checked on writing, so the failure
        // comes from update() and not from setField().
        rs->update();
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isDuplicate());
    }
    // Gives up the refused record, so that the seek and the next addNew() start without a pending
    // one.
    rs->cancelUpdate();
    // After adding, the record before addNew() stays current; lastModified() is the new one.
    ASSERT_TRUE(rs->seek(QStringLiteral("="), {"c", 1}));
    rs->addNew();
    rs->setField(QStringLiteral("Code"), "d");
    rs->setField(QStringLiteral("Nr"), 1);
    rs->update();
    EXPECT_EQ(key(*rs), QStringLiteral("c1"));
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(key(*rs), QStringLiteral("d1"));
}

// A recordset may read rows ahead, but it must not show them once they are out of date. The rows
// after a2 are deleted, added and changed by another connection, and the walk has to give them as
// they are by then.
TEST_F(RecordsetTest, WalkSeesWritesOfAnotherConnectionMadeDuringIt)
{
    auto rs = db->openTable(QStringLiteral("Regels"));
    rs->setIndex(QStringLiteral("PrimaryKey"));
    rs->moveFirst();
    rs->moveNext(); // a2; the rows after it are read ahead
    ASSERT_EQ(key(*rs), QStringLiteral("a2"));
    {
        // In a block of its own, so the second connection is gone before the walk goes on.
        auto other = Database::open(path);
        other->execute(QStringLiteral("DELETE FROM Regels WHERE Code = 'a' AND Nr = 3"));
        other->execute(QStringLiteral("INSERT INTO Regels (Code, Nr, Tekst) VALUES ('a', 4, 'nieuw')"));
        other->execute(QStringLiteral("UPDATE Regels SET Tekst = 'ander' WHERE Code = 'b' AND Nr = 1"));
    }
    QStringList rest;
    // Begins with moveNext() because a2 is still current. The deleted a3 is missing, the new a4
    // comes in its place and b1 shows its changed text.
    for (rs->moveNext(); !rs->eof(); rs->moveNext())
        rest << key(*rs) + u':' + rs->field(QStringLiteral("Tekst")).toString();
    EXPECT_EQ(rest.join(u' '), QStringLiteral("a4:nieuw b1:ander b2:x c1:x"));
}

// With no records both ends are reached at once, without any move, and a seek answers false rather
// than throwing. A table that does not exist is an error at opening.
TEST_F(RecordsetTest, EmptyTableHasEofAndBof)
{
    db->execute(QStringLiteral("CREATE TABLE Leeg (A TEXT(5)); CREATE INDEX \"Leeg__PrimaryKey\" ON Leeg (A)"));
    auto rs = db->openTable(QStringLiteral("leeg"));
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->bof());
    rs->setIndex(QStringLiteral("PrimaryKey"));
    EXPECT_FALSE(rs->seek(QStringLiteral("="), "x"));
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_THROW(db->openTable(QStringLiteral("Nergens")), DbError);
}

// Both ways out of a transaction without a commit: leaving the block, and an exception from a
// write. The same recordset is used before, during and after, so it may not hold on to rows that
// were rolled back.
TEST_F(RecordsetTest, RolledBackTransactionLeavesNothing)
{
    auto rs = db->openTable(QStringLiteral("Regels"));
    rs->setIndex(QStringLiteral("PrimaryKey"));
    {
        Transaction tx(*db);
        rs->addNew();
        rs->setField(QStringLiteral("Code"), "z");
        rs->setField(QStringLiteral("Nr"), 1);
        rs->update();
        ASSERT_TRUE(rs->seek(QStringLiteral("="), {"a", 1}));
        rs->remove();
        {
            // Committing the inner transaction does not make its work final: the amounts it set to
            // 0 come back when the outer one is rolled back.
            Transaction inner(*db);
            db->execute(QStringLiteral("UPDATE Regels SET Bedrag = 0"));
            inner.commit();
        }
        // no commit: rolled back when it goes out of scope
    }
    EXPECT_EQ(rs->recordCount(), 6);
    EXPECT_EQ(walk(*rs), QStringList({"a1", "a2", "a3", "b1", "b2", "c1"}));
    auto q = db->query(QStringLiteral("SELECT sum(Bedrag) FROM Regels"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.currency(0), Currency::fromCents(150 * 10));
    // A failing write inside rolls back everything before it.
    db->setWriteHook([](const QString& what) {
        // The hook gets the text of a write and makes it fail by throwing. Only deletes are
        // stopped, so the edit below goes through first and there is something to roll back.
        if (what.startsWith(u"DELETE"))
            throw DbError(DbError::Kind::InjectedFault, QStringLiteral("fout"));
    });
    try {
        // Declared inside the try, so that the exception from remove() destroys it and rolls back
        // before the handler runs; commit() is not reached.
        Transaction tx(*db);
        rs->moveFirst();
        rs->edit();
        rs->setField(QStringLiteral("Bedrag"), Currency::fromUnits(99));
        rs->update();
        rs->remove();
        tx.commit();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::InjectedFault);
    }
    db->setWriteHook(nullptr);
    // Had the edit of a1 stayed, the sum would be 1500 - 150 + 9900 = 11250 cents; 1500 shows that
    // it was undone together with the failed delete.
    auto q2 = db->query(QStringLiteral("SELECT count(*), sum(Bedrag) FROM Regels"));
    ASSERT_TRUE(q2.next());
    EXPECT_EQ(q2.integer(0), 6);
    EXPECT_EQ(q2.currency(1), Currency::fromCents(1500));
}

// Callers can answer a busy database by trying again, and a duplicate key not, so the two
// questions on DbError may not both say yes to one failure.
TEST_F(RecordsetTest, BusyAndDuplicateFailuresAreToldApart)
{
    // Runs f and hands back the DbError it threw. If nothing is thrown the test is marked as
    // failed, and an error without a cause is returned so that the remaining checks still run.
    auto fout = [](const std::function<void()>& f) -> DbError {
        try {
            f();
        } catch (const DbError& e) {
            return e;
        }
        ADD_FAILURE() << "no failure";
        return DbError(DbError::Kind::Sqlite, QString());
    };
    const QString invoegen = QStringLiteral("INSERT INTO \"Regels\" (\"Code\", \"Nr\") VALUES ('a', 1)");

    // The key exists: a duplicate, not busy.
    const DbError dubbel = fout([&] { db->execute(invoegen); });
    EXPECT_TRUE(dubbel.isDuplicate());
    EXPECT_FALSE(dubbel.isBusy());

    // A second connection holds the write lock: busy (at once, without the busy timeout).
    auto ander = Database::open(path);
    // Takes the write lock at once, without having to write anything.
    ander->execute(QStringLiteral("BEGIN IMMEDIATE"));
    db->execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    const DbError bezet = fout([&] {
        // The key q9 is free, so the lock is the only thing that can stop this insert.
        db->execute(QStringLiteral("INSERT INTO \"Regels\" (\"Code\", \"Nr\") VALUES ('q', 9)"));
    });
    EXPECT_TRUE(bezet.isBusy()) << bezet.code();
    EXPECT_FALSE(bezet.isDuplicate());
    ander->execute(QStringLiteral("ROLLBACK"));

    // Extended codes count by their primary code; only SQLite's own failures are busy.
    struct Geval { DbError::Kind kind; int code; bool bezig; };
    // SQLite keeps the primary code in the lowest byte of an extended one: 517 is 2 * 256 + 5 and
    // so counts as 5, 262 is 256 + 6, and 2067 is 8 * 256 + 19, a constraint. The code alone is
    // not enough: an injected fault with code 5 is not busy.
    for (const Geval& g : {Geval{DbError::Kind::Sqlite, 5, true},       // SQLITE_BUSY
                           Geval{DbError::Kind::Sqlite, 517, true},     // SQLITE_BUSY_SNAPSHOT
                           Geval{DbError::Kind::Sqlite, 6, true},       // SQLITE_LOCKED
                           Geval{DbError::Kind::Sqlite, 262, true},     // SQLITE_LOCKED_SHAREDCACHE
                           Geval{DbError::Kind::Sqlite, 2067, false},   // SQLITE_CONSTRAINT_UNIQUE
                           Geval{DbError::Kind::InjectedFault, 5, false},
                           Geval{DbError::Kind::NotOpen, 0, false}})
        EXPECT_EQ(DbError(g.kind, QString(), g.code).isBusy(), g.bezig) << g.code;
}

TEST_F(RecordsetTest, AQueryReadsEachColumnsKindAgainAfterTheSchemaChanged)
{
    const QString sql = QStringLiteral("SELECT * FROM Regels WHERE Code = ? ORDER BY Nr");
    {
        // The block ends the query before the table is dropped; SQLite refuses to drop a table
        // that a statement is still reading.
        auto q = db->query(sql, {"a"});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).type(), Value::Type::Integer);
        EXPECT_EQ(q.value(2).type(), Value::Type::Currency);
    }
    // The same text again, now over a table whose columns changed kind and number: the
    // statement kept for it is prepared anew and its columns read by their new kinds.
    db->execute(QStringLiteral("DROP TABLE Regels;"
                               "CREATE TABLE \"Regels\" (\"Code\" TEXT(10), \"Nr\" CURRENCY, \"Bedrag\" SMALLINT,"
                               " \"Vlag\" BOOLEAN, \"Extra\" CURRENCY);"
                               "INSERT INTO Regels VALUES ('a', 25000, 7, 1, 123456)"));
    // The first round meets the statement kept from before the change, the second the one renewed
    // by the first; both must give the new kinds.
    for (int keer = 0; keer < 2; ++keer) {
        auto q = db->query(sql, {"a"});
        ASSERT_TRUE(q.next());
        ASSERT_EQ(q.columnCount(), 5);
        EXPECT_EQ(q.value(1).type(), Value::Type::Currency) << keer;
        // A currency is stored as a whole number of ten-thousandths, so 25000 is 2.50, or 250
        // cents.
        EXPECT_EQ(q.value(1).toCurrency(), Currency::fromCents(250)) << keer;
        EXPECT_EQ(q.value(2).type(), Value::Type::Integer) << keer;
        EXPECT_EQ(q.value(3).type(), Value::Type::Boolean) << keer;
        EXPECT_EQ(q.value(4).toCurrency(), Currency::fromRaw(123456)) << keer;
        // The name counts without case but must match in full: neither a beginning of it nor a
        // longer name will do.
        EXPECT_TRUE(q.columnNamed(4, QLatin1StringView("EXTRA")));
        EXPECT_FALSE(q.columnNamed(4, QLatin1StringView("Extr")));
        EXPECT_FALSE(q.columnNamed(4, QLatin1StringView("Extras")));
    }
}

TEST_F(RecordsetTest, AQueryBoundAgainReadsEachColumnsKindAgainAfterTheSchemaChanged)
{
    // One query kept and bound anew, as a run of look-ups does, across a change of the table.
    auto q = db->query(QStringLiteral("SELECT * FROM Regels WHERE Code = ? ORDER BY Nr"), {"a"});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).type(), Value::Type::Integer);
    // Binding anew is allowed while rows are left: only the first of the three rows with code a
    // was read.
    q.opnieuw({"b"});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).type(), Value::Type::Currency);
    // Ends the reading of the rows with code b, of which b2 was still to come, so that the table
    // can be dropped while the query object lives on for opnieuw().
    q.sluit();
    db->execute(QStringLiteral("DROP TABLE Regels;"
                               "CREATE TABLE \"Regels\" (\"Code\" TEXT(10), \"Nr\" CURRENCY, \"Bedrag\" SMALLINT);"
                               "INSERT INTO Regels VALUES ('a', 25000, 7)"));
    for (int keer = 0; keer < 2; ++keer) {
        q.opnieuw({"a"});
        ASSERT_TRUE(q.next()) << keer;
        EXPECT_EQ(q.value(1).type(), Value::Type::Currency) << keer;
        EXPECT_EQ(q.value(1).toCurrency(), Currency::fromCents(250)) << keer;
        EXPECT_EQ(q.value(2).type(), Value::Type::Integer) << keer;
        // Reads to the end, so the second round also binds anew a query that had run out of rows.
        EXPECT_FALSE(q.next()) << keer;
    }
}

TEST(Query, ATextIsBoundAsItsUtf8)
{
    // Short and long, plain and not: what SQLite is given is the text's UTF-8, byte for byte.
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("b.mdb")));
    auto q = db->query(QStringLiteral("SELECT hex(?), length(CAST(? AS BLOB)), ? IS NULL"), {"", "", ""});
    const QString teksten[] = {QString(),
                               QStringLiteral(""),
                               QStringLiteral("NL91ABNA0417164300"),
                               QString(64, u'x'),
                               QString(65, u'y'),
                               QString(63, u'z') + QChar(0x7f),
                               QString(63, u'z') + QChar(0x80),
                               QStringLiteral("\u00d6tzi-\u00c7elik"),
                               QString(70, u'a') + QStringLiteral("\u00e9"),
                               QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b")};
    for (const QString& t : teksten) {
        q.opnieuw({t, t, t});
        ASSERT_TRUE(q.next()) << t.toStdString();
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(t.toUtf8().toHex().toUpper())) << t.toStdString();
        EXPECT_EQ(q.value(1).toInt(), t.toUtf8().size()) << t.toStdString();
        EXPECT_EQ(q.value(2).toInt(), 0) << t.toStdString(); // a text, never Null
    }
    // Bound again with fewer values: those left out are Null, not the last run's.
    q.opnieuw({QStringLiteral("ab")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("6162"));
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toInt(), 1);
}

// The planner's statistics: written for the tables the connection used, or for every table
// when asked; never while another connection holds the write lock (and without waiting for
// it), never inside a transaction, never on a read-only connection; nothing ever thrown.
TEST_F(RecordsetTest, StatisticsAreBroughtUpToDateWhereTheyCanBe)
{
    // The number of statistics rows for Regels. The table sqlite_stat1 only exists once statistics
    // have been written, so its presence is looked up first; a query on a missing table would fail
    // instead of giving 0.
    auto statistieken = [&](Database& d) {
        auto q = d.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"));
        if (!q.next() || q.integer(0) == 0)
            return std::int64_t(0);
        auto n = d.query(QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'Regels'"));
        return n.next() ? n.integer(0) : 0;
    };
    db->execute(QStringLiteral("CREATE TABLE \"Ander\" (\"X\" SMALLINT); CREATE INDEX \"Ander__X\" ON \"Ander\" (\"X\");"
                               "INSERT INTO \"Ander\" VALUES (1), (2)"));
    {
        // Uses the indexed fields of Regels, so that this connection has a reason to keep
        // statistics for that table. The rows themselves do not matter.
        auto q = db->query(QStringLiteral("SELECT * FROM \"Regels\" WHERE \"Tekst\" = 'x' AND \"Nr\" > 0"));
        while (q.next()) {
        }
    }
    {
        // Another connection holds the write lock until the statistics are done, or at most half
        // a minute, while this one would wait a whole minute for a lock: statistics that waited
        // for it would be written once it is free.
        db->setBusyTimeout(60000);
        // The mutex guards both flags: vast tells that the other connection has the lock, klaar
        // that it may let go.
        std::mutex m;
        std::condition_variable cv;
        bool vast = false, klaar = false;
        std::thread houder([&] {
            auto ander = Database::open(path);
            ander->execute(QStringLiteral("BEGIN IMMEDIATE"));
            std::unique_lock<std::mutex> l(m);
            vast = true;
            cv.notify_all();
            // Waiting releases the mutex, so this thread can go on to set klaar. The limit keeps a
            // statistics call that does wait for the lock from hanging the test: it then gets
            // through and is caught by the count below.
            cv.wait_for(l, std::chrono::seconds(30), [&] { return klaar; });
            ander->execute(QStringLiteral("ROLLBACK"));
        });
        {
            // Without this wait the statistics could be asked for before the lock is taken, and
            // the test would prove nothing.
            std::unique_lock<std::mutex> l(m);
            cv.wait(l, [&] { return vast; });
        }
        db->updateStatistics();
        db->updateStatistics(true);
        {
            std::lock_guard<std::mutex> g(m);
            klaar = true;
        }
        cv.notify_all();
        // Joined before counting, so the lock is released and the flags are no longer in use when
        // the block ends.
        houder.join();
        EXPECT_EQ(statistieken(*db), 0) << "the statistics waited for another connection's write lock";
    }
    auto ander = Database::open(path);
    {
        // Counted while the transaction is still open: after its rollback the count would be 0
        // even if statistics had been written.
        Transaction t(*db);
        db->updateStatistics();
        EXPECT_EQ(statistieken(*db), 0);
    }
    auto alleenLezen = Database::open(path, Database::Mode::ReadOnly);
    alleenLezen->updateStatistics(true);
    EXPECT_EQ(statistieken(*db), 0);

    // No lock, transaction or read-only mode stands in the way now, so the same call that did
    // nothing above must write.
    db->updateStatistics();
    EXPECT_GT(statistieken(*db), 0);
    {
        auto q = db->query(QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'Ander'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.integer(0), 0) << "a table this connection did not use";
    }
    // This connection has run no query on either table, so the rows for Ander can only come from
    // asking for every table.
    ander->updateStatistics(true);
    auto alle = db->query(QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'Ander'"));
    ASSERT_TRUE(alle.next());
    EXPECT_GT(alle.integer(0), 0) << "every table";
}

TEST(Query, ReadGivesWhatTheValueOrTheCurrencyConvertsTo)
{
    // Every kind of column holding what it should and what it should not (SQLite keeps what
    // does not fit the column's affinity), and columns of no declared kind.
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("k.mdb")));
    db->execute(QStringLiteral(
        "CREATE TABLE Soorten (t TEXT(5), m MEMO, n SMALLINT, l INTEGER, c CURRENCY, b BOOLEAN, d DOUBLE, x DATE8);"
        "INSERT INTO Soorten VALUES ('12', 'abc', 12, -3, 150000, 1, 2.5, '20120105');"
        "INSERT INTO Soorten VALUES ('abc', 7, 'x7', 2.5, 2.5, 0, 'tekst', 20120105);"
        "INSERT INTO Soorten VALUES (' -4 ', 'ja', 255, 'waar', 'abc', 'ja', '-1', NULL);"
        "INSERT INTO Soorten VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'x');"));
    // The five added columns are constants and an expression, which have no declared kind to
    // convert by; with the eight of the table that makes thirteen in a row.
    auto q = db->query(QStringLiteral("SELECT *, 5, 'x', 2.5, NULL, t || '' FROM Soorten"));
    int rijen = 0;
    while (q.next()) {
        ++rijen;
        for (int c = 0; c < q.columnCount(); ++c) {
            const Value v = q.value(c);
            // Starting values that a read must leave alone when the column is NULL; in the other
            // cases it must overwrite them with what value() or currency() gives for the same
            // column.
            QString t = QStringLiteral("voor");
            std::int64_t n = 99;
            bool b = true;
            Currency k = Currency::fromRaw(99);
            EXPECT_EQ(q.read(c, k), !v.isNull()) << rijen << ' ' << c;
            EXPECT_EQ(k, v.isNull() ? Currency::fromRaw(99) : q.currency(c)) << rijen << ' ' << c;
            EXPECT_EQ(q.read(c, t), !v.isNull()) << rijen << ' ' << c;
            EXPECT_EQ(q.read(c, n), !v.isNull()) << rijen << ' ' << c;
            EXPECT_EQ(q.read(c, b), !v.isNull()) << rijen << ' ' << c;
            EXPECT_EQ(t, v.isNull() ? QStringLiteral("voor") : v.toString()) << rijen << ' ' << c;
            EXPECT_EQ(n, v.isNull() ? 99 : v.toInt()) << rijen << ' ' << c;
            EXPECT_EQ(b, v.isNull() ? true : v.toBool()) << rijen << ' ' << c;
        }
    }
    // Makes sure the loop ran, since with no rows at all its checks would pass unseen.
    EXPECT_EQ(rijen, 4);
}

TEST(DatabaseOpen, MissingOrDamagedFileIsReportedAndNotCreated)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nergens.mdb"));
    try {
        Database::open(missing);
        FAIL() << "opened a missing file";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    // SQLite can create a file on opening, so the failure alone does not show that nothing was
    // left behind.
    EXPECT_FALSE(QFileInfo::exists(missing));
    const QString junk = dir.filePath(QStringLiteral("rommel.mdb"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file of some size without SQLite's header. SQLite itself may notice this only at the first
    // read, so Database::open() has to read something for the failure to come from there.
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        Database::open(junk);
        FAIL() << "opened a file that is no database";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("rommel.mdb")));
    }
}

TEST(Schema, AFileOfTheLayoutBeforeThePostedStatementLinesGetsTheirTableAsANewFileHasIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TresvanaDB.mdb"));
    createDatabaseFile(path);
    auto db = Database::open(path);
    // Takes out three tables and sets the version back. The other tables keep the layout of a new
    // file, so migrate() also meets tables and fields that are there already.
    db->execute(QStringLiteral("DROP TABLE \"Telebankkenmerken\""));
    db->execute(QStringLiteral("DROP TABLE \"Telebankregels\""));
    db->execute(QStringLiteral("DROP TABLE \"JaarrapportAlgemeen\""));
    db->setUserVersion(5);
    migrate(*db);
    EXPECT_EQ(db->userVersion(), schemaVersion());
    // An empty text means no difference from the program's own layout.
    EXPECT_EQ(SchemaAfwijking(*db), QString());
    EXPECT_TRUE(db->tableInfo(QStringLiteral("Telebankkenmerken")).index(QStringLiteral("PRIMARYKEY"))->unique);
    EXPECT_EQ(db->tableInfo(QStringLiteral("Telebankregels")).index(QStringLiteral("REKENINGDATUM"))->columns.size(), 2u);
    EXPECT_TRUE(db->tableInfo(QStringLiteral("JaarrapportAlgemeen")).index(QStringLiteral("PRIMARYKEY"))->unique);
}

TEST(Schema, EveryTableWithFieldsInOrderAndNamedIndexes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TresvanaDB.mdb"));
    createDatabaseFile(path);
    auto db = Database::open(path);
    EXPECT_EQ(db->userVersion(), schemaVersion());
    // with the corrections, payment files, posted statement lines (twice), the annual
    // reports' general information and the own SEPA batches' transactions
    ASSERT_EQ(schemaTables().size(), 28u);
    for (const auto& t : schemaTables()) {
        SCOPED_TRACE(t.name);
        const TableInfo& info = db->tableInfo(QLatin1String(t.name));
        ASSERT_EQ(info.columns.size(), t.fields.size());
        for (size_t i = 0; i < t.fields.size(); ++i) {
            EXPECT_EQ(info.columns[i].name, QLatin1String(t.fields[i].name));
            // A Date8 field is text in the file, so the table's description reports it as Text.
            EXPECT_EQ(info.columns[i].kind, int(t.fields[i].kind == FieldKind::Date8 ? FieldKind::Text : t.fields[i].kind));
        }
        ASSERT_EQ(info.indexes.size(), t.indexes.size());
        for (const auto& ix : t.indexes) {
            // Index names are looked up in capitals, while the schema writes them in mixed case.
            const IndexInfo* found = info.index(QString::fromLatin1(ix.name).toUpper());
            ASSERT_NE(found, nullptr) << ix.name;
            EXPECT_EQ(found->columns.size(), ix.fields.size());
            EXPECT_EQ(found->unique, ix.unique);
        }
        // Every table opens as a recordset and takes a new record with its defaults.
        auto rs = db->openTable(QLatin1String(t.name));
        const std::int64_t before = rs->recordCount();
        // Nothing is filled in, so a field added to the schema that may not be NULL and has no
        // default would make this fail.
        rs->addNew();
        rs->update();
        EXPECT_EQ(rs->recordCount(), before + 1);
        // Adding does not make the new record current, so it is fetched by its bookmark before its
        // fields are read.
        rs->setBookmark(rs->lastModified());
        // Three cases: no default gives NULL, '' gives an empty text that is not NULL, and any
        // other default must come out as 0. A schema field with a default such as 1 would fail
        // here.
        for (const auto& f : t.fields) {
            const Value v = rs->field(QLatin1String(f.name));
            if (!f.defaultSql)
                EXPECT_TRUE(v.isNull()) << f.name;
            else if (QByteArray(f.defaultSql) == "''")
                EXPECT_TRUE(!v.isNull() && v.toString().isEmpty()) << f.name;
            else
                EXPECT_TRUE(!v.isNull() && v.toDouble() == 0) << f.name;
        }
    }
}

} // namespace
