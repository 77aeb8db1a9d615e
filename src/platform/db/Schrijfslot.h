// Schrijfslot: a database file held against every other writer while a step reads it and
// writes elsewhere (a year's statement lines checked while another year posts them, the old
// year read while the year-end copies or carries it). It is a connection of its own holding
// the file's write lock (BEGIN IMMEDIATE) until it goes; nothing is written through it, so
// the lock never becomes the exclusive one of a commit and readers go on reading. Writers of
// every program that shares the file, on this computer or another, wait for it within their
// busy timeout and are then refused as busy.
//
// Taking it waits the busy timeout like any write and then throws the busy DbError. A step
// that holds several years' files, its own among them, takes them in the order of the years,
// so that two such steps never wait for each other.
#pragma once

#include <QtCore/QString>
#include <memory>

namespace tv::db {

class Database;

class Schrijfslot {
public:
    explicit Schrijfslot(const QString& pad);
    ~Schrijfslot();
    Schrijfslot(const Schrijfslot&) = delete;
    Schrijfslot& operator=(const Schrijfslot&) = delete;

    // Reads through it see the file as no other program can change it while it is held.
    Database& database() { return *d_; }

private:
    std::unique_ptr<Database> d_;
};

} // namespace tv::db
