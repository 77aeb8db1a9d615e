#include "platform/db/PresenceLock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tv::db {

namespace {

const QByteArray Kop = "Tresvana aanwezigheid";

QByteArray naam(const QString& pad) { return QFile::encodeName(pad); }

QByteArray leesProcBestand(const char* pad)
{
    QFile f(QString::fromLatin1(pad));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The moment a process started, in clock ticks since the system started (field 22 of its
// stat file); empty when there is no such process.
QByteArray procesStart(qint64 pid)
{
    const QByteArray stat = leesProcBestand(QByteArray("/proc/" + QByteArray::number(pid) + "/stat").constData());
    // The name between parentheses may hold blanks and parentheses itself: the fields count
    // from the last ")".
    const qsizetype haak = stat.lastIndexOf(')');
    if (haak < 0)
        return {};
    const QList<QByteArray> velden = stat.mid(haak + 2).split(' ');
    return velden.size() > 19 ? velden[19] : QByteArray(); // state is field 3, starttime 22
}

struct Identiteit {
    QString computer;
    QByteArray opstart; // the system's boot id: another after every start of the computer
    qint64 proces = 0;
    QByteArray processtart;
};

// This program's own: worked out once (again in a child process of it).
Identiteit Eigen()
{
    static std::mutex slot;
    static Identiteit id;
    const std::lock_guard<std::mutex> op(slot);
    if (id.proces != ::getpid()) {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        id.computer = QString::fromLocal8Bit(host);
        id.opstart = leesProcBestand("/proc/sys/kernel/random/boot_id").trimmed();
        id.proces = ::getpid();
        id.processtart = procesStart(id.proces);
    }
    return id;
}

// A presence of this very program (another of its sessions, a folder it builds a year in).
bool VanZelf(const Aanwezige& a)
{
    const Identiteit id = Eigen();
    return a.staat == Aanwezige::Staat::Actief && a.proces == id.proces && a.computer == id.computer;
}

bool ProcesLeeft(qint64 pid, const QByteArray& start)
{
    if (pid <= 0)
        return false;
    if (!start.isEmpty())
        return procesStart(pid) == start;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString tekstVeld(QString t)
{
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    return t.trimmed();
}

QByteArray MaakInhoud(const PresenceLock::Wie& wie, Deelwijze wijze)
{
    const Identiteit id = Eigen();
    QByteArray t = Kop + '\n';
    t += "gebruiker: " + tekstVeld(wie.gebruiker).toUtf8() + '\n';
    t += "computer: " + tekstVeld(id.computer).toUtf8() + '\n';
    t += "proces: " + QByteArray::number(id.proces) + '\n';
    t += "processtart: " + id.processtart + '\n';
    t += "opstart: " + id.opstart + '\n';
    t += "sinds: " + (wie.sinds.isValid() ? wie.sinds : QDateTime::currentDateTime()).toString(Qt::ISODate).toUtf8() + '\n';
    t += QByteArray("wijze: ") + (wijze == Deelwijze::Alleen ? "alleen" : "gedeeld") + '\n';
    return t;
}

// What a presence file says, with what tells whether its program runs.
struct Gelezen {
    Aanwezige a;
    bool leesbaar = false;
    bool oudeVorm = false; // "gebruiker@computer" of an earlier release, held by its lock only
    QByteArray opstart;
    QByteArray processtart;
};

bool Ontleed(const QByteArray& inhoud, Gelezen& g)
{
    const QList<QByteArray> regels = inhoud.split('\n');
    if (regels.isEmpty())
        return false;
    if (regels.front().trimmed() != Kop) {
        // An earlier release wrote one line "gebruiker@computer" and held a lock on the file.
        const QByteArray r = regels.front().trimmed();
        const qsizetype at = r.lastIndexOf('@');
        if (regels.size() > 2 || at <= 0 || !inhoud.endsWith('\n'))
            return false;
        g.a.gebruiker = QString::fromUtf8(r.left(at));
        g.a.computer = QString::fromUtf8(r.mid(at + 1));
        g.oudeVorm = true;
        return true;
    }
    bool eind = false;
    for (const QByteArray& regel : regels.mid(1)) {
        const qsizetype dp = regel.indexOf(": ");
        if (dp < 0)
            continue;
        const QByteArray sleutel = regel.left(dp);
        const QByteArray waarde = regel.mid(dp + 2).trimmed();
        if (sleutel == "gebruiker")
            g.a.gebruiker = QString::fromUtf8(waarde);
        else if (sleutel == "computer")
            g.a.computer = QString::fromUtf8(waarde);
        else if (sleutel == "proces")
            g.a.proces = waarde.toLongLong();
        else if (sleutel == "processtart")
            g.processtart = waarde;
        else if (sleutel == "opstart")
            g.opstart = waarde;
        else if (sleutel == "sinds")
            g.a.sinds = QDateTime::fromString(QString::fromLatin1(waarde), Qt::ISODate);
        else if (sleutel == "wijze") {
            g.a.wijze = waarde == "alleen" ? Deelwijze::Alleen : Deelwijze::Gedeeld;
            eind = true; // the last line: the file is whole
        }
    }
    return eind && g.a.proces > 0 && !g.a.computer.isEmpty();
}

// Reads the presence file `bestand` of `map` (its descriptor stays open in `fd` for a test of its
// lock). A file just made may not hold its text yet, and on some shares another computer's
// writing shows only after a moment: it is read again for a while before it counts as one that
// does not say whose it is. False when there is no such file (any more).
bool Lees(const QString& map, const QString& bestand, Gelezen& g, int& fd)
{
    g = {};
    g.a.bestand = bestand;
    // Until the file says otherwise: the one file of the year held alone is of one who holds it alone.
    g.a.wijze = bestand.compare(QLatin1String(PresenceLock::FileName), Qt::CaseInsensitive) == 0 ? Deelwijze::Alleen
                                                                                                 : Deelwijze::Gedeeld;
    const QByteArray pad = naam(QDir(map).filePath(bestand));
    for (int poging = 0;; ++poging) {
        fd = ::open(pad.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EROFS))
            fd = ::open(pad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno != ENOENT;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            g.a.inhoud.clear();
            return true; // no presence anyone wrote: it cannot be told whose it is
        }
        char buf[4096];
        const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
        g.a.inhoud = n > 0 ? QByteArray(buf, qsizetype(n)) : QByteArray();
        Gelezen proef = g;
        proef.a.wijze = Deelwijze::Gedeeld;
        if (Ontleed(g.a.inhoud, proef)) {
            g = proef;
            g.leesbaar = true;
            return true;
        }
        if (poging >= 12)
            return true;
        ::close(fd);
        fd = -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
}

// Whether the program of what was read still runs, seen from a program that reaches the folder
// in the way `weg`.
Aanwezige::Staat Beoordeel(const Gelezen& g, int fd, Deelwijze weg)
{
    using S = Aanwezige::Staat;
    auto slot = [&]() {
        if (fd < 0)
            return S::Onzeker;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return S::Verlaten; // nobody holds it; this program does now, until it removes it
        return errno == EWOULDBLOCK ? S::Actief : S::Onzeker;
    };
    if (!g.leesbaar)
        return S::Onzeker;
    if (g.oudeVorm)
        return slot();
    const Identiteit id = Eigen();
    if (g.a.computer == id.computer) {
        if (!g.opstart.isEmpty() && !id.opstart.isEmpty() && g.opstart != id.opstart)
            return S::Verlaten; // this computer was started again since
        if (g.a.proces == id.proces && g.processtart == id.processtart)
            return S::Actief;
        return ProcesLeeft(g.a.proces, g.processtart) ? S::Actief : S::Verlaten;
    }
    // Another computer's program holds a lock on its own file; where both ways carry locks,
    // that lock tells.
    if (g.a.wijze == Deelwijze::Gedeeld && weg == Deelwijze::Gedeeld)
        return slot();
    return S::Onzeker;
}

QString VerborgenNaam(const QString& bestand)
{
    return u'.' + bestand + u'.' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".weg");
}

// Removes a presence whose program is gone, or that the person said to take over, when the file
// still says what it said when it was judged. The one file of a program that holds the year
// alone is first moved aside, so that a new one another program made meanwhile under the same
// name is put back and not lost.
void Verwijder(const QString& map, const Aanwezige& a)
{
    const QDir d(map);
    const QString pad = d.filePath(a.bestand);
    if (a.bestand.compare(QLatin1String(PresenceLock::FileName), Qt::CaseInsensitive) != 0) {
        ::unlink(naam(pad).constData()); // a name of one program only: it is never made again
        return;
    }
    const QString opzij = d.filePath(VerborgenNaam(a.bestand));
    if (::rename(naam(pad).constData(), naam(opzij).constData()) != 0)
        return;
    QFile f(opzij);
    const QByteArray nu = f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
    f.close();
    if (nu == a.inhoud)
        ::unlink(naam(opzij).constData());
    else if (::link(naam(opzij).constData(), naam(pad).constData()) == 0 || errno != EEXIST)
        ::rename(naam(opzij).constData(), naam(pad).constData());
    else
        ::unlink(naam(opzij).constData());
}

bool MagOvernemen(const Aanwezige& a, const std::vector<Aanwezige>& overnemen)
{
    if (a.staat != Aanwezige::Staat::Onzeker)
        return false;
    for (const Aanwezige& o : overnemen)
        if (o.bestand == a.bestand && o.inhoud == a.inhoud)
            return true;
    return false;
}

// Reads and judges the presence file `bestand`; false when it is not there (any more). A file
// whose program is gone is removed; a file that may be taken over is taken over.
bool Bekijk(const QString& map, const QString& bestand, Deelwijze weg, const std::vector<Aanwezige>& overnemen,
            Aanwezige& uit, bool& weg_gehaald)
{
    Gelezen g;
    int fd = -1;
    weg_gehaald = false;
    if (!Lees(map, bestand, g, fd))
        return false;
    g.a.staat = Beoordeel(g, fd, weg);
    uit = g.a;
    if (uit.staat == Aanwezige::Staat::Verlaten || MagOvernemen(uit, overnemen)) {
        Verwijder(map, uit);
        weg_gehaald = true;
    }
    if (fd >= 0)
        ::close(fd);
    return true;
}

QStringList PresenceBestanden(const QString& map)
{
    QStringList uit;
    for (const QString& n : QDir(map).entryList({QStringLiteral("TresvanaDB*.lck")},
                                                QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (PresenceLock::isPresenceBestand(n))
            uit << n;
    return uit;
}

bool SchrijfAlles(int fd, const QByteArray& inhoud)
{
    qsizetype gedaan = 0;
    while (gedaan < inhoud.size()) {
        const ssize_t n = ::write(fd, inhoud.constData() + gedaan, size_t(inhoud.size() - gedaan));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        gedaan += n;
    }
    return true;
}

// Another computer reads the file through its own connection to the share: what was written
// must be there, not only in this computer's cache. A share sends it at the close of the file
// (a local disk needs nothing): the file is closed and opened again, and is still the one
// this program made.
int OpnieuwGeopend(int fd, const QByteArray& pad)
{
    struct stat gemaakt {};
    if (::fstat(fd, &gemaakt) != 0 || ::close(fd) != 0)
        return -1;
    const int opnieuw = ::open(pad.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat nu {};
    if (opnieuw >= 0 && (::fstat(opnieuw, &nu) != 0 || nu.st_ino != gemaakt.st_ino || nu.st_dev != gemaakt.st_dev)) {
        ::close(opnieuw);
        errno = EAGAIN;
        return -1;
    }
    return opnieuw;
}

QString Ontsnapt(const QByteArray& veld)
{
    // The mount table writes a blank, a tab, a line end and a backslash as "\040" and so on.
    QByteArray uit;
    for (qsizetype i = 0; i < veld.size(); ++i) {
        bool octaal = false;
        const int teken = i + 3 < veld.size() && veld[i] == '\\' ? veld.mid(i + 1, 3).toInt(&octaal, 8) : 0;
        if (octaal && teken > 0 && teken < 256) {
            uit += char(teken);
            i += 3;
        } else
            uit += veld[i];
    }
    return QString::fromUtf8(uit);
}

Deelwijze DeelwijzeVanSoort(const QString& soort, const QStringList& opties)
{
    const QString t = soort.toLower();
    if (t == u"fuse" || t.startsWith(QStringLiteral("fuse.")))
        return Deelwijze::Alleen;
    if (t == u"nfs" || t == u"nfs4") {
        for (const QString& o : opties)
            if (o == u"nolock" || o == u"nocto" || (o.startsWith(QStringLiteral("local_lock=")) && o != u"local_lock=none"))
                return Deelwijze::Alleen;
        return Deelwijze::Gedeeld;
    }
    if (t == u"cifs" || t == u"smb3" || t == u"smbfs") {
        for (const QString& o : opties)
            if (o == u"nobrl" || o == u"cache=loose")
                return Deelwijze::Alleen;
        return Deelwijze::Gedeeld;
    }
    // The file systems of a disk of this computer (and its memory): one system keeps the locks
    // and the cache of every program that reaches them.
    static const QStringList lokaal = {
        QStringLiteral("ext2"),  QStringLiteral("ext3"),    QStringLiteral("ext4"),    QStringLiteral("xfs"),
        QStringLiteral("btrfs"), QStringLiteral("tmpfs"),   QStringLiteral("ramfs"),   QStringLiteral("f2fs"),
        QStringLiteral("jfs"),   QStringLiteral("reiserfs"), QStringLiteral("zfs"),    QStringLiteral("vfat"),
        QStringLiteral("msdos"), QStringLiteral("exfat"),   QStringLiteral("ntfs"),    QStringLiteral("ntfs3"),
        QStringLiteral("fuseblk"), QStringLiteral("overlay"), QStringLiteral("squashfs"), QStringLiteral("iso9660"),
        QStringLiteral("udf"),   QStringLiteral("hfs"),     QStringLiteral("hfsplus"), QStringLiteral("nilfs2"),
        QStringLiteral("bcachefs"), QStringLiteral("ecryptfs"), QStringLiteral("erofs"), QStringLiteral("minix"),
        QStringLiteral("devtmpfs"),
    };
    return lokaal.contains(t) ? Deelwijze::Gedeeld : Deelwijze::Alleen;
}

} // namespace

Deelwijze DeelwijzeUitMounttabel(const QByteArray& mountinfo, const QString& pad)
{
    qsizetype beste = -1;
    Deelwijze uit = Deelwijze::Gedeeld;
    for (const QByteArray& regel : mountinfo.split('\n')) {
        // mount id, parent id, major:minor, root, mount point, options, optional fields, "-",
        // file system type, source, the file system's own options
        const QList<QByteArray> velden = regel.split(' ');
        const qsizetype streep = velden.indexOf(QByteArray("-"));
        if (velden.size() < 6 || streep < 6 || streep + 1 >= velden.size())
            continue;
        const QString punt = Ontsnapt(velden[4]);
        const bool eronder = punt == u"/" || pad == punt || pad.startsWith(punt + u'/');
        if (!eronder || punt.size() < beste)
            continue;
        beste = punt.size(); // a later mount on the same point lies over the earlier one
        QStringList opties = QString::fromUtf8(velden[5]).split(u',');
        if (streep + 3 < velden.size())
            opties += QString::fromUtf8(velden[streep + 3]).split(u',');
        uit = DeelwijzeVanSoort(QString::fromUtf8(velden[streep + 1]), opties);
    }
    return uit;
}

bool PresenceLock::isPresenceBestand(const QString& n)
{
    static const QRegularExpression re(QStringLiteral("^TresvanaDB(\\.[0-9a-f]{32})?\\.lck$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(n).hasMatch();
}

Deelwijze PresenceLock::deelwijzeVan(const QString& folder)
{
    // The folder itself, else the nearest folder above it that exists, with its links resolved.
    QString p = QDir::cleanPath(QDir(folder).absolutePath());
    QString echt;
    while (!p.isEmpty() && (echt = QFileInfo(p).canonicalFilePath()).isEmpty()) {
        const QString boven = QFileInfo(p).absolutePath();
        if (boven == p)
            break;
        p = boven;
    }
    // Worked out once per file system (a share mounted later on the same folder is another).
    struct stat st {};
    if (echt.isEmpty() || ::stat(naam(echt).constData(), &st) != 0)
        return Deelwijze::Gedeeld;
    static std::mutex slot;
    static std::map<dev_t, Deelwijze> bekend;
    {
        const std::lock_guard<std::mutex> op(slot);
        if (const auto it = bekend.find(st.st_dev); it != bekend.end())
            return it->second;
    }
    QFile tabel(QStringLiteral("/proc/self/mountinfo"));
    if (!tabel.open(QIODevice::ReadOnly))
        return Deelwijze::Gedeeld; // nothing tells otherwise: the database's own locks, as always
    const Deelwijze w = DeelwijzeUitMounttabel(tabel.readAll(), echt);
    const std::lock_guard<std::mutex> op(slot);
    bekend[st.st_dev] = w;
    return w;
}

PresenceLock::Poging PresenceLock::neem(const QString& folder, const Wie& wie, Doel doel,
                                        const std::vector<Aanwezige>& overnemen)
{
    Poging p;
    const QDir map(folder);
    const Deelwijze weg = deelwijzeVan(folder);
    const Deelwijze wijze = doel == Doel::Alleen ? Deelwijze::Alleen : weg;
    const QByteArray inhoud = MaakInhoud(wie, wijze);
    const QString eigenNaam = QStringLiteral("TresvanaDB.") + QUuid::createUuid().toString(QUuid::Id128)
                            + QStringLiteral(".lck");
    QString bestand = wijze == Deelwijze::Alleen ? QString::fromLatin1(FileName) : eigenNaam;
    QString pad = map.filePath(bestand);
    int fd = -1;
    for (int poging = 0; fd < 0; ++poging) {
        fd = ::open(naam(pad).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0)
            break;
        if (errno != EEXIST || bestand == eigenNaam) {
            p.systeemFout = errno;
            return p;
        }
        // Another program's file of the year held alone: gone, taken over, or in the way.
        Aanwezige a;
        bool weg_gehaald = false;
        if (Bekijk(folder, bestand, weg, overnemen, a, weg_gehaald) && !weg_gehaald) {
            if (doel == Doel::Openen && VanZelf(a)) {
                // This program holds the year alone already (a folder it builds a year in): its
                // new presence stands beside that one, under a name of its own.
                bestand = eigenNaam;
                pad = map.filePath(bestand);
                continue;
            }
            p.bezet.push_back(a);
            return p;
        }
        if (poging >= 3) {
            p.systeemFout = EEXIST;
            return p;
        }
    }
    if (!SchrijfAlles(fd, inhoud) || (fd = OpnieuwGeopend(fd, naam(pad))) < 0) {
        p.systeemFout = errno ? errno : EIO;
        if (fd >= 0)
            ::close(fd);
        ::unlink(naam(pad).constData());
        return p;
    }
    // The lock tells programs on other computers, whose ways carry it, that this one runs.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    std::unique_ptr<PresenceLock> eigen(new PresenceLock(fd, pad, bestand, wijze));
    // The others: a year held alone keeps everyone out; a year shared keeps out only the one
    // that holds it alone. The file is made before the others are read, so of two programs
    // that come at once at least one sees the other.
    for (const QString& n : PresenceBestanden(folder)) {
        if (n == bestand)
            continue;
        Aanwezige a;
        bool weg_gehaald = false;
        if (!Bekijk(folder, n, weg, overnemen, a, weg_gehaald) || weg_gehaald)
            continue;
        // One program shares what it has open with itself; only maintenance waits for that too.
        if (doel == Doel::Openen && VanZelf(a))
            continue;
        if (wijze == Deelwijze::Alleen || a.wijze == Deelwijze::Alleen)
            p.bezet.push_back(a);
    }
    if (p.bezet.empty())
        p.lock = std::move(eigen);
    return p;
}

std::unique_ptr<PresenceLock> PresenceLock::acquire(const QString& folder, const QString& user)
{
    return neem(folder, {user, QDateTime::currentDateTime()}, Doel::Openen).lock;
}

std::vector<Aanwezige> PresenceLock::aanwezigen(const QString& folder, const PresenceLock* behalve)
{
    std::vector<Aanwezige> uit;
    const Deelwijze weg = deelwijzeVan(folder);
    for (const QString& n : PresenceBestanden(folder)) {
        if (behalve && n == behalve->bestand_)
            continue;
        Aanwezige a;
        bool weg_gehaald = false;
        if (Bekijk(folder, n, weg, {}, a, weg_gehaald) && !weg_gehaald)
            uit.push_back(a);
    }
    return uit;
}

bool PresenceLock::inUse(const QString& folder, const PresenceLock* behalve)
{
    return !aanwezigen(folder, behalve).empty();
}

PresenceLock::~PresenceLock()
{
    // The folder may have been moved since (a year built beside the others and put in place):
    // the system knows where the open file is now.
    QString pad = pad_;
    char doel[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + QByteArray::number(fd_)).constData(), doel, sizeof doel - 1);
    if (n > 0) {
        const QString nu = QFile::decodeName(QByteArray(doel, qsizetype(n)));
        pad = nu.endsWith(QStringLiteral(" (deleted)")) ? QString() : nu;
    }
    struct stat open {};
    const bool bekend = ::fstat(fd_, &open) == 0;
    // Closed before it goes: a share's bridge keeps a file removed while open under another name.
    ::close(fd_);
    struct stat opPad {};
    if (bekend && !pad.isEmpty() && ::stat(naam(pad).constData(), &opPad) == 0 && opPad.st_dev == open.st_dev
        && opPad.st_ino == open.st_ino)
        ::unlink(naam(pad).constData());
}

} // namespace tv::db
