#include "platform/db/Schrijfslot.h"

#include "platform/db/Database.h"

namespace tv::db {

Schrijfslot::Schrijfslot(const QString& pad) : d_(Database::open(pad)) { d_->begin(); }

Schrijfslot::~Schrijfslot()
{
    try {
        d_->rollback();
    } catch (...) {
        // Nothing was written; the connection's close below lets the lock go all the same.
    }
}

} // namespace tv::db
