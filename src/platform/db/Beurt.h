// Turns at a database's write lock between the connections of this computer. SQLite's wait
// for another connection's lock only polls: behind a connection that takes the lock again at
// once after each commit, a waiting one keeps missing the moment between (the more so when the
// processors are busy) and waits out its whole timeout. Here a connection that waits to begin
// writing says so until it has the lock, and a connection about to begin writing gives way to
// it first, for as long as the other keeps waiting and at most Voorrang.
//
// The saying is an open-file-description lock (which the system drops when the process ends,
// however it ends) on one byte of the folder that holds the database, the byte chosen by the
// file's inode; a folder is never written and no file is made. Where the system has no such
// locks, or the folder cannot be opened, the connection waits as SQLite does.
#pragma once

#include <QtCore/QString>
#include <chrono>

namespace tv::db {

class Beurt {
public:
    // How long a connection gives way to one that waits, at most, before it takes the lock.
    static constexpr std::chrono::milliseconds Voorrang{200};

    explicit Beurt(const QString& databasePad);
    ~Beurt();
    Beurt(const Beurt&) = delete;
    Beurt& operator=(const Beurt&) = delete;

    // Around the taking of the write lock (a transaction's begin, a write of its own): first
    // gives way to another connection that waits (at most Voorrang); then, while it lives, a
    // wait for the lock says that this connection waits, until it has the lock or gives up.
    class Schrijven {
    public:
        explicit Schrijven(Beurt* b);
        ~Schrijven();
        Schrijven(const Schrijven&) = delete;
        Schrijven& operator=(const Schrijven&) = delete;

    private:
        Beurt* b_;
    };

    // Sleeps `duur` between two tries for another's lock; while the connection waits to begin
    // writing, it says so (from the first of these sleeps until Schrijven ends).
    void wacht(std::chrono::microseconds duur);
    // Whether another connection says it waits now.
    bool anderWacht() const;

private:
    void geefVoorrang();

    int fd_ = -1;
    long long byte_ = 0;
    bool schrijven_ = false; // within Schrijven
    bool gezegd_ = false;    // the waiting is said
};

} // namespace tv::db
