// Database: one open SQLite file of an administration (or a member database), opened
// shared as the program expects: rollback journal, busy timeout, never created by opening.
#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

namespace tv::db {

class Beurt;
class Recordset;
class Query;

struct ColumnInfo {
    QString name;
    QString declaredType;
    int kind = 0;       // FieldKind as int
    int size = 0;       // maximum text length, 0 when none
    Value defaultValue; // the column default as a value
};

struct IndexInfo {
    QString name;                // as the program names it ("PrimaryKey")
    QString sqliteName;          // the SQLite index name
    std::vector<int> columns;    // column numbers of the table
    std::vector<bool> descending;
    bool unique = false;
};

struct TableInfo {
    QString name;
    std::vector<ColumnInfo> columns;
    std::vector<IndexInfo> indexes;
    int columnIndex(const QString& name) const; // case-insensitive, -1 when absent
    const IndexInfo* index(const QString& name) const; // case-insensitive
};

class Database {
public:
    enum class Mode { ReadWrite, ReadOnly };

    // Opens an existing file. Throws DbError with SQLite's reason when the file is missing
    // or cannot be opened; a missing file is never created.
    static std::unique_ptr<Database> open(const QString& path, Mode mode = Mode::ReadWrite);
    // The same, waiting at most `wachttijdMs` for another connection's lock from the first
    // statement on (the opening's own read of the catalogue included).
    static std::unique_ptr<Database> open(const QString& path, Mode mode, int wachttijdMs);
    // Creates a new, empty database file (fails when it exists).
    static std::unique_ptr<Database> create(const QString& path);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    bool readOnly() const { return mode_ == Mode::ReadOnly; }

    // Runs statements without results (no input may be concatenated into them).
    void execute(const QString& sql);
    // One statement with bound parameters; returns the number of rows changed.
    int execute(const QString& sql, const std::vector<Value>& params);
    // A selection with bound parameters.
    Query query(const QString& sql, const std::vector<Value>& params = {});

    // Table recordsets. Throws DbError (NoSuchTable) when the table does not exist.
    std::unique_ptr<Recordset> openTable(const QString& table);
    bool hasTable(const QString& table);
    QStringList tableNames();
    const TableInfo& tableInfo(const QString& table); // cached; throws NoSuchTable
    // Whether the table exists and has a field of that name (without regard to case).
    bool hasField(const QString& table, const QString& field);

    // Copy of the database, compacted, to a new file (VACUUM INTO).
    void vacuumInto(const QString& target);
    // Runs the integrity check; true when the file is sound.
    bool integrityOk();
    // Brings the planner's statistics up to date, before the connection closes: SQLite analyses
    // the tables this connection has used that were never analysed or have changed much since
    // (every table with `allTables`, as after a compaction), each index from a sample, so that
    // it takes a fraction of a second on a large book. The program's statements do not depend on
    // the statistics; they help SQLite choose between the rest. A file in another connection's
    // hands is left as it is: this never waits for a lock and never throws. Nothing on a
    // read-only connection or inside a transaction.
    void updateStatistics(bool allTables = false) noexcept;

    std::int64_t lastInsertRowId() const;
    int userVersion();
    void setUserVersion(int v);

    // Transactions, used through Transaction; nest as savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }
    // A read snapshot, used through ReadTransaction: true when it began one (not inside a
    // transaction or another snapshot); endRead ends it and never throws.
    bool beginRead();
    void endRead() noexcept;

    // Changes whenever anything writes to the file through this connection or another one
    // (the file's change counter for the others); recordsets drop rows read ahead when it
    // moves.
    std::uint64_t changeCounter();
    void noteWrite() { ++localWrites_; }
    std::uint64_t localWriteCount() const { return localWrites_; }

    // Tests: called before every write statement; may throw to simulate a failing write.
    // How long a statement waits for another connection's lock before it fails as busy
    // (10 s unless set).
    void setBusyTimeout(int ms);
    void setWriteHook(std::function<void(const QString& what)> hook) { writeHook_ = std::move(hook); }
    void beforeWrite(const QString& what) { if (writeHook_) writeHook_(what); }
    bool hasWriteHook() const { return bool(writeHook_); }

    // Prepared statements, cached by SQL text.
    sqlite3_stmt* prepare(const QString& sql);
    void release(sqlite3_stmt* stmt); // resets it for reuse
    // The field kind (-1 for none) of a column's declared type, worked out once per type text.
    int fieldKindOf(const char* declared);
    // The field kind of each column of a statement from prepare(), kept with the statement
    // while it is cached and worked out again once SQLite has prepared it anew (after a change
    // of the schema its columns may differ). Valid until the statement is released.
    const std::vector<int>& columnKinds(sqlite3_stmt* stmt);
    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(const QString& context) const;

    // What the wait for another connection's lock needs: its timeout (0: no wait) and the
    // connection's turns (may be null).
    struct Wachten {
        int ms = 0;
        Beurt* beurt = nullptr;
    };

private:
    Database(sqlite3* db, QString path, Mode mode);
    void run(const QString& sql); // no write hook
    std::uint64_t fileChangeCounter();

    sqlite3* db_ = nullptr;
    QString path_;
    Mode mode_;
    int depth_ = 0;
    int busyTimeout_ = 0;
    bool depthFailed_ = false;
    std::uint64_t localWrites_ = 0;
    std::uint64_t otherWrites_ = 0;
    bool otherWritesKnown_ = false; // otherWrites_ holds for the running transaction
    sqlite3_file* mainFile_ = nullptr; // SQLite's handle of the file, for its change counter
    std::function<void(const QString&)> writeHook_;
    std::unique_ptr<Beurt> beurt_;
    Wachten wachten_;
    QHash<QString, std::vector<sqlite3_stmt*>> cache_;
    int cached_ = 0;
    // What is known of each statement prepare() made, until it is finalized.
    struct StatementInfo {
        QString sql;         // its key in cache_
        int reprepares = -1; // SQLite's count of its preparations when `kinds` was worked out
        std::vector<int> kinds;
    };
    std::unordered_map<sqlite3_stmt*, StatementInfo> statements_;
    QHash<QByteArray, int> declaredKinds_;
    std::vector<std::unique_ptr<TableInfo>> tables_;
};

// Binds a value to a statement parameter (1-based).
void bindValue(sqlite3_stmt* stmt, int index, const Value& v);
// Reads a column as a value of the given field kind (-1: by SQLite's storage class).
Value columnValue(sqlite3_stmt* stmt, int col, int kind);

// Whether the file starts as a Windows (Jet or ACE) database does: such a file is not in this
// program's format and cannot be opened. Only a regular file is read (false for a named pipe,
// a device, a folder, or a link to one).
bool IsJetBestand(const QString& pad);

} // namespace tv::db
