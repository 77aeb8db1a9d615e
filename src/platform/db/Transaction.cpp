#include "platform/db/Transaction.h"

#include "platform/db/Database.h"

namespace tv::db {

Transaction::Transaction(Database& db) : db_(db) { db_.begin(); }

Transaction::~Transaction()
{
    if (active_) {
        try {
            db_.rollback();
        } catch (...) {
            // A destructor cannot report; a transaction whose rollback failed is dropped by
            // SQLite when the connection closes, so none of its writes is kept.
        }
    }
}

void Transaction::commit()
{
    if (!active_)
        return;
    db_.commit();
    active_ = false;
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    db_.rollback();
}

ReadTransaction::ReadTransaction(Database& db) : db_(db) { eigen_ = db_.beginRead(); }

ReadTransaction::~ReadTransaction()
{
    if (eigen_)
        db_.endRead();
}

} // namespace tv::db
