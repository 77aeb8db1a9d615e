#include "platform/db/Database.h"
#include "platform/db/BusyTimeout.h"
#include "platform/db/Beurt.h"

#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/files/GewoonBestand.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <sqlite3.h>

#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace tv::db {

namespace {
int standaardBusyTimeout = 10000;

// How a connection waits for another connection's lock: a try every half millisecond or so,
// until its timeout is spent. SQLite's own handler waits ever longer between its tries (up to
// 100 ms): behind another process that writes one short transaction after another it keeps
// missing the moments between them, and a write of a few milliseconds waits out the whole
// timeout. Here it waits about as long as the other one's transaction: while it sleeps it says
// that it waits (Beurt), and a connection of this computer that would take the lock again at
// once gives way to it. The handler's context is the connection's Wachten; the start of a wait
// is the thread's, as a connection is used by one thread at a time.
int WachtOpSlot(void* context, int keer)
{
    const auto& w = *static_cast<const Database::Wachten*>(context);
    thread_local std::chrono::steady_clock::time_point begin;
    const auto nu = std::chrono::steady_clock::now();
    if (keer == 0)
        begin = nu;
    if (nu - begin >= std::chrono::milliseconds(w.ms))
        return 0;
    // A small spread, so that two waiting processes do not try in step.
    const auto duur = std::chrono::microseconds(300 + (keer * 37) % 400);
    if (w.beurt)
        w.beurt->wacht(duur);
    else
        std::this_thread::sleep_for(duur);
    return 1;
}

void ZetWachttijd(sqlite3* h, const Database::Wachten* w)
{
    if (w->ms <= 0)
        sqlite3_busy_handler(h, nullptr, nullptr);
    else
        sqlite3_busy_handler(h, WachtOpSlot, const_cast<Database::Wachten*>(w));
}
} // namespace

void setStandaardBusyTimeout(int ms) { standaardBusyTimeout = ms; }


bool DbError::isDuplicate() const
{
    return kind_ == Kind::Sqlite
           && (code_ == SQLITE_CONSTRAINT_UNIQUE || code_ == SQLITE_CONSTRAINT_PRIMARYKEY);
}

bool DbError::isBusy() const
{
    const int primair = code_ & 0xff;
    return kind_ == Kind::Sqlite && (primair == SQLITE_BUSY || primair == SQLITE_LOCKED);
}

bool DbError::isVol() const
{
    return kind_ == Kind::Sqlite
           && ((code_ & 0xff) == SQLITE_FULL || systeemFout_ == ENOSPC || systeemFout_ == EDQUOT);
}

bool DbError::isInOutFout() const
{
    const int primair = code_ & 0xff;
    return kind_ == Kind::Sqlite && !isVol() && (primair == SQLITE_IOERR || primair == SQLITE_CANTOPEN);
}

