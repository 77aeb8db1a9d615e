// A file of the user's own choosing, or found in a sister product's folder, is opened for
// reading only when it is a regular file (a link counts as what it points to): a named pipe, a
// device or a folder is never opened to be read, so none can block the program or feed it
// without end. The path is looked at before the open, and what was opened is looked at again,
// so a name that changes in between is caught too. The open itself never waits.
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace tv::files {

class GewoonBestand {
public:
    enum class Uitkomst { Geopend, Ontbreekt, GeenBestand, Onleesbaar };

    // Opens the file read-only (close-on-exec).
    static GewoonBestand open(const QString& pad);

    GewoonBestand() = default;
    GewoonBestand(GewoonBestand&& o) noexcept;
    GewoonBestand& operator=(GewoonBestand&& o) noexcept;
    GewoonBestand(const GewoonBestand&) = delete;
    GewoonBestand& operator=(const GewoonBestand&) = delete;
    ~GewoonBestand();

    Uitkomst uitkomst() const { return uitkomst_; }
    bool geopend() const { return uitkomst_ == Uitkomst::Geopend; }
    int fd() const { return fd_; }            // -1 unless opened
    qint64 grootte() const { return grootte_; } // the size when it was opened
    int fout() const { return fout_; }        // errno when Onleesbaar

private:
    Uitkomst uitkomst_ = Uitkomst::Ontbreekt;
    int fd_ = -1;
    qint64 grootte_ = 0;
    int fout_ = 0;
};

// True when the path names a regular file (links followed); nothing is opened.
bool IsGewoonBestand(const QString& pad);
// True when something that is no regular file is at the path (a folder, a named pipe, a device;
// links followed). Nothing is opened.
bool IsGeenGewoonBestand(const QString& pad);

} // namespace tv::files
