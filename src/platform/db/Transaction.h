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

} // namespace tv::db