namespace {

// Field kind and size from a declared column type.
std::pair<int, int> kindOf(const QString& declared)
{
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression textRe(QStringLiteral("^(?:VAR)?(?:TEXT|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto m = textRe.match(t);
    if (m.hasMatch())
        return {int(FieldKind::Text), m.captured(1).toInt()};
    if (t == u"TEXT" || t == u"LONGTEXT" || t == u"MEMO")
        return {int(t == u"TEXT" ? FieldKind::Text : FieldKind::Memo), 0};
    if (t == u"TINYINT" || t == u"BYTE")
        return {int(FieldKind::Byte), 0};
    if (t == u"SMALLINT")
        return {int(FieldKind::Int16), 0};
    if (t == u"INT" || t == u"INTEGER" || t == u"LONG")
        return {int(FieldKind::Int32), 0};
    if (t == u"CURRENCY")
        return {int(FieldKind::Currency), 0};
    if (t == u"BOOLEAN" || t == u"BIT")
        return {int(FieldKind::Boolean), 0};
    if (t == u"DOUBLE" || t == u"REAL" || t == u"FLOAT")
        return {int(FieldKind::Double), 0};
    return {-1, 0};
}

Value literalValue(const QString& sql, int kind)
{
    QString s = sql.trimmed();
    if (s.isEmpty() || s.compare(u"NULL", Qt::CaseInsensitive) == 0)
        return {};
    while (s.startsWith(u'(') && s.endsWith(u')'))
        s = s.mid(1, s.size() - 2).trimmed();
    if (s.size() >= 2 && s.startsWith(u'\'') && s.endsWith(u'\''))
        return Value(s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    if (ok) {
        if (kind == int(FieldKind::Currency))
            return Value(tv::Currency::fromRaw(n));
        if (kind == int(FieldKind::Boolean))
            return Value(n != 0);
        if (kind == int(FieldKind::Text) || kind == int(FieldKind::Memo))
            return Value(s);
        return Value(std::int64_t(n));
    }
    const double d = s.toDouble(&ok);
    if (ok)
        return Value(d);
    return Value(s);
}

} // namespace

int TableInfo::columnIndex(const QString& n) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const IndexInfo* TableInfo::index(const QString& n) const
{
    for (const auto& ix : indexes)
        if (ix.name.compare(n, Qt::CaseInsensitive) == 0)
            return &ix;
    return nullptr;
}

Database::Database(sqlite3* db, QString path, Mode mode)
    : db_(db), path_(std::move(path)), mode_(mode), busyTimeout_(standaardBusyTimeout)
{
    // A writer takes turns with the other connections of this computer; a reader waits as it is.
    if (mode_ == Mode::ReadWrite)
        beurt_ = std::make_unique<Beurt>(path_);
    wachten_ = {busyTimeout_, beurt_.get()};
    ZetWachttijd(db_, &wachten_);
}

Database::~Database()
{
    for (auto& list : cache_)
        for (sqlite3_stmt* st : list)
            sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

std::unique_ptr<Database> Database::open(const QString& path, Mode mode) { return open(path, mode, standaardBusyTimeout); }

std::unique_ptr<Database> Database::open(const QString& path, Mode mode, int wachttijdMs)
{
    if (!QFileInfo(path).isFile())
        throw DbError(DbError::Kind::Sqlite,
                      QStringLiteral("Het databasebestand '%1' bestaat niet.").arg(path), SQLITE_CANTOPEN);
    sqlite3* h = nullptr;
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)
                      | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int systeem = h ? sqlite3_system_errno(h) : 0;
        sqlite3_close_v2(h);
        throw DbError(DbError::Kind::Sqlite,
                      QStringLiteral("De database '%1' kan niet worden geopend: %2").arg(path, why), rc, systeem);
    }
    sqlite3_extended_result_codes(h, 1);
    sqlite3_exec(h, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
    std::unique_ptr<Database> db(new Database(h, path, mode));
    db->setBusyTimeout(wachttijdMs);
    // SQLite opens lazily: read the catalogue now so a damaged file or one that is no
    // database is reported here.
    char* err = nullptr;
    const int rc2 = sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    if (rc2 != SQLITE_OK) {
        const QString why = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc2));
        sqlite3_free(err);
        throw DbError(DbError::Kind::Sqlite,
                      QStringLiteral("De database '%1' kan niet worden geopend: %2").arg(path, why), rc2,
                      sqlite3_system_errno(h));
    }
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DbError(DbError::Kind::Sqlite, QStringLiteral("Het bestand '%1' bestaat al.").arg(path),
                      SQLITE_CANTOPEN);
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(h);
        throw DbError(DbError::Kind::Sqlite,
                      QStringLiteral("De database '%1' kan niet worden aangemaakt: %2").arg(path, why), rc);
    }
    sqlite3_extended_result_codes(h, 1);
    return std::unique_ptr<Database>(new Database(h, path, Mode::ReadWrite));
}

void Database::setBusyTimeout(int ms)
{
    busyTimeout_ = ms;
    wachten_.ms = ms;
    ZetWachttijd(db_, &wachten_);
}

