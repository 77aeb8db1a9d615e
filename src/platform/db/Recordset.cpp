/*
 * Walks the records of one table, in rowid order or in the order of a chosen index, and adds,
 * changes and deletes them. No statement stays open between calls: the place is kept as the key
 * values and rowid of a row, and a step asks SQLite for the rows strictly beyond it. Those rows
 * come in growing batches that are thrown away when the direction turns or the database's change
 * counter moves. Changes gather in a buffer, in the order addNew or edit, setField, update; the
 * moves, seek and setBookmark drop a buffer that was not written. SQL texts are cached by their
 * shape, with the values bound anew at each run.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Schema.h"

#include <sqlite3.h>

#include <algorithm>

namespace tv::db {

namespace {

// Makes a name fit to stand in SQL as an identifier: a quote inside it is doubled, so a"b becomes
// "a""b".
QString quoted(const QString& ident)
{
    return u'"' + QString(ident).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A value made fit for a column of the given kind: text for text columns, a number rounded
// to whole for integer columns ("12,6" gives 13), currency, yes/no; a text that is no number
// for a number column is refused.
Value coerce(const Value& v, const ColumnInfo& c)
{
    // Null passes for every kind, so a field can be emptied and a Null key can be sought.
    if (v.isNull())
        return v;
    switch (c.kind) {
    case int(FieldKind::Text):
    case int(FieldKind::Memo):
    case int(FieldKind::Date8):
        return Value(v.toString());
    case int(FieldKind::Byte):
    case int(FieldKind::Int16):
    case int(FieldKind::Int32): {
        if (v.type() == Value::Type::Text) {
            bool ok = false;
            const QString t = v.toString().trimmed();
            const double d = QString(t).replace(u',', u'.').toDouble(&ok);
            if (!ok)
                throw DbError(DbError::Kind::Sqlite,
                              QStringLiteral("Het veld '%1' kan de waarde '%2' niet bevatten.").arg(c.name, t));
            return Value(std::int64_t(std::llround(d)));
        }
        return Value(v.toInt());
    }
    case int(FieldKind::Currency): {
        // Checked beforehand, so that a text that is no amount is refused here and does not reach
        // toCurrency.
        if (v.type() == Value::Type::Text && !tv::Currency::fromPlainText(v.toString()))
            throw DbError(DbError::Kind::Sqlite,
                          QStringLiteral("Het veld '%1' kan de waarde '%2' niet bevatten.").arg(c.name, v.toString()));
        return Value(v.toCurrency());
    }
    case int(FieldKind::Boolean):
        return Value(v.toBool());
    case int(FieldKind::Double):
        return Value(v.toDouble());
    default:
        return v;
    }
}

// Holds a prepared statement for one scope and hands it back to the database on every way out,
// exceptions included.
struct Stmt {
    Database& db;
    sqlite3_stmt* st;
    Stmt(Database& d, const QString& sql) : db(d), st(d.prepare(sql)) {}
    ~Stmt() { db.release(st); }
};

} // namespace

// No index is chosen yet, so the first record is the one with the lowest rowid. info_ points into
// the database's own table description, which must outlive this object.
Recordset::Recordset(Database& db, const QString& table) : db_(db), info_(&db.tableInfo(table))
{
    moveFirst();
}

Recordset::~Recordset() = default;

bool Recordset::hasIndex(const QString& name) const { return info_->index(name) != nullptr; }

// An empty name goes back to rowid order. A real change starts again at the first record and drops
// a pending edit; choosing the index already in use does neither.
void Recordset::setIndex(const QString& name)
{
    if (name.isEmpty()) {
        if (index_ == nullptr && indexName_.isEmpty())
            return;
        index_ = nullptr;
        indexName_.clear();
        // The keys of the cache do not name the index, while the texts under them do (INDEXED BY,
        // ORDER BY). Texts kept from the former order would be found again under the same key.
        sqlCache_.clear();
        moveFirst();
        return;
    }
    const IndexInfo* ix = info_->index(name);
    if (!ix)
        throw DbError(DbError::Kind::NoSuchIndex,
                      QStringLiteral("'%1' is geen index van de tabel '%2'.").arg(name, info_->name));
    if (ix == index_)
        return;
    index_ = ix;
    indexName_ = ix->name;
    sqlCache_.clear();
    moveFirst();
}

// The rowid comes first and the columns follow in the order of info_->columns; readRow counts on
// exactly that layout.
QString Recordset::selectList() const
{
    QString s = QStringLiteral("SELECT rowid");
    for (const auto& c : info_->columns)
        s += u',' + quoted(c.name);
    s += QStringLiteral(" FROM ") + quoted(info_->name);
    // INDEXED BY makes SQLite use this index or refuse the statement; it does not quietly fall
    // back on another plan.
    if (index_)
        s += QStringLiteral(" INDEXED BY ") + quoted(index_->sqliteName);
    return s;
}

// The rowid closes the order, so records with equal keys still have one fixed sequence and a step
// can tell them apart.
QString Recordset::orderBy(bool forward) const
{
    QString s = QStringLiteral(" ORDER BY ");
    if (index_) {
        for (size_t i = 0; i < index_->columns.size(); ++i) {
            // Walking backward turns each column round: a descending column gives true != true, so
            // it is read ascending, and an ascending one gives false != true, so DESC.
            const bool desc = index_->descending[i] != !forward;
            s += quoted(info_->columns[index_->columns[i]].name) + (desc ? QStringLiteral(" DESC,") : QStringLiteral(","));
        }
    }
    s += forward ? QStringLiteral("rowid") : QStringLiteral("rowid DESC");
    return s;
}

// Column 0 of the statement is the rowid, hence the i + 1 for the table's columns.
void Recordset::readRow(sqlite3_stmt* st, Row& row) const
{
    row.rowid = sqlite3_column_int64(st, 0);
    const int n = int(info_->columns.size());
    row.values.resize(n);
    for (int i = 0; i < n; ++i)
        row.values[i] = columnValue(st, i + 1, info_->columns[i].kind);
}

// The values of the index columns in index order; empty without an index, where the rowid alone
// marks the place.
std::vector<Value> Recordset::keyOf(const Row& r) const
{
    std::vector<Value> k;
    if (index_)
        for (int c : index_->columns)
            k.push_back(r.values[c]);
    return k;
}

// Forgets the rows read ahead and the list of moved records, and lets the batches start small
// again. posKey_ and posRowid_ keep their values until setCurrent writes them.
void Recordset::clearPosition()
{
    movedAhead_.clear();
    current_ = false;
    deleted_ = false;
    ahead_.clear();
    aheadExhausted_ = false;
    batch_ = 16;
}

// The one place where a record becomes current. Row and position are set together; update and step
// may afterwards put posKey_ and posRowid_ somewhere other than the row itself.
void Recordset::setCurrent(Row row)
{
    row_ = std::move(row);
    posKey_ = keyOf(row_);
    posRowid_ = row_.rowid;
    current_ = true;
    deleted_ = false;
    eof_ = false;
    bof_ = false;
}

namespace {

// Builds the condition "the row comes after (or at) the given key prefix in the order of
// the index" for the columns named, with their directions taken for the walking direction.
// NULL sorts first in ascending order.
struct Condition {
    // binds holds the values in the order of the question marks in sql.
    QString sql;
    std::vector<Value> binds;
};

Condition positionCondition(const std::vector<QString>& cols, const std::vector<bool>& desc,
                            const std::vector<Value>& vals, bool forward, bool inclusive)
{
    Condition c;
    const size_t m = vals.size();
    // One row comparison serves only when no value is Null and no column descends: a comparison
    // with Null is never true, and a single operator cannot go up one column and down another.
    bool simple = m > 0;
    for (size_t i = 0; i < m; ++i)
        if (vals[i].isNull() || desc[i])
            simple = false;
    if (simple) {
        QString lhs, rhs;
        for (size_t i = 0; i < m; ++i) {
            lhs += (i ? QStringLiteral(",") : QString()) + cols[i];
            rhs += (i ? QStringLiteral(",?") : QStringLiteral("?"));
        }
        const QString op = forward ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                   : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
        if (m == 1)
            c.sql = cols[0] + u' ' + op + QStringLiteral(" ?");
        else
            c.sql = u'(' + lhs + QStringLiteral(") ") + op + QStringLiteral(" (") + rhs + u')';
        c.binds = vals;
        return c;
    }
    // Otherwise one term for each column that may make the difference, with the columns before it
    // equal. For a = 5, b descending = 3, rowid = 7, forward: (a > 5) OR (a = 5 AND (b < 3 OR b IS
    // NULL)) OR (a = 5 AND b = 3 AND rowid > 7), with binds 5, 5, 3, 5, 3, 7.
    QStringList terms;
    for (size_t i = 0; i <= m; ++i) {
        // The last round, i == m, has no column that differs: it is the term for rows equal to the
        // whole key, wanted only when inclusive.
        if (i == m && !inclusive)
            break;
        QStringList parts;
        // Kept apart until the term is complete, so a term that is skipped leaves no values behind
        // and the binds stay in step with the question marks.
        std::vector<Value> binds;
        for (size_t j = 0; j < i; ++j) {
            if (vals[j].isNull())
                parts << cols[j] + QStringLiteral(" IS NULL");
            else {
                parts << cols[j] + QStringLiteral(" = ?");
                binds.push_back(vals[j]);
            }
        }
        if (i < m) {
            // Strictly after in this column: larger when the walk goes up this column.
            const bool up = forward != desc[i];
            if (up) {
                // Null sorts lowest, so everything that is not Null lies above it and no value
                // needs binding.
                if (vals[i].isNull())
                    parts << cols[i] + QStringLiteral(" IS NOT NULL");
                else {
                    parts << cols[i] + QStringLiteral(" > ?");
                    binds.push_back(vals[i]);
                }
            } else {
                if (vals[i].isNull())
                    continue; // nothing comes below NULL
                parts << u'(' + cols[i] + QStringLiteral(" < ? OR ") + cols[i] + QStringLiteral(" IS NULL)");
                binds.push_back(vals[i]);
            }
        }
        terms << (parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND ")));
        c.binds.insert(c.binds.end(), binds.begin(), binds.end());
    }
    // No terms means that no row can qualify, as when looking strictly below a single Null; "0"
    // then selects nothing.
    c.sql = terms.isEmpty() ? QStringLiteral("0") : u'(' + terms.join(QStringLiteral(") OR (")) + u')';
    return c;
}

} // namespace

// Reads the next batch after the current position into ahead_; false when there is none.
bool Recordset::fetchBatch(bool forward)
{
    std::vector<QString> cols;
    std::vector<bool> desc;
    std::vector<Value> vals;
    if (index_) {
        for (size_t i = 0; i < index_->columns.size(); ++i) {
            cols.push_back(quoted(info_->columns[index_->columns[i]].name));
            desc.push_back(index_->descending[i]);
        }
        vals = posKey_;
    }
    // The rowid goes along as the last key column. Without it, records that share the key of the
    // current one would be passed over as equal.
    cols.push_back(QStringLiteral("rowid"));
    desc.push_back(false);
    vals.push_back(Value(posRowid_));
    // Not inclusive: the row at the position has been seen already, and need not exist any more.
    const Condition cond = positionCondition(cols, desc, vals, forward, false);
    // A leading range on the first key column lets SQLite start in the index.
    const bool withLead = index_ && !vals[0].isNull() && !desc[0] && cond.sql.contains(QStringLiteral(" OR "));
    std::vector<Value> leadBinds;
    if (withLead)
        leadBinds.push_back(vals[0]);
    // The text depends only on the direction and on which values are Null, so these make up the
    // key. Two index columns of which the second is Null, walking forward, give "Bf101"; the last
    // 1 is the rowid.
    QByteArray shape("B");
    shape += forward ? 'f' : 'b';
    for (const auto& v : vals)
        shape += v.isNull() ? '0' : '1';
    auto it = sqlCache_.find(shape);
    if (it == sqlCache_.end()) {
        const QString lead = withLead ? cols[0] + (forward ? QStringLiteral(" >= ? AND ") : QStringLiteral(" <= ? AND "))
                                      : QString();
        it = sqlCache_.insert(shape, selectList() + QStringLiteral(" WHERE ") + lead + cond.sql + orderBy(forward)
                                         + QStringLiteral(" LIMIT ?"));
    }
    // Taken before the rows are read: a write that lands in between makes the next step read again.
    const std::uint64_t stamp = db_.changeCounter();
    Stmt s(db_, *it);
    int b = 1;
    for (const auto& v : leadBinds)
        bindValue(s.st, b++, v);
    for (const auto& v : cond.binds)
        bindValue(s.st, b++, v);
    bindValue(s.st, b, Value(std::int64_t(batch_)));
    ahead_.clear();
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        Row r;
        readRow(s.st, r);
        ahead_.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        db_.fail(QStringLiteral("Lezen van '%1' mislukt").arg(info_->name));
    // Fewer rows than asked for means the end in this direction, which saves step a query that
    // would find nothing.
    aheadExhausted_ = int(ahead_.size()) < batch_;
    aheadForward_ = forward;
    aheadStamp_ = stamp;
    // Grows 16, 64, 256, 1024 and stays there: a short look reads little, a long walk needs few
    // queries.
    if (batch_ < 512)
        batch_ *= 4;
    return !ahead_.empty();
}

void Recordset::fetch(bool forward, bool inclusive, const std::vector<Value>* keys, const QString& op)
{
    // Positions on the first row (in the walking direction) from scratch or at a key prefix.
    clearPosition();
    QString where;
    std::vector<Value> binds;
    if (keys && index_) {
        // Fewer keys than index columns search on a prefix of the key; keys beyond the last column
        // are ignored.
        const size_t m = std::min(keys->size(), index_->columns.size());
        std::vector<QString> cols;
        std::vector<bool> desc;
        std::vector<Value> vals;
        for (size_t i = 0; i < m; ++i) {
            const auto& col = info_->columns[index_->columns[i]];
            cols.push_back(quoted(col.name));
            desc.push_back(index_->descending[i]);
            // Converted as setField converts, so a search for "12,6" in a whole-number column
            // looks for the 13 that would have been stored.
            Value v = (*keys)[i];
            try {
                v = coerce(v, col);
            } catch (const DbError&) {
                // a key that does not convert to the column's kind is compared as given
            }
            vals.push_back(v);
        }
        // Equality is written out per column, since a Null key needs IS NULL. Of several matches
        // the ORDER BY gives the first in index order.
        if (op == u"=") {
            QStringList parts;
            for (size_t i = 0; i < m; ++i) {
                if (vals[i].isNull())
                    parts << cols[i] + QStringLiteral(" IS NULL");
                else {
                    parts << cols[i] + QStringLiteral(" = ?");
                    binds.push_back(vals[i]);
                }
            }
            where = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
        } else {
            const Condition c = positionCondition(cols, desc, vals, forward, inclusive);
            where = QStringLiteral(" WHERE ") + c.sql;
            binds = c.binds;
        }
    }
    // The comparison belongs in the key because "=" and ">=" agree in direction and inclusiveness
    // but differ in SQL: "Sfi=1" against "Sfi>=1" for one key. Without keys an 'n' closes it.
    QByteArray shape("S");
    shape += forward ? 'f' : 'b';
    shape += inclusive ? 'i' : 'x';
    shape += op.toLatin1();
    if (keys)
        for (const auto& k : *keys)
            shape += k.isNull() ? '0' : '1';
    else
        shape += 'n';
    auto it = sqlCache_.find(shape);
    if (it == sqlCache_.end())
        it = sqlCache_.insert(shape, selectList() + where + orderBy(forward) + QStringLiteral(" LIMIT 1"));
    Stmt s(db_, *it);
    for (size_t i = 0; i < binds.size(); ++i)
        bindValue(s.st, int(i) + 1, binds[i]);
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW) {
        Row r;
        readRow(s.st, r);
        setCurrent(std::move(r));
        return;
    }
    if (rc != SQLITE_DONE)
        db_.fail(QStringLiteral("Zoeken in '%1' mislukt").arg(info_->name));
    current_ = false;
    // A move that finds nothing means an empty table, which is at its beginning and its end at
    // once. A seek that fails sets neither, so moveNext and movePrevious then throw.
    eof_ = bof_ = (keys == nullptr);
}

// The keys may be a prefix of the index. With key 5 on the first of two ascending columns, ">"
// gives the first record above 5 and "<=" the last one with 5, if there is one. The comparison
// follows the order of the index: on a descending column ">" finds smaller values. Without a match
// there is no current record.
bool Recordset::seek(const QString& comparison, const std::vector<Value>& keys)
{
    if (!index_)
        throw DbError(DbError::Kind::NoSuchIndex,
                      QStringLiteral("Er is geen index gekozen voor de tabel '%1'.").arg(info_->name));
    cancelUpdate();
    const QString op = comparison.trimmed();
    bool forward = true, inclusive = true;
    if (op == u"=" || op == u">=") {
    } else if (op == u">") {
        // For the later records the key itself is left out; for "<=" and "<" below the walk is
        // turned round, so the nearest record comes first.
        inclusive = false;
    } else if (op == u"<=") {
        forward = false;
    } else if (op == u"<") {
        forward = false;
        inclusive = false;
    } else {
        throw DbError(DbError::Kind::Sqlite, QStringLiteral("Ongeldige vergelijking '%1'.").arg(comparison));
    }
    fetch(forward, inclusive, &keys, op);
    noMatch_ = !current_;
    return current_;
}

// Drops a pending edit. On an empty table there is no current record afterwards, and both end
// marks are set.
void Recordset::moveFirst()
{
    cancelUpdate();
    fetch(true, true, nullptr, {});
    noMatch_ = false;
}

void Recordset::moveLast()
{
    cancelUpdate();
    fetch(false, true, nullptr, {});
    noMatch_ = false;
}

// Makes the next record in the given direction current; false at the end, where the caller sets
// the marks.
bool Recordset::step(bool forward)
{
    // Rows read ahead count only for the same direction and an unchanged change counter. Otherwise
    // they are read anew from posKey_ and posRowid_, so a write between two steps is seen.
    const bool valid = aheadForward_ == forward && aheadStamp_ == db_.changeCounter();
    if (!valid || (ahead_.empty() && !aheadExhausted_))
        fetchBatch(forward);
    while (true) {
        if (ahead_.empty())
            return false;
        Row r = std::move(ahead_.front());
        ahead_.pop_front();
        // Holds the records whose key update changed during this walk; they may turn up a second
        // time at their new place.
        const bool moved = std::find(movedAhead_.begin(), movedAhead_.end(), r.rowid) != movedAhead_.end();
        if (!moved) {
            setCurrent(std::move(r));
            return true;
        }
        // Seen before its key changed: step over it.
        posKey_ = keyOf(r);
        // The position moves along with the skipped record, or the next batch would bring the same
        // one again.
        posRowid_ = r.rowid;
        if (ahead_.empty() && !aheadExhausted_)
            fetchBatch(forward);
    }
}

// From before the first record it goes to the first. At the end, in an empty table or after a
// failed seek it throws. A deleted record still counts as a place, so the step leads to the one
// after it.
void Recordset::moveNext()
{
    cancelUpdate();
    if (!current_) {
        if (bof_ && !eof_) {
            moveFirst();
            return;
        }
        throw DbError(DbError::Kind::NoCurrentRecord, QStringLiteral("Er is geen huidig record."));
    }
    if (!step(true)) {
        current_ = false;
        deleted_ = false;
        eof_ = true;
    }
}

// The mirror of moveNext: from past the end it goes to the last record, and before the first it
// throws.
void Recordset::movePrevious()
{
    cancelUpdate();
    if (!current_) {
        if (eof_ && !bof_) {
            moveLast();
            return;
        }
        throw DbError(DbError::Kind::NoCurrentRecord, QStringLiteral("Er is geen huidig record."));
    }
    if (!step(false)) {
        current_ = false;
        deleted_ = false;
        bof_ = true;
    }
}

// Counts the whole table with a query at each call, whatever the index or the position.
std::int64_t Recordset::recordCount()
{
    Stmt s(db_, QStringLiteral("SELECT count(*) FROM ") + quoted(info_->name));
    if (sqlite3_step(s.st) != SQLITE_ROW)
        db_.fail(QStringLiteral("Tellen van '%1' mislukt").arg(info_->name));
    return sqlite3_column_int64(s.st, 0);
}

// The bookmark is the rowid, so it stays good under another index, for as long as the record
// exists.
std::int64_t Recordset::bookmark() const
{
    checkCurrent();
    return row_.rowid;
}

// Makes the record with this rowid current and takes the position from it. When it is gone it
// throws before anything is changed, so the former position stands.
void Recordset::loadByRowid(std::int64_t rowid)
{
    // Not built with selectList: its INDEXED BY would tie this look-up to the chosen index, while
    // the rowid leads straight to the record.
    QString sql = QStringLiteral("SELECT rowid");
    for (const auto& c : info_->columns)
        sql += u',' + quoted(c.name);
    sql += QStringLiteral(" FROM ") + quoted(info_->name) + QStringLiteral(" WHERE rowid = ?");
    Stmt s(db_, sql);
    sqlite3_bind_int64(s.st, 1, rowid);
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW) {
        Row r;
        readRow(s.st, r);
        // The rows read ahead belonged to the old position. movedAhead_ stays, because update
        // comes through here in the middle of a walk.
        ahead_.clear();
        aheadExhausted_ = false;
        batch_ = 16;
        setCurrent(std::move(r));
        return;
    }
    if (rc != SQLITE_DONE)
        db_.fail(QStringLiteral("Lezen van '%1' mislukt").arg(info_->name));
    throw DbError(DbError::Kind::NoCurrentRecord, QStringLiteral("Het record bestaat niet meer."));
}

void Recordset::setBookmark(std::int64_t bm)
{
    cancelUpdate();
    // A jump begins a new walk, in which no record has been seen yet. This and the pending edit
    // are gone even when the record turns out not to exist.
    movedAhead_.clear();
    loadByRowid(bm);
    noMatch_ = false;
}

// Reads the current record again; without one, or after remove, it does nothing. A pending edit
// keeps its own values.
void Recordset::refresh()
{
    if (current_ && !deleted_)
        loadByRowid(row_.rowid);
}

// A deleted record is a place to step from but no record to read, so both marks are looked at.
void Recordset::checkCurrent() const
{
    if (!current_ || deleted_)
        throw DbError(DbError::Kind::NoCurrentRecord, QStringLiteral("Er is geen huidig record."));
}

Value Recordset::field(int column) const
{
    if (column < 0 || column >= int(info_->columns.size()))
        throw DbError(DbError::Kind::NoSuchField, QStringLiteral("Veldnummer %1 bestaat niet.").arg(column));
    // During an edit the buffer answers, with the values set so far. After addNew this works
    // without any current record.
    if (editMode_ != EditMode::None)
        return editValues_[column];
    checkCurrent();
    return row_.values[column];
}

Value Recordset::field(const QString& name) const
{
    const int c = info_->columnIndex(name);
    if (c < 0)
        throw DbError(DbError::Kind::NoSuchField,
                      QStringLiteral("Het veld '%1' bestaat niet in de tabel '%2'.").arg(name, info_->name));
    return field(c);
}

void Recordset::setField(int column, const Value& v)
{
    if (editMode_ == EditMode::None)
        throw DbError(DbError::Kind::NotEditing, QStringLiteral("Het record wordt niet bewerkt."));
    if (column < 0 || column >= int(info_->columns.size()))
        throw DbError(DbError::Kind::NoSuchField, QStringLiteral("Veldnummer %1 bestaat niet.").arg(column));
    const auto& col = info_->columns[column];
    // Converted first, so the length is measured on the text that will be stored. A refused value
    // leaves the buffer as it was and the edit open.
    Value c = coerce(v, col);
    // A size of 0 sets no limit.
    if (col.size > 0 && c.type() == Value::Type::Text && c.toString().size() > col.size)
        throw DbError(DbError::Kind::FieldTooLong,
                      QStringLiteral("Het veld '%1' kan niet meer dan %2 tekens bevatten.").arg(col.name).arg(col.size));
    editValues_[column] = std::move(c);
    // Only marked columns go into the SQL of update, even when the value equals the old one.
    editSet_[column] = true;
}

void Recordset::setField(const QString& name, const Value& v)
{
    const int c = info_->columnIndex(name);
    if (c < 0)
        throw DbError(DbError::Kind::NoSuchField,
                      QStringLiteral("Het veld '%1' bestaat niet in de tabel '%2'.").arg(name, info_->name));
    setField(c, v);
}

// Needs no current record, and replaces an edit that was still pending.
void Recordset::addNew()
{
    editMode_ = EditMode::Add;
    editValues_.clear();
    // These defaults are there for field() to show. They are not marked as set, so update leaves
    // them out and the table's own defaults fill those columns.
    for (const auto& c : info_->columns)
        editValues_.push_back(c.defaultValue);
    editSet_.assign(info_->columns.size(), false);
}

// Works on a copy of the row; until update the row itself keeps what was read.
void Recordset::edit()
{
    checkCurrent();
    editMode_ = EditMode::Edit;
    editValues_ = row_.values;
    editSet_.assign(info_->columns.size(), false);
}

void Recordset::cancelUpdate()
{
    editMode_ = EditMode::None;
    editValues_.clear();
    editSet_.clear();
}

// After an addition the position stays where it was and lastModified_ holds the new rowid. After a
// change the record is read back, and the walk goes on from its old place.
void Recordset::update()
{
    if (editMode_ == EditMode::None)
        throw DbError(DbError::Kind::NotEditing, QStringLiteral("Het record wordt niet bewerkt."));
    if (db_.readOnly())
        throw DbError(DbError::Kind::Sqlite, QStringLiteral("De database is alleen te lezen."), SQLITE_READONLY);
    QStringList names;
    std::vector<Value> binds;
    for (size_t i = 0; i < editSet_.size(); ++i) {
        if (editSet_[i]) {
            names << info_->columns[i].name;
            binds.push_back(editValues_[i]);
        }
    }
    for (auto& n : names)
        n = quoted(n);
    // One mark per column: a change of only the second of three columns gives "U010". names and
    // binds follow the same column order, so the question marks fit.
    QByteArray shape(editMode_ == EditMode::Add ? "I" : "U");
    for (bool set : editSet_)
        shape += set ? '1' : '0';
    if (editMode_ == EditMode::Add) {
        auto it = sqlCache_.find(shape);
        if (it != sqlCache_.end()) {
        } else if (names.isEmpty()) {
            it = sqlCache_.insert(shape, QStringLiteral("INSERT INTO ") + quoted(info_->name) + QStringLiteral(" DEFAULT VALUES"));
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            it = sqlCache_.insert(shape, QStringLiteral("INSERT INTO ") + quoted(info_->name) + u'(' + names.join(u',')
                                             + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
        }
        const QString& sql = *it;
        if (db_.hasWriteHook())
            db_.beforeWrite(QStringLiteral("INSERT ") + info_->name);
        Stmt s(db_, sql);
        for (size_t i = 0; i < binds.size(); ++i)
            bindValue(s.st, int(i) + 1, binds[i]);
        const int rc = sqlite3_step(s.st);
        // Noted before the result is looked at, so a failed write is counted too.
        db_.noteWrite();
        if (rc != SQLITE_DONE)
            db_.fail(QStringLiteral("Toevoegen aan '%1' mislukt").arg(info_->name));
        lastModified_ = db_.lastInsertRowId();
        cancelUpdate();
        return;
    }
    const std::int64_t rowid = row_.rowid;
    // An edit in which no field was set writes nothing, but the record is still read again below.
    if (!names.isEmpty()) {
        auto it = sqlCache_.find(shape);
        if (it == sqlCache_.end()) {
            QStringList sets;
            for (const auto& n : names)
                sets << n + QStringLiteral(" = ?");
            it = sqlCache_.insert(shape, QStringLiteral("UPDATE ") + quoted(info_->name) + QStringLiteral(" SET ")
                                             + sets.join(u',') + QStringLiteral(" WHERE rowid = ?"));
        }
        const QString& sql = *it;
        if (db_.hasWriteHook())
            db_.beforeWrite(QStringLiteral("UPDATE ") + info_->name);
        Stmt s(db_, sql);
        int b = 1;
        for (const auto& v : binds)
            bindValue(s.st, b++, v);
        sqlite3_bind_int64(s.st, b, rowid);
        const int rc = sqlite3_step(s.st);
        db_.noteWrite();
        if (rc != SQLITE_DONE)
            db_.fail(QStringLiteral("Wijzigen in '%1' mislukt").arg(info_->name));
    }
    lastModified_ = rowid;
    cancelUpdate();
    // Taken before loadByRowid, which puts the position at the new key.
    const std::vector<Value> oldKey = posKey_;
    const std::int64_t oldRowid = posRowid_;
    const bool wasPosition = oldRowid == rowid;
    loadByRowid(rowid);
    // The walk continues from the old key. With keys 10, 20, 30 and the 10 changed to 25, moveNext
    // gives 20, steps over the 25 and gives 30. Continuing from 25 would miss the 20. Without an
    // index both keys are empty and nothing has moved.
    if (wasPosition && keyOf(row_) != oldKey) {
        posKey_ = oldKey;
        posRowid_ = oldRowid;
        movedAhead_.push_back(rowid);
    }
}

// Deletes the current record by rowid and drops a pending edit first.
void Recordset::remove()
{
    cancelUpdate();
    checkCurrent();
    if (db_.readOnly())
        throw DbError(DbError::Kind::Sqlite, QStringLiteral("De database is alleen te lezen."), SQLITE_READONLY);
    if (db_.hasWriteHook())
        db_.beforeWrite(QStringLiteral("DELETE ") + info_->name);
    Stmt s(db_, QStringLiteral("DELETE FROM ") + quoted(info_->name) + QStringLiteral(" WHERE rowid = ?"));
    sqlite3_bind_int64(s.st, 1, row_.rowid);
    const int rc = sqlite3_step(s.st);
    db_.noteWrite();
    if (rc != SQLITE_DONE)
        db_.fail(QStringLiteral("Verwijderen uit '%1' mislukt").arg(info_->name));
    // current_, posKey_ and posRowid_ stay, so moveNext and movePrevious find the neighbours of
    // the deleted record, while field, edit and bookmark throw.
    deleted_ = true;
    ahead_.clear();
}

} // namespace tv::db
