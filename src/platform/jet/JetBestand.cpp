#include "platform/jet/JetBestand.h"

#include "platform/files/GewoonBestand.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tv::db {

namespace {

// libmdb renders a currency with four decimals ("3.5000", "-12.0100").
Value Valuta(const QString& t)
{
    if (auto c = Currency::fromPlainText(t))
        return Value(*c);
    return Value();
}

Value WaardeVan(JetSoort s, const char* buf, int len)
{
    if (len <= 0 && s != JetSoort::Boolean)
        return Value();
    const QString t = QString::fromUtf8(buf, len);
    switch (s) {
    case JetSoort::Byte:
    case JetSoort::Integer:
    case JetSoort::Long: {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        return ok ? Value(std::int64_t(v)) : Value();
    }
    case JetSoort::Single:
    case JetSoort::Double: {
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? Value(v) : Value();
    }
    case JetSoort::Valuta: return Valuta(t);
    case JetSoort::Boolean: return Value(len > 0 && buf[0] == '1');
    case JetSoort::Overig:
    case JetSoort::Tekst:
    case JetSoort::Memo:
    case JetSoort::Datum: break;
    }
    return Value(t);
}

} // namespace

QString JetSoortNaam(JetSoort s)
{
    switch (s) {
    case JetSoort::Tekst: return QStringLiteral("Text");
    case JetSoort::Memo: return QStringLiteral("Memo");
    case JetSoort::Byte: return QStringLiteral("Byte");
    case JetSoort::Integer: return QStringLiteral("Integer");
    case JetSoort::Long: return QStringLiteral("Long Integer");
    case JetSoort::Single: return QStringLiteral("Single");
    case JetSoort::Double: return QStringLiteral("Double");
    case JetSoort::Datum: return QStringLiteral("DateTime");
    case JetSoort::Valuta: return QStringLiteral("Currency");
    case JetSoort::Boolean: return QStringLiteral("Boolean");
    case JetSoort::Overig: break;
    }
    return QStringLiteral("Overig");
}