void Database::fail(const QString& context) const
{
    const int code = sqlite3_extended_errcode(db_);
    throw DbError(DbError::Kind::Sqlite,
                  QStringLiteral("%1: %2").arg(context, QString::fromUtf8(sqlite3_errmsg(db_))), code,
                  sqlite3_system_errno(db_));
}

void Database::execute(const QString& sql)
{
    beforeWrite(sql.left(40));
    run(sql);
}

void Database::run(const QString& sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    noteWrite();
    if (rc != SQLITE_OK) {
        const QString why = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DbError(DbError::Kind::Sqlite, why, sqlite3_extended_errcode(db_), sqlite3_system_errno(db_));
    }
}

int Database::execute(const QString& sql, const std::vector<Value>& params)
{
    sqlite3_stmt* st = prepare(sql);
    struct Release { Database* d; sqlite3_stmt* s; ~Release() { d->release(s); } } rel{this, st};
    for (size_t i = 0; i < params.size(); ++i)
        bindValue(st, int(i) + 1, params[i]);
    if (hasWriteHook() && !sqlite3_stmt_readonly(st))
        beforeWrite(sql.left(40));
    // A write of its own (outside a transaction) takes its turn as a transaction does.
    const bool eigenSchrijven = depth_ == 0 && sqlite3_get_autocommit(db_) && !sqlite3_stmt_readonly(st);
    const Beurt::Schrijven beurt(eigenSchrijven ? beurt_.get() : nullptr);
    const int rc = sqlite3_step(st);
    if (!sqlite3_stmt_readonly(st))
        noteWrite();
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(QStringLiteral("Opdracht mislukt"));
    return sqlite3_changes(db_);
}

Query Database::query(const QString& sql, const std::vector<Value>& params)
{
    return Query(*this, sql, params);
}

std::unique_ptr<Recordset> Database::openTable(const QString& table)
{
    return std::make_unique<Recordset>(*this, table);
}

bool Database::hasTable(const QString& table)
{
    auto q = query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"),
                   {Value(table)});
    return q.next();
}

QStringList Database::tableNames()
{
    QStringList names;
    auto q = query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool Database::hasField(const QString& table, const QString& field)
{
    return hasTable(table) && tableInfo(table).columnIndex(field) >= 0;
}

const TableInfo& Database::tableInfo(const QString& table)
{
    for (const auto& t : tables_)
        if (t->name.compare(table, Qt::CaseInsensitive) == 0)
            return *t;
    QString realName;
    {
        auto q = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"),
                       {Value(table)});
        if (!q.next())
            throw DbError(DbError::Kind::NoSuchTable, QStringLiteral("De tabel '%1' bestaat niet.").arg(table));
        realName = q.value(0).toString();
    }
    auto info = std::make_unique<TableInfo>();
    info->name = realName;
    {
        auto q = query(QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?) ORDER BY cid"),
                       {Value(realName)});
        while (q.next()) {
            ColumnInfo c;
            c.name = q.value(0).toString();
            c.declaredType = q.value(1).toString();
            const auto [kind, size] = kindOf(c.declaredType);
            c.kind = kind;
            c.size = size;
            c.defaultValue = literalValue(q.value(2).toString(), kind);
            info->columns.push_back(std::move(c));
        }
    }
    const QString prefix = realName + QStringLiteral("__");
    {
        auto q = query(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY name"),
                       {Value(realName)});
        std::vector<std::pair<QString, bool>> found;
        while (q.next())
            found.emplace_back(q.value(0).toString(), q.value(1).toBool());
        for (const auto& [sqlName, unique] : found) {
            if (!sqlName.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            IndexInfo ix;
            ix.name = sqlName.mid(prefix.size());
            ix.sqliteName = sqlName;
            ix.unique = unique;
            auto c = query(QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"),
                           {Value(sqlName)});
            while (c.next()) {
                ix.columns.push_back(info->columnIndex(c.value(0).toString()));
                ix.descending.push_back(c.value(1).toBool());
            }
            info->indexes.push_back(std::move(ix));
        }
    }
    tables_.push_back(std::move(info));
    return *tables_.back();
}

