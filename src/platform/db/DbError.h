// DbError: a failing database call, with SQLite's result code and reason.
#pragma once

#include <QtCore/QString>
#include <stdexcept>

namespace tv::db {

class DbError : public std::runtime_error {
public:
    enum class Kind {
        Sqlite,          // SQLite reported the failure (code() holds its extended result code)
        NoCurrentRecord, // a field was read or changed with no current record
        NoSuchField,
        NoSuchIndex,
        NoSuchTable,
        FieldTooLong,    // a text exceeds its field's size
        NotEditing,      // update without addNew or edit
        InjectedFault,   // the test fault injector refused a write
        NotOpen,         // the session was asked for its database while none is open
    };

    DbError(Kind kind, const QString& message, int code = 0, int systeemFout = 0)
        : std::runtime_error(message.toStdString()), kind_(kind), code_(code), systeemFout_(systeemFout),
          message_(message) {}

    Kind kind() const { return kind_; }
    int code() const { return code_; }
    // The system's error number behind a failing read or write of the file (ENOSPC, EIO, ...),
    // 0 when there was none.
    int systeemFout() const { return systeemFout_; }
    const QString& message() const { return message_; }
    // A unique index refused the row.
    bool isDuplicate() const;
    // Another connection holds the lock the call needed (busy or locked, past the busy
    // timeout): trying again later may succeed.
    bool isBusy() const;
    // The disk or share of the file is full (or its quota is spent): nothing could be written.
    bool isVol() const;
    // Reading or writing the file failed in the system (a disk, a share that went away).
    bool isInOutFout() const;

private:
    Kind kind_;
    int code_;
    int systeemFout_;
    QString message_;
};

} // namespace tv::db
