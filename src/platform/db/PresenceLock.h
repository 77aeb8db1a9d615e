// The presence file of an open administration: every instance that has a year's database
// open holds a shared lock on "TresvanaDB.lck" in the year folder (with user and host in
// it). Maintenance asks inUse() before it touches a database file; a lock the process held
// goes away with the process.
#pragma once

#include <QtCore/QString>
#include <memory>

namespace tv::db {

class PresenceLock {
public:
    static constexpr const char* FileName = "TresvanaDB.lck";

    // Takes the shared lock in `folder`; nullptr when the file cannot be made or locked.
    static std::unique_ptr<PresenceLock> acquire(const QString& folder, const QString& user);
    // True when some open file (of this process or another) holds the lock of `folder`.
    static bool inUse(const QString& folder);

    ~PresenceLock();
    PresenceLock(const PresenceLock&) = delete;
    PresenceLock& operator=(const PresenceLock&) = delete;

private:
    explicit PresenceLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace tv::db