void Database::vacuumInto(const QString& target)
{
    execute(QStringLiteral("VACUUM INTO %1").arg(u'\'' + QString(target).replace(u'\'', QStringLiteral("''")) + u'\''));
}

bool Database::integrityOk()
{
    auto q = query(QStringLiteral("PRAGMA integrity_check"));
    return q.next() && q.value(0).toString() == u"ok";
}

void Database::updateStatistics(bool allTables) noexcept
{
    if (mode_ == Mode::ReadOnly || depth_ > 0 || !sqlite3_get_autocommit(db_))
        return;
    // 400 rows of each index are enough for SQLite's estimates (its own advice).
    wachten_.ms = 0;
    ZetWachttijd(db_, &wachten_);
    sqlite3_exec(db_, allTables ? "PRAGMA analysis_limit = 400; ANALYZE" : "PRAGMA analysis_limit = 400; PRAGMA optimize",
                 nullptr, nullptr, nullptr);
    wachten_.ms = busyTimeout_;
    ZetWachttijd(db_, &wachten_);
}

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int Database::userVersion()
{
    auto q = query(QStringLiteral("PRAGMA user_version"));
    return q.next() ? q.value(0).toInt32() : 0;
}

void Database::setUserVersion(int v) { execute(QStringLiteral("PRAGMA user_version = %1").arg(v)); }

void Database::begin()
{
    if (depth_ == 0) {
        {
            const Beurt::Schrijven beurt(beurt_.get());
            run(QStringLiteral("BEGIN IMMEDIATE"));
        }
        otherWritesKnown_ = false; // read again under the lock at the next change check
    } else
        run(QStringLiteral("SAVEPOINT tv_%1").arg(depth_));
    ++depth_;
}

bool Database::beginRead()
{
    if (depth_ != 0 || !sqlite3_get_autocommit(db_))
        return false;
    // Deferred: the first read takes the shared lock, held until the end.
    const int rc = sqlite3_exec(db_, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("BEGIN DEFERRED"));
    return true;
}

void Database::endRead() noexcept
{
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

void Database::commit()
{
    if (depth_ <= 0)
        return;
    if (depth_ == 1)
        run(QStringLiteral("COMMIT"));
    else
        run(QStringLiteral("RELEASE tv_%1").arg(depth_ - 1));
    --depth_;
}

void Database::rollback()
{
    if (depth_ <= 0)
        return;
    try {
        if (depth_ == 1) {
            if (!sqlite3_get_autocommit(db_))
                run(QStringLiteral("ROLLBACK"));
        } else {
            run(QStringLiteral("ROLLBACK TO tv_%1; RELEASE tv_%1").arg(depth_ - 1));
        }
    } catch (...) {
        --depth_;
        noteWrite();
        throw;
    }
    --depth_;
    noteWrite();
}

std::uint64_t Database::changeCounter()
{
    // Inside a transaction this connection holds the write lock (BEGIN IMMEDIATE), so no other
    // connection can commit until it ends: the number read when it began still holds.
    if (depth_ == 0 || !otherWritesKnown_) {
        otherWrites_ = fileChangeCounter();
        otherWritesKnown_ = depth_ > 0;
    }
    return (otherWrites_ << 40) ^ localWrites_;
}

std::uint64_t Database::fileChangeCounter()
{
    // Every commit to a file in rollback-journal mode, by any connection, raises the change
    // counter in the file's header (4 bytes, big-endian, at offset 24). It is read through
    // SQLite's own file handle, so no second descriptor can drop the process's locks, and
    // without a lock: a commit in flight is either seen now or at the next step, and the
    // rows read again after it wait for its lock. Asked at every step of a walk, it costs
    // one read instead of a statement.
    if (!mainFile_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &mainFile_) != SQLITE_OK)
        mainFile_ = nullptr;
    sqlite3_file* f = mainFile_;
    if (f && f->pMethods) {
        unsigned char b[4];
        if (f->pMethods->xRead(f, b, 4, 24) == SQLITE_OK)
            return (std::uint64_t(b[0]) << 24) | (std::uint64_t(b[1]) << 16) | (std::uint64_t(b[2]) << 8) | b[3];
    }
    // A file without a header yet (or not on disk): SQLite's own counter of other writers.
    auto q = query(QStringLiteral("PRAGMA data_version"));
    return q.next() ? std::uint64_t(q.integer(0)) | (std::uint64_t(1) << 32) : 0;
}

