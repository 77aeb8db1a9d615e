// A second way to a folder as another computer reaches a share whose locks stay with the
// computer that took them: a FUSE mount of the folder by bindfs, which keeps the locks taken
// through it to itself (no lock forwarding), as NFS without its lock service, SMB with "nobrl",
// sshfs and a desktop's share bridge do. Two such mounts of one folder stand for two computers.
//
// The mount runs in bindfs's foreground as a child of the test program, which takes it down
// when the test program ends however it ends; the guard unmounts it when it goes, also when
// the test fails.
#pragma once

#include "support/Buitenbestanden.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <memory>

namespace tv::test {

// Why bindfs cannot be started (it is not installed); empty when it can.
QString BindfsOntbreekt();

// In a test body (or SetUp): skips the test on a machine without FUSE (no /dev/fuse), and
// without bindfs, which ./dev installs, skips it too or fails it under CI=true.
#define TV_FUSE_NODIG()                                                                         \
    do {                                                                                        \
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse")))                                    \
            GTEST_SKIP() << "this machine has no /dev/fuse";                                    \
        TV_PAKKET_NODIG(::tv::test::BindfsOntbreekt());                                         \
    } while (false)

class FuseMap {
public:
    // Mounts `bron` on `punt` (made when missing).
    FuseMap(const QString& bron, const QString& punt);
    ~FuseMap();
    FuseMap(const FuseMap&) = delete;
    FuseMap& operator=(const FuseMap&) = delete;

    bool gekoppeld() const { return gekoppeld_; }
    // Why the mount failed.
    const QString& fout() const { return fout_; }
    // The mount point, ending in "/".
    QString pad() const;

private:
    QString punt_;
    std::unique_ptr<QProcess> bindfs_;
    bool gekoppeld_ = false;
    QString fout_;
};

} // namespace tv::test
