// One program present in a year folder, as its presence file names it (db::PresenceLock).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace tv::db {

// Whether a program shares the year through the database's own locks or holds it alone.
enum class Deelwijze { Gedeeld, Alleen };

struct Aanwezige {
    QString bestand;   // the presence file's name in the folder
    QString gebruiker; // empty when the file does not say (it could not be read)
    QString computer;  // empty when the file does not say
    qint64 proces = 0;
    QDateTime sinds;   // invalid when the file does not say
    Deelwijze wijze = Deelwijze::Gedeeld;
    enum class Staat {
        Actief,   // its program runs
        Verlaten, // its program is gone: the file is a leftover
        Onzeker,  // of another computer, where this program cannot see whether it runs
    };
    Staat staat = Staat::Onzeker;
    QByteArray inhoud; // what the file said, so that only what the person saw is taken over
};

} // namespace tv::db