int Database::fieldKindOf(const char* declared)
{
    const QByteArray sleutel = QByteArray::fromRawData(declared, qsizetype(std::strlen(declared)));
    if (const auto it = declaredKinds_.constFind(sleutel); it != declaredKinds_.constEnd())
        return *it;
    const int kind = kindOf(QString::fromUtf8(sleutel)).first;
    declaredKinds_.insert(QByteArray(declared), kind);
    return kind;
}

sqlite3_stmt* Database::prepare(const QString& sql)
{
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->empty()) {
        sqlite3_stmt* st = it->back();
        it->pop_back();
        --cached_;
        return st;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
        != SQLITE_OK)
        fail(QStringLiteral("Opdracht ongeldig"));
    if (st)
        statements_[st] = StatementInfo{.sql = sql};
    return st;
}

void Database::release(sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const auto info = statements_.find(stmt);
    if (cached_ >= 256 || info == statements_.end()) {
        if (info != statements_.end())
            statements_.erase(info);
        sqlite3_finalize(stmt);
        return;
    }
    cache_[info->second.sql].push_back(stmt);
    ++cached_;
}

const std::vector<int>& Database::columnKinds(sqlite3_stmt* stmt)
{
    StatementInfo& info = statements_[stmt];
    const int reprepares = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (info.reprepares != reprepares) {
        const int n = sqlite3_column_count(stmt);
        info.kinds.assign(std::size_t(n), -1);
        for (int i = 0; i < n; ++i)
            if (const char* decl = sqlite3_column_decltype(stmt, i))
                info.kinds[std::size_t(i)] = fieldKindOf(decl);
        info.reprepares = reprepares;
    }
    return info.kinds;
}

