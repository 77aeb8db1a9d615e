/*
 * Mounts a folder through a bindfs child process and judges success by the kernel's mount table,
 * not by the process having started. The constructor waits until the mount shows up there, or
 * records why it did not. The destructor detaches it, ends bindfs and consults the table once more
 * for a mount left behind.
 */
#include "support/FuseMap.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

#include <csignal>
#include <sys/prctl.h>

namespace tv::test {

namespace {

bool Gekoppeld(const QString& punt)
{
    QFile tabel(QStringLiteral("/proc/self/mountinfo"));
    if (!tabel.open(QIODevice::ReadOnly))
        return false;
    // The spaces on both sides keep /tmp/a from matching /tmp/ab.
    const QByteArray zoek = ' ' + QFile::encodeName(punt) + ' ';
    for (const QByteArray& regel : tabel.readAll().split('\n'))
        if (regel.contains(zoek) && regel.contains(" - fuse"))
            return true;
    return false;
}

} // namespace

QString BindfsOntbreekt()
{
    if (QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty())
        return QStringLiteral("bindfs is not installed (./dev installs it)");
    return {};
}

FuseMap::FuseMap(const QString& bron, const QString& punt)
{
    QDir().mkpath(punt);
    // Resolved after mkpath, since canonicalFilePath gives an empty string for a path that does
    // not exist.
    punt_ = QFileInfo(punt).canonicalFilePath();
    bindfs_ = std::make_unique<QProcess>();
    bindfs_->setProcessChannelMode(QProcess::MergedChannels);
    // When the test program ends, however it ends, bindfs is told to end and takes its mount
    // down with it.
    bindfs_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    bindfs_->start(QStringLiteral("bindfs"), {QStringLiteral("-f"), QFileInfo(bron).canonicalFilePath(), punt_});
    if (!bindfs_->waitForStarted(10000)) {
        fout_ = QStringLiteral("bindfs did not start: ") + bindfs_->errorString();
        return;
    }
    const QDeadlineTimer grens(10000);
    // A started bindfs may not have mounted yet: poll every 20 ms for up to 10 s, stopping early
    // if it exits.
    while (!Gekoppeld(punt_) && !grens.hasExpired() && bindfs_->state() == QProcess::Running)
        QThread::msleep(20);
    gekoppeld_ = Gekoppeld(punt_);
    if (!gekoppeld_)
        fout_ = QStringLiteral("the mount did not come: ") + QString::fromLocal8Bit(bindfs_->readAll());
}

FuseMap::~FuseMap()
{
    if (bindfs_->state() != QProcess::NotRunning) {
        // With -z the mount is detached even while files in it are open.
        QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), QStringLiteral("-z"), punt_});
        if (!bindfs_->waitForFinished(5000)) {
            bindfs_->kill();
            bindfs_->waitForFinished(5000);
        }
    }
    if (Gekoppeld(punt_))
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), punt_});
}

QString FuseMap::pad() const { return punt_ + u'/'; }

} // namespace tv::test
