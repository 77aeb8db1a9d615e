// Another program holding the whole book for a while (an exclusive lock), let go from the
// window's thread once that thread has run its events for `ms`: a run that waits for the book
// on a worker thread keeps the window painting, so the book comes free and the run goes on; a
// run that waits on the window's thread itself waits out its timeout and fails.
#pragma once

#include "platform/db/Database.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <memory>

namespace tv::test {

class BoekBezet {
public:
    explicit BoekBezet(const QString& pad, int ms = 200) : ander_(db::Database::open(pad))
    {
        ander_->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        QTimer::singleShot(ms, &context_, [this] { laatGaan(); });
    }
    ~BoekBezet() { laatGaan(); }
    BoekBezet(const BoekBezet&) = delete;
    BoekBezet& operator=(const BoekBezet&) = delete;

    // Whether the window's thread let the book go.
    bool losgelaten() const { return !bezet_; }

private:
    void laatGaan()
    {
        if (bezet_) {
            bezet_ = false;
            ander_->execute(QStringLiteral("COMMIT"));
        }
    }

    std::unique_ptr<db::Database> ander_;
    QObject context_;
    bool bezet_ = true;
};

} // namespace tv::test