void bindValue(sqlite3_stmt* st, int i, const Value& v)
{
    switch (v.type()) {
    case Value::Type::Null: sqlite3_bind_null(st, i); break;
    case Value::Type::Integer: sqlite3_bind_int64(st, i, v.toInt()); break;
    case Value::Type::Double: sqlite3_bind_double(st, i, v.toDouble()); break;
    case Value::Type::Text: {
        // As UTF-8, the books' encoding: SQLite then stores the bytes as they are, where UTF-16
        // would be translated again for every value written.
        // A short ASCII text (a key sought, as most are) is its own UTF-8: its bytes are made
        // on the stack, the rest through toUtf8. SQLite copies them either way.
        const QString& t = *v.text();
        const qsizetype n = t.size();
        if (n <= 64) {
            char kort[64];
            // Read where the text lies: utf16() would first copy a literal's text to end it with a zero.
            const char16_t* u = reinterpret_cast<const char16_t*>(t.constData());
            qsizetype k = 0;
            while (k < n && u[k] < 0x80) {
                kort[k] = char(u[k]);
                ++k;
            }
            if (k == n) {
                sqlite3_bind_text(st, i, kort, int(n), SQLITE_TRANSIENT);
                break;
            }
        }
        const QByteArray s = t.toUtf8();
        sqlite3_bind_text(st, i, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Type::Currency: sqlite3_bind_int64(st, i, v.toCurrency().raw()); break;
    case Value::Type::Boolean: sqlite3_bind_int(st, i, v.toBool() ? 1 : 0); break;
    }
}

Value columnValue(sqlite3_stmt* st, int col, int kind)
{
    const int t = sqlite3_column_type(st, col);
    if (t == SQLITE_NULL)
        return {};
    auto text = [&] {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return QString::fromUtf8(p, sqlite3_column_bytes(st, col));
    };
    switch (kind) {
    case int(FieldKind::Text):
    case int(FieldKind::Memo):
    case int(FieldKind::Date8):
        return Value(text());
    case int(FieldKind::Byte):
    case int(FieldKind::Int16):
    case int(FieldKind::Int32):
        if (t == SQLITE_TEXT)
            return Value(text());
        return Value(std::int64_t(sqlite3_column_int64(st, col)));
    case int(FieldKind::Currency):
        if (t == SQLITE_FLOAT)
            return Value(tv::Currency::fromRaw(std::int64_t(std::llround(sqlite3_column_double(st, col)))));
        if (t == SQLITE_TEXT)
            return Value(text());
        return Value(tv::Currency::fromRaw(sqlite3_column_int64(st, col)));
    case int(FieldKind::Boolean):
        return Value(sqlite3_column_int64(st, col) != 0);
    case int(FieldKind::Double):
        return Value(sqlite3_column_double(st, col));
    default:
        break;
    }
    switch (t) {
    case SQLITE_INTEGER: return Value(std::int64_t(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(st, col));
    default: return Value(text());
    }
}

// ---- Query -----------------------------------------------------------------------------

Query::Query(Database& db, const QString& sql, const std::vector<Value>& params) : db_(&db)
{
    stmt_ = db.prepare(sql);
    for (size_t i = 0; i < params.size(); ++i)
        bindValue(stmt_, int(i) + 1, params[i]);
    kinds_ = &db.columnKinds(stmt_);
    reprepares_ = sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0);
}

Query::~Query()
{
    if (stmt_)
        db_->release(stmt_);
}

Query::Query(Query&& o) noexcept
    : db_(o.db_), stmt_(o.stmt_), kinds_(o.kinds_), reprepares_(o.reprepares_), stepped_(o.stepped_)
{
    o.stmt_ = nullptr;
}

void Query::opnieuw(std::initializer_list<Value> params)
{
    sqlite3_reset(stmt_);
    // The parameters given are bound over their last values; only a statement given fewer than
    // it has is cleared first, so that those left out are Null (clearing at every look-up of a
    // run was a pass over its parameters each time).
    if (qsizetype(params.size()) < sqlite3_bind_parameter_count(stmt_))
        sqlite3_clear_bindings(stmt_);
    int i = 0;
    for (const Value& v : params)
        bindValue(stmt_, ++i, v);
    // The first step may prepare it anew (the schema changed): its columns are looked at again.
    stepped_ = false;
}

void Query::sluit() { sqlite3_reset(stmt_); }

bool Query::next()
{
    const int rc = sqlite3_step(stmt_);
    // The first step prepares the statement anew when the schema changed since it was made.
    if (!stepped_) {
        stepped_ = true;
        // Only a statement prepared anew since its kinds were read has them worked out again.
        const int reprepares = sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (reprepares != reprepares_) {
            kinds_ = &db_->columnKinds(stmt_);
            reprepares_ = reprepares;
        }
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    db_->fail(QStringLiteral("Selectie mislukt"));
}

int Query::columnCount() const { return sqlite3_column_count(stmt_); }
QString Query::columnName(int col) const { return QString::fromUtf8(sqlite3_column_name(stmt_, col)); }

bool Query::columnNamed(int col, QLatin1StringView name) const
{
    const char* n = sqlite3_column_name(stmt_, col);
    if (!n)
        return false;
    // This program's names are ASCII and compare byte by byte; a name with any other
    // character compares as text.
    for (qsizetype i = 0;; ++i) {
        const auto a = static_cast<unsigned char>(n[i]);
        const auto b = static_cast<unsigned char>(i < name.size() ? name.data()[i] : 0);
        if (a >= 0x80 || b >= 0x80)
            return QString::fromUtf8(n).compare(name, Qt::CaseInsensitive) == 0;
        if (a == 0 || b == 0)
            return a == b && i == name.size();
        const auto klein = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (klein(a) != klein(b))
            return false;
    }
}

int Query::columnIndex(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Value Query::value(int col) const { return columnValue(stmt_, col, (*kinds_)[std::size_t(col)]); }

bool Query::read(int col, QString& out) const
{
    const int kind = (*kinds_)[std::size_t(col)];
    // A text field reads as text whatever its storage class: only a Null gives no pointer.
    if (kind == int(FieldKind::Text) || kind == int(FieldKind::Memo) || kind == int(FieldKind::Date8)) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        if (!p)
            return false;
        out = QString::fromUtf8(p, sqlite3_column_bytes(stmt_, col));
        return true;
    }
    const int t = sqlite3_column_type(stmt_, col);
    if (t == SQLITE_NULL)
        return false;
    if (t == SQLITE_TEXT && kind != int(FieldKind::Boolean) && kind != int(FieldKind::Double)) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        out = QString::fromUtf8(p, sqlite3_column_bytes(stmt_, col));
    } else
        out = columnValue(stmt_, col, kind).toString();
    return true;
}

bool Query::read(int col, std::int64_t& out) const
{
    const int t = sqlite3_column_type(stmt_, col);
    if (t == SQLITE_NULL)
        return false;
    const int kind = (*kinds_)[std::size_t(col)];
    if (kind == int(FieldKind::Boolean))
        out = sqlite3_column_int64(stmt_, col) != 0 ? -1 : 0;
    else if (t == SQLITE_INTEGER
             && (kind < 0 || kind == int(FieldKind::Byte) || kind == int(FieldKind::Int16)
                 || kind == int(FieldKind::Int32)))
        out = sqlite3_column_int64(stmt_, col);
    else
        out = columnValue(stmt_, col, kind).toInt();
    return true;
}

bool Query::read(int col, bool& out) const
{
    const int t = sqlite3_column_type(stmt_, col);
    if (t == SQLITE_NULL)
        return false;
    const int kind = (*kinds_)[std::size_t(col)];
    if (kind == int(FieldKind::Boolean))
        out = sqlite3_column_int64(stmt_, col) != 0;
    else
        out = columnValue(stmt_, col, kind).toBool();
    return true;
}

Value Query::value(const QString& name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw DbError(DbError::Kind::NoSuchField, QStringLiteral("Het veld '%1' bestaat niet.").arg(name));
    return value(c);
}

bool Query::read(int col, tv::Currency& out) const
{
    const int t = sqlite3_column_type(stmt_, col);
    if (t == SQLITE_NULL)
        return false;
    out = t == SQLITE_FLOAT ? tv::Currency::fromRaw(std::int64_t(std::llround(sqlite3_column_double(stmt_, col))))
                            : tv::Currency::fromRaw(sqlite3_column_int64(stmt_, col));
    return true;
}

tv::Currency Query::currency(int col) const
{
    if (sqlite3_column_type(stmt_, col) == SQLITE_FLOAT)
        return tv::Currency::fromRaw(std::int64_t(std::llround(sqlite3_column_double(stmt_, col))));
    return tv::Currency::fromRaw(sqlite3_column_int64(stmt_, col));
}

std::int64_t Query::integer(int col) const { return sqlite3_column_int64(stmt_, col); }

bool Query::isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

bool IsJetBestand(const QString& pad)
{
    // Only a regular file is opened: a named pipe would keep the program waiting for a writer.
    const files::GewoonBestand f = files::GewoonBestand::open(pad);
    if (!f.geopend())
        return false;
    char kop[19];
    const ssize_t n = ::pread(f.fd(), kop, sizeof kop, 0);
    return n == ssize_t(sizeof kop)
           && (std::memcmp(kop + 4, "Standard Jet DB", 15) == 0 || std::memcmp(kop + 4, "Standard ACE DB", 15) == 0);
}

} // namespace tv::db