int JetTabel::kolom(const QString& n) const
{
    for (std::size_t i = 0; i < kolommen.size(); ++i)
        if (kolommen[i].naam.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString JetBestand::BeschadigdTekst(const QString& naam)
{
    return QStringLiteral("Het bestand %1 is geen Windows-database of is beschadigd.\r\nHet kan niet worden gelezen.").arg(naam);
}

QString JetBestand::AccdbTekst(const QString& naam)
{
    return QStringLiteral("Het bestand %1 is een database van een nieuwere Access-versie (.accdb).\r\n"
                          "Alleen een .mdb-bestand (Jet 3 of Jet 4) kan worden gelezen.")
        .arg(naam);
}

QString JetBestand::TeGrootTekst(const QString& naam, std::int64_t maxBytes)
{
    return QStringLiteral("Het bestand %1 is te groot om te worden gelezen (meer dan %2 MB).")
        .arg(naam)
        .arg(maxBytes / (1024 * 1024));
}

QString JetBestand::TeVeelRijenTekst(const QString& naam, const JetGrenzen& grenzen)
{
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    return QStringLiteral("Het bestand %1 heeft te veel rijen om te worden gelezen (meer dan %2 rijen of %3 velden in alle "
                          "tabellen samen).")
        .arg(naam, nl.toString(qlonglong(grenzen.maxRijen)), nl.toString(qlonglong(grenzen.maxCellen)));
}

QString JetBestand::OnleesbaarTekst(const QString& naam)
{
    return QStringLiteral("Het bestand %1 kan niet worden geopend.").arg(naam);
}

QString JetBestand::GeenGewoonBestandTekst(const QString& naam)
{
    return QStringLiteral("%1 is geen gewoon bestand (maar bijvoorbeeld een map, een pijp of een apparaat) en wordt niet gelezen.")
        .arg(naam);
}

QString JetBestand::WachtwoordTekst(const QString& naam)
{
    return QStringLiteral("Het bestand %1 is met een wachtwoord beveiligd dat dit programma niet heeft.\r\n"
                          "Het kan niet worden gelezen.")
        .arg(naam);
}

QString JetBestand::LezerOntbreektTekst(const QString& naam)
{
    return QStringLiteral("Het bestand %1 kan niet worden gelezen: het leesprogramma voor Windows-databases (tv_jetlezer) "
                          "ontbreekt bij dit programma.")
        .arg(naam);
}

JetBestand::~JetBestand() = default;

namespace {

using Soort = JetFout::Soort;

// The header page: a signature, the format at 0x14 (0 Jet 3, 1 Jet 4, 2 and up the newer
// formats), pages of 2048 (Jet 3) or 4096 bytes. A file that is not whole pages, or has fewer
// than the header and the catalogue's pages, is damaged.
int ToetsKop(const QByteArray& kop, qint64 grootte, const QString& naam)
{
    if (kop.size() < 0x80 || (kop.mid(4, 15) != "Standard Jet DB" && kop.mid(4, 15) != "Standard ACE DB"))
        throw JetFout(Soort::Beschadigd, JetBestand::BeschadigdTekst(naam));
    const unsigned char formaat = static_cast<unsigned char>(kop[0x14]);
    if (formaat >= 2 || kop.mid(4, 15) == "Standard ACE DB")
        throw JetFout(Soort::Accdb, JetBestand::AccdbTekst(naam));
    const qint64 pagina = formaat == 0 ? 2048 : 4096;
    if (grootte % pagina != 0 || grootte < 3 * pagina)
        throw JetFout(Soort::Beschadigd, JetBestand::BeschadigdTekst(naam));
    return formaat == 0 ? 3 : 4;
}

// RC4, with which the header keeps its fields from 0x18 on.
QByteArray Rc4(const QByteArray& sleutel, QByteArray data)
{
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<unsigned char>(sleutel[i % sleutel.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (qsizetype k = 0, i = 0, j = 0; k < data.size(); ++k) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        data[k] = char(static_cast<unsigned char>(data[k]) ^ s[(s[i] + s[j]) & 0xff]);
    }
    return data;
}

// What the reader answered.
struct Inhoud {
    std::vector<JetTabel> tabellen;
};

// Reads the answer; anything that does not read whole, or breaks a limit, is a damaged file.
class Antwoord {
public:
    explicit Antwoord(const QByteArray& b) : b_(b) {}
    bool heel() const { return ok_; }
    bool op() const { return pos_ == b_.size(); }
    const char* bytes(qsizetype n)
    {
        if (!ok_ || n < 0 || b_.size() - pos_ < n) {
            ok_ = false;
            return nullptr;
        }
        const char* p = b_.constData() + pos_;
        pos_ += n;
        return p;
    }
    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        if (const char* p = bytes(sizeof v))
            std::memcpy(&v, p, sizeof v);
        return v;
    }
    std::int32_t i32()
    {
        std::int32_t v = 0;
        if (const char* p = bytes(sizeof v))
            std::memcpy(&v, p, sizeof v);
        return v;
    }
    char soort()
    {
        const char* p = bytes(1);
        return p ? *p : '\0';
    }
    QString tekst()
    {
        const std::uint32_t n = u32();
        if (n > JetMaxNaam) {
            ok_ = false;
            return {};
        }
        const char* p = bytes(qsizetype(n));
        return p ? QString::fromUtf8(p, qsizetype(n)) : QString();
    }

private:
    const QByteArray& b_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

Inhoud Uitpakken(const QByteArray& b, const QString& naam, const JetGrenzen& grenzen)
{
    const auto stuk = [&] { return JetFout(Soort::Beschadigd, JetBestand::BeschadigdTekst(naam)); };
    Antwoord a(b);
    const char* merk = a.bytes(sizeof JetAntwoordMerk);
    if (!merk || std::memcmp(merk, JetAntwoordMerk, sizeof JetAntwoordMerk) != 0 || a.u32() != JetAntwoordVersie)
        throw stuk();
    Inhoud uit;
    std::int64_t rijen = 0, cellen = 0;
    for (;;) {
        const char s = a.soort();
        if (!a.heel())
            throw stuk();
        if (s == 'T') {
            JetTabel t;
            t.naam = a.tekst();
            const std::uint32_t kolommen = a.u32();
            if (!a.heel() || kolommen == 0 || kolommen > std::uint32_t(JetMaxKolommen))
                throw stuk();
            for (std::uint32_t c = 0; c < kolommen; ++c) {
                JetKolom k;
                k.naam = a.tekst();
                const std::uint32_t ks = a.u32();
                k.lengte = a.i32();
                if (ks > std::uint32_t(JetSoort::Overig))
                    throw stuk();
                k.soort = JetSoort(ks);
                t.kolommen.push_back(k);
            }
            if (!a.heel())
                throw stuk();
            uit.tabellen.push_back(std::move(t));
        } else if (s == 'R') {
            if (uit.tabellen.empty())
                throw stuk();
            JetTabel& t = uit.tabellen.back();
            if (++rijen > grenzen.maxRijen || (cellen += std::int64_t(t.kolommen.size())) > grenzen.maxCellen)
                throw JetFout(Soort::TeGroot, JetBestand::TeVeelRijenTekst(naam, grenzen));
            std::vector<Value> rij;
            rij.reserve(t.kolommen.size());
            for (const JetKolom& k : t.kolommen) {
                const std::int32_t n = a.i32();
                if (n < 0 || n > JetBindGrootte)
                    throw stuk();
                const char* p = a.bytes(n);
                if (!p)
                    throw stuk();
                rij.push_back(WaardeVan(k.soort, p, n));
            }
            t.rijen.push_back(std::move(rij));
        } else if (s == 'E') {
            const auto uitkomst = JetUitkomst(a.u32());
            if (!a.heel() || !a.op())
                throw stuk();
            switch (uitkomst) {
            case JetUitkomst::Gelezen: return uit;
            // the reader counts rows and cells; the file's size was checked before it started
            case JetUitkomst::TeGroot: throw JetFout(Soort::TeGroot, JetBestand::TeVeelRijenTekst(naam, grenzen));
            case JetUitkomst::GeenBestand: throw JetFout(Soort::GeenBestand, JetBestand::GeenGewoonBestandTekst(naam));
            case JetUitkomst::Beschadigd: break;
            }
            throw stuk();
        } else {
            throw stuk();
        }
    }
}

std::chrono::milliseconds CpuTijd(qint64 grootte, const JetGrenzen& g)
{
    return g.cpuTijd.count() > 0 ? g.cpuTijd : std::chrono::seconds(2 + grootte / (4 * 1024 * 1024));
}

std::chrono::milliseconds Termijn(std::chrono::milliseconds cpu, const JetGrenzen& g)
{
    return g.termijn.count() > 0 ? g.termijn : std::chrono::seconds(20) + 4 * cpu;
}

// Reads the file open at `fd` (a regular file of `grootte` bytes) in the reader program and
// waits for its answer until the deadline.
Inhoud LeesInLezer(int fd, qint64 grootte, const QString& naam, const JetGrenzen& grenzen)
{
    const QByteArray programma = QFile::encodeName(JetLezerPad());
    if (programma.isEmpty())
        throw JetFout(Soort::LezerOntbreekt, JetBestand::LezerOntbreektTekst(naam));
    const std::chrono::milliseconds cpu = CpuTijd(grootte, grenzen);
    // the address space: its own share, the file, and room for libmdb's tables
    const qint64 adresruimte = qint64(512) * 1024 * 1024 + 4 * grootte;
    const QByteArray a1 = QByteArray::number(adresruimte), a2 = QByteArray::number(qint64(cpu.count())),
                     a3 = QByteArray::number(qint64(grenzen.maxBytes)), a4 = QByteArray::number(qint64(grenzen.maxRijen)),
                     a5 = QByteArray::number(qint64(grenzen.maxCellen));
    char* argv[] = {const_cast<char*>(programma.constData()), const_cast<char*>(a1.constData()),
                    const_cast<char*>(a2.constData()),        const_cast<char*>(a3.constData()),
                    const_cast<char*>(a4.constData()),        const_cast<char*>(a5.constData()),
                    nullptr};
    char* omgeving[] = {nullptr};

    int pijp[2];
    if (::pipe2(pijp, O_CLOEXEC) != 0)
        throw JetFout(Soort::Onleesbaar, JetBestand::OnleesbaarTekst(naam));
    // The reader's own input and answer are 0 and 3: a descriptor given them must not be one
    // of 0 to 3 already (a program started without them has them free), or a dup2 onto one
    // would close the other before it is given.
    const auto boven = [](int& f) {
        if (f > JetAntwoordKanaal)
            return;
        const int n = ::fcntl(f, F_DUPFD_CLOEXEC, JetAntwoordKanaal + 1);
        ::close(f);
        f = n;
    };
    boven(pijp[0]);
    boven(pijp[1]);
    int bron = fd;
    const bool eigenBron = bron <= JetAntwoordKanaal;
    if (eigenBron)
        bron = ::fcntl(fd, F_DUPFD_CLOEXEC, JetAntwoordKanaal + 1);
    struct Sluit {
        int fd;
        ~Sluit()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } sluitBron{eigenBron ? bron : -1};
    if (pijp[0] < 0 || pijp[1] < 0 || bron < 0) {
        for (int f : pijp)
            if (f >= 0)
                ::close(f);
        throw JetFout(Soort::Onleesbaar, JetBestand::OnleesbaarTekst(naam));
    }
    posix_spawn_file_actions_t acties;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&acties);
    posix_spawnattr_init(&attr);
    // The file as its input, the pipe as its answer, libmdb's output and complaints nowhere
    // (libmdb prints what it finds odd in a file on the standard output, which is therefore
    // not the answer), nothing more.
    posix_spawn_file_actions_adddup2(&acties, bron, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&acties, pijp[1], JetAntwoordKanaal);
    posix_spawn_file_actions_addopen(&acties, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acties, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&acties, JetAntwoordKanaal + 1);
#endif
    // Every signal as a new process has it: not blocked, not handled, not ignored.
    sigset_t leeg, alle;
    sigemptyset(&leeg);
    sigfillset(&alle);
    posix_spawnattr_setsigmask(&attr, &leeg);
    posix_spawnattr_setsigdefault(&attr, &alle);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t kind = -1;
    const int gestart = ::posix_spawn(&kind, programma.constData(), &acties, &attr, argv, omgeving);
    posix_spawn_file_actions_destroy(&acties);
    posix_spawnattr_destroy(&attr);
    ::close(pijp[1]);
    if (gestart != 0) {
        ::close(pijp[0]);
        if (gestart == ENOENT || gestart == EACCES || gestart == ENOEXEC)
            throw JetFout(Soort::LezerOntbreekt, JetBestand::LezerOntbreektTekst(naam));
        throw JetFout(Soort::Onleesbaar, JetBestand::OnleesbaarTekst(naam));
    }

    const auto termijn = std::chrono::steady_clock::now() + Termijn(cpu, grenzen);
    // the answer is at most the limits' cells, each a rendered value, and the file's own text
    const qint64 maxAntwoord =
        std::min<qint64>(qint64(grenzen.maxCellen) * 32 + grootte * 4 + 4096, (qint64(1) << 31) - 4096);
    QByteArray antwoord;
    bool op = false, teLaat = false;
    QByteArray buf(65536, Qt::Uninitialized);
    while (!op) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(termijn - std::chrono::steady_clock::now());
        if (rest.count() <= 0) {
            teLaat = true;
            break;
        }
        pollfd p{pijp[0], POLLIN, 0};
        const int k = ::poll(&p, 1, int(std::min<qint64>(rest.count(), 60'000)));
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0) {
            teLaat = true;
            break;
        }
        if (k == 0)
            continue;
        const ssize_t n = ::read(pijp[0], buf.data(), std::size_t(buf.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            op = true;
        else if (antwoord.size() + n > maxAntwoord) {
            teLaat = true;
            break;
        } else
            antwoord.append(buf.constData(), n);
    }
    ::close(pijp[0]);
    if (teLaat)
        ::kill(kind, SIGKILL);
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    if (teLaat || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw JetFout(Soort::Beschadigd, JetBestand::BeschadigdTekst(naam));
    return Uitpakken(antwoord, naam, grenzen);
}

// The header checked, the password compared, then the reading.
std::unique_ptr<JetBestand> Lees(int fd, qint64 grootte, const QByteArray& kop, const QString& naam, const QString& wachtwoord,
                                 const JetGrenzen& grenzen)
{
    if (grootte > grenzen.maxBytes)
        throw JetFout(Soort::TeGroot, JetBestand::TeGrootTekst(naam, grenzen.maxBytes));
    const int versie = ToetsKop(kop, grootte, naam);
    const std::optional<QString> gezet = JetWachtwoord(kop);
    if (!gezet)
        throw JetFout(Soort::Beschadigd, JetBestand::BeschadigdTekst(naam));
    if (*gezet != wachtwoord)
        throw JetFout(Soort::Wachtwoord, JetBestand::WachtwoordTekst(naam));
    Inhoud in = LeesInLezer(fd, grootte, naam, grenzen);
    return JetBestand::uitTabellen(std::move(in.tabellen), naam, versie);
}

} // namespace

std::optional<QString> JetWachtwoord(const QByteArray& kop)
{
    if (kop.size() < 0x80 || kop.mid(4, 15) != "Standard Jet DB")
        return std::nullopt;
    const bool jet3 = kop[0x14] == 0;
    const QByteArray sleutel("\xc7\xda\x39\x6b", 4); // 0x6b39dac7, low byte first
    const QByteArray veld = Rc4(sleutel, kop.mid(0x18, jet3 ? 126 : 128));
    // The characters up to the first NUL; a control character is no password.
    std::vector<char16_t> tekens;
    if (jet3) {
        for (int i = 0; i < 20; ++i)
            tekens.push_back(static_cast<unsigned char>(veld[0x42 - 0x18 + i]));
    } else {
        // Jet 4: twenty characters of two bytes, each group of four bytes also masked with the
        // creation date's whole days.
        double datum = 0;
        std::memcpy(&datum, veld.constData() + (0x72 - 0x18), sizeof datum);
        if (!std::isfinite(datum) || datum < 0 || datum >= 4294967296.0)
            return std::nullopt;
        const auto dagen = static_cast<std::uint32_t>(datum);
        unsigned char masker[4];
        std::memcpy(masker, &dagen, sizeof masker);
        for (int i = 0; i < 20; ++i) {
            const int p = 0x42 - 0x18 + 2 * i;
            const auto lo = static_cast<unsigned char>(static_cast<unsigned char>(veld[p]) ^ masker[(2 * i) % 4]);
            const auto hi = static_cast<unsigned char>(static_cast<unsigned char>(veld[p + 1]) ^ masker[(2 * i + 1) % 4]);
            tekens.push_back(char16_t(lo | (hi << 8)));
        }
    }
    QString uit;
    for (const char16_t c : tekens) {
        if (c == 0)
            break;
        if (c < 0x20)
            return std::nullopt;
        uit += QChar(c);
    }
    return uit;
}

QString JetLezerPad()
{
    // The running program's folder, also before (or without) an application object.
    const QString programma = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QDir map = QFileInfo(programma).absoluteDir();
    for (const QString& kandidaat : {map.filePath(QStringLiteral("tv_jetlezer")),
                                     map.filePath(QStringLiteral("../lib/tresvana/tv_jetlezer"))}) {
        const QFileInfo fi(kandidaat);
        if (fi.isFile() && fi.isExecutable())
            return QDir::cleanPath(fi.absoluteFilePath());
    }
    return {};
}

std::unique_ptr<JetBestand> JetBestand::open(const QString& pad, const QString& wachtwoord, const JetGrenzen& grenzen)
{
    const QString naam = QDir::toNativeSeparators(QFileInfo(pad).fileName());
    const files::GewoonBestand f = files::GewoonBestand::open(pad);
    switch (f.uitkomst()) {
    case files::GewoonBestand::Uitkomst::Geopend: break;
    case files::GewoonBestand::Uitkomst::GeenBestand: throw JetFout(Soort::GeenBestand, GeenGewoonBestandTekst(naam));
    case files::GewoonBestand::Uitkomst::Ontbreekt:
    case files::GewoonBestand::Uitkomst::Onleesbaar: throw JetFout(Soort::Onleesbaar, OnleesbaarTekst(naam));
    }
    QByteArray kop(4096, '\0');
    const ssize_t n = ::pread(f.fd(), kop.data(), std::size_t(kop.size()), 0);
    kop.resize(n > 0 ? qsizetype(n) : 0);
    return Lees(f.fd(), f.grootte(), kop, naam, wachtwoord, grenzen);
}

std::unique_ptr<JetBestand> JetBestand::uitBytes(const QByteArray& bytes, const QString& naam, const QString& wachtwoord,
                                                 const JetGrenzen& grenzen)
{
    if (bytes.size() > grenzen.maxBytes)
        throw JetFout(Soort::TeGroot, TeGrootTekst(naam, grenzen.maxBytes));
    const QByteArray kop = bytes.left(4096);
    ToetsKop(kop, bytes.size(), naam);
    // The bytes as a file in memory, the reader's input.
    const int fd = ::memfd_create("tv-jet", MFD_CLOEXEC);
    if (fd < 0)
        throw JetFout(Soort::Onleesbaar, OnleesbaarTekst(naam));
    struct Sluit {
        int fd;
        ~Sluit() { ::close(fd); }
    } sluit{fd};
    for (qsizetype gedaan = 0; gedaan < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.constData() + gedaan, std::size_t(bytes.size() - gedaan));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            throw JetFout(Soort::Onleesbaar, OnleesbaarTekst(naam));
        gedaan += w;
    }
    return Lees(fd, bytes.size(), kop, naam, wachtwoord, grenzen);
}

std::unique_ptr<JetBestand> JetBestand::uitTabellen(std::vector<JetTabel> tabellen, const QString& naam, int versie)
{
    std::unique_ptr<JetBestand> j(new JetBestand());
    j->naam_ = naam;
    j->versie_ = versie;
    j->tabellen_ = std::move(tabellen);
    return j;
}

QStringList JetBestand::tabellen() const
{
    QStringList uit;
    for (const JetTabel& t : tabellen_)
        uit << t.naam;
    return uit;
}

bool JetBestand::heeftTabel(const QString& naam) const { return tabellen().contains(naam, Qt::CaseInsensitive); }

const JetTabel& JetBestand::tabel(const QString& naam) const
{
    for (const JetTabel& t : tabellen_)
        if (t.naam.compare(naam, Qt::CaseInsensitive) == 0)
            return t;
    throw JetFout(Soort::TabelOntbreekt, QStringLiteral("De tabel %1 staat niet in het bestand %2.").arg(naam, naam_));
}

} // namespace tv::db
