// Recordset: a table recordset in the manner the program is written in: choose an index by
// name, seek, test "no match", move through the table in index order, add, edit, update and
// delete the current record, read and set fields by name (names compare without case).
//
// Navigation is keyset-based: the position is the current record's key values plus its
// rowid, and every move asks SQLite for the next rows after that position (read ahead in
// batches). A walk that changes or deletes the records it passes therefore sees each record
// once, and edits elsewhere in the table do not move it.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <cstdint>
#include <deque>
#include <vector>

namespace tv::db {

class Recordset {
public:
    Recordset(Database& db, const QString& table);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const QString& tableName() const { return info_->name; }
    Database& database() { return db_; }

    // The current index; "" is the table's own order. Setting it (in any case) moves to the
    // first record in the new order. Throws NoSuchIndex.
    void setIndex(const QString& name);
    const QString& index() const { return indexName_; }
    bool hasIndex(const QString& name) const;

    // Seek with "=", ">=", ">", "<=" or "<" on the first keys.size() fields of the index.
    // "=", ">=" and ">" find the first such record in index order, "<=" and "<" the last.
    // Returns false and sets noMatch() when none is found; there is then no current record.
    bool seek(const QString& comparison, const std::vector<Value>& keys);
    bool seek(const QString& comparison, const Value& key) { return seek(comparison, std::vector<Value>{key}); }
    bool noMatch() const { return noMatch_; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool hasCurrent() const { return current_ && !deleted_; }
    // Number of records in the table.
    std::int64_t recordCount();

    // Bookmarks are rowids.
    std::int64_t bookmark() const;
    void setBookmark(std::int64_t bookmark);
    // The record last added or changed by update().
    std::int64_t lastModified() const { return lastModified_; }

    // Fields of the current record (or of the record being edited or added).
    Value field(const QString& name) const;
    Value field(int column) const;
    Value operator[](const QString& name) const { return field(name); }
    void setField(const QString& name, const Value& v);
    void setField(int column, const Value& v);
    int fieldCount() const { return int(info_->columns.size()); }
    QString fieldName(int column) const { return info_->columns[column].name; }
    int fieldIndex(const QString& name) const { return info_->columnIndex(name); }
    bool hasField(const QString& name) const { return info_->columnIndex(name) >= 0; }

    // Editing. addNew() starts a new record with the column defaults; edit() the current
    // record; update() writes it (throws DbError, e.g. isDuplicate()); cancelUpdate() drops it.
    // After update() of an added record the current record is the one before addNew();
    // after update() of an edited record it stays current.
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    bool editing() const { return editMode_ != EditMode::None; }
    // Deletes the current record; the position stays, so moveNext() goes on after it.
    void remove();

    // Rereads the current record from the file.
    void refresh();

private:
    enum class EditMode { None, Add, Edit };
    struct Row {
        std::int64_t rowid = 0;
        std::vector<Value> values;
    };

    const IndexInfo* currentIndex() const { return index_; }
    void clearPosition();
    void setCurrent(Row row);
    void fetch(bool forward, bool inclusive, const std::vector<Value>* keys, const QString& op);
    bool fetchBatch(bool forward);
    void loadByRowid(std::int64_t rowid);
    std::vector<Value> keyOf(const Row& r) const;
    QString selectList() const;
    QString orderBy(bool forward) const;
    void checkCurrent() const;
    void readRow(sqlite3_stmt* st, Row& row) const;
    bool step(bool forward);

    Database& db_;
    const TableInfo* info_;
    const IndexInfo* index_ = nullptr;
    QString indexName_;
    bool current_ = false;
    bool deleted_ = false;
    bool eof_ = true;
    bool bof_ = true;
    bool noMatch_ = false;
    Row row_;
    // The walking position: the key and rowid the next move starts from. It is the current
    // record's, except after an edit that changed its key, when it stays where the record
    // was; a record moved ahead that way is not visited again in the same walk.
    std::vector<Value> posKey_;
    std::int64_t posRowid_ = 0;
    std::vector<std::int64_t> movedAhead_;
    std::deque<Row> ahead_;
    bool aheadForward_ = true;
    bool aheadExhausted_ = false;
    std::uint64_t aheadStamp_ = 0;
    EditMode editMode_ = EditMode::None;
    std::vector<Value> editValues_;
    std::vector<bool> editSet_;
    std::int64_t lastModified_ = 0;
    int batch_ = 16;
    // SQL texts by the shape of the statement (kind, direction, which keys are NULL, which
    // fields are set), so a seek or a write does not rebuild them.
    QHash<QByteArray, QString> sqlCache_;
};

} // namespace tv::db
