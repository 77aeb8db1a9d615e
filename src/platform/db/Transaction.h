// Transaction: every write between its start and commit() happens together or not at all.
// Rolled back when it goes out of scope uncommitted (a refusal, an exception). Nested
// transactions become savepoints of the outer one.
#pragma once

namespace tv::db {

class Database;

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    Database& db_;
    bool active_ = true;
};

// ReadTransaction: the reads between its start and its end see one state of the file, so a
// report that reads in several statements cannot see half of a document another computer
// is writing. It takes no write lock; inside a running transaction it adds nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool eigen_ = false;
};

} // namespace tv::db
