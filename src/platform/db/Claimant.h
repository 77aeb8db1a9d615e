// A running program's hold on work of its own in a year folder (a document it corrects, the
// lines of the invoice it makes): an exclusively locked file "Tresvana<soort>-<token>.lck" in
// the folder, named by a token that the database rows of that work carry. The lock goes with
// the program, however it ends, so rows whose token's file is not locked belong to no running
// program, and a file that nobody locks is a leftover of a program that ended without
// removing it.
#pragma once

#include <QtCore/QString>
#include <memory>

namespace tv::db {

class Claimant {
public:
    // Makes and locks a file of a new token in `map`; nullptr when it cannot be made or locked.
    static std::unique_ptr<Claimant> neem(const QString& map, const QString& soort);
    ~Claimant();
    Claimant(const Claimant&) = delete;
    Claimant& operator=(const Claimant&) = delete;
    const QString& token() const { return token_; }

    // True when a running program (this one included) holds the file of `token`.
    static bool leeft(const QString& map, const QString& soort, const QString& token);
    // Removes the file of every claimant of `map`, of any kind, that no running program holds.
    static void ruimOp(const QString& map);
    // True for the name of a claimant's file, of any kind.
    static bool isClaimBestand(const QString& naam);

private:
    Claimant(int fd, QString token, QString pad) : fd_(fd), token_(std::move(token)), pad_(std::move(pad)) {}
    int fd_;
    QString token_;
    QString pad_;
};

} // namespace tv::db
