// The member-administration link: which sister product is linked and its open databases.
// A part of the session (Session::koppeling), in a header of its own: only the files that
// use it depend on it.
#pragma once

#include <QtCore/QString>
#include <memory>

namespace tv::db { class Database; }

namespace tv::common {

struct Ledenkoppeling {
    bool ZorbelKoppeling = false;
    bool TiskelKoppeling = false;
    int LedenDbStatus = 0;
    std::unique_ptr<db::Database> TiskelDatabase;
    std::unique_ptr<db::Database> ZorbelDatabase;
};

} // namespace tv::common
