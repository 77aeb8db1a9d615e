#include "platform/jet/JetBestand.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

extern "C" {
#include <mdbtools.h>
}

#include <QtCore/QDataStream>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::db {

namespace {

constexpr int BindGrootte = 65536; // a memo field is cut at this many bytes

JetSoort SoortVan(int type)
{
    switch (type) {
    case MDB_TEXT: return JetSoort::Tekst;
    case MDB_MEMO: return JetSoort::Memo;
    case MDB_BYTE: return JetSoort::Byte;
    case MDB_INT: return JetSoort::Integer;
    case MDB_LONGINT: return JetSoort::Long;
    case MDB_FLOAT: return JetSoort::Single;
    case MDB_DOUBLE: return JetSoort::Double;
    case MDB_DATETIME: return JetSoort::Datum;
    case MDB_MONEY: return JetSoort::Valuta;
    case MDB_BOOL: return JetSoort::Boolean;
    default: return JetSoort::Overig;
    }
}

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

QString JetBestand::OnleesbaarTekst(const QString& naam)
{
    return QStringLiteral("Het bestand %1 kan niet worden geopend.").arg(naam);
}

JetBestand::~JetBestand() = default;

namespace {

// What the child hands back: 0 and the tables, or 1 and a message.
struct Inhoud {
    int versie = 0;
    std::vector<JetTabel> tabellen;
};

QString ObjectNaam(const char* n) { return QString::fromUtf8(n, qsizetype(strnlen(n, MDB_MAX_OBJ_NAME))); }

// The header page: a signature, the format at 0x14 (0 Jet 3, 1 Jet 4, 2 and up the newer
// formats), pages of 2048 (Jet 3) or 4096 bytes. A file that is not whole pages, or has fewer
// than the header and the catalogue's pages, is damaged.
int ToetsKop(const QByteArray& bytes, const QString& naam)
{
    if (bytes.size() < 0x20 || (bytes.mid(4, 15) != "Standard Jet DB" && bytes.mid(4, 15) != "Standard ACE DB"))
        throw JetFout(JetBestand::BeschadigdTekst(naam));
    const unsigned char formaat = static_cast<unsigned char>(bytes[0x14]);
    if (formaat >= 2 || bytes.mid(4, 15) == "Standard ACE DB")
        throw JetFout(JetBestand::AccdbTekst(naam));
    const qsizetype pagina = formaat == 0 ? 2048 : 4096;
    if (bytes.size() % pagina != 0 || bytes.size() < 3 * pagina)
        throw JetFout(JetBestand::BeschadigdTekst(naam));
    return formaat == 0 ? 3 : 4;
}

// Reads every user table; in the child only, as libmdb may fail in any way on a damaged file.
Inhoud LeesAlles(QByteArray& bytes, const QString& naam, const JetGrenzen& grenzen, int versie)
{
    struct Sluit {
        MdbHandle* m;
        ~Sluit()
        {
            if (m)
                mdb_close(m);
        }
    } sluit{mdb_open_buffer(bytes.data(), std::size_t(bytes.size()), MDB_NOFLAGS)};
    MdbHandle* mdb = sluit.m;
    if (!mdb)
        throw JetFout(JetBestand::BeschadigdTekst(naam));
    mdb_set_bind_size(mdb, BindGrootte);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    mdb_set_repid_fmt(mdb, MDB_BRACES_4_2_2_8);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        throw JetFout(JetBestand::BeschadigdTekst(naam));
    Inhoud uit;
    uit.versie = versie;
    std::int64_t rijen = 0, cellen = 0;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type != MDB_TABLE || !mdb_is_user_table(e))
            continue;
        MdbTableDef* t = mdb_read_table(e);
        if (!t)
            throw JetFout(JetBestand::BeschadigdTekst(naam));
        struct Vrij {
            MdbTableDef* t;
            ~Vrij() { mdb_free_tabledef(t); }
        } vrij{t};
        if (!mdb_read_columns(t) || t->num_cols == 0 || t->num_cols > 255)
            throw JetFout(JetBestand::BeschadigdTekst(naam));
        JetTabel tab;
        tab.naam = ObjectNaam(e->object_name);
        const unsigned n = t->num_cols;
        std::vector<std::vector<char>> buffers(n, std::vector<char>(BindGrootte + 1));
        std::vector<int> lengtes(n, 0);
        for (unsigned c = 0; c < n; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
            JetKolom k;
            k.naam = ObjectNaam(col->name);
            k.soort = SoortVan(col->col_type);
            // Jet 4 keeps text in two bytes a character
            k.lengte = k.soort == JetSoort::Tekst && versie == 4 ? col->col_size / 2 : col->col_size;
            tab.kolommen.push_back(k);
            mdb_bind_column(t, int(c) + 1, buffers[c].data(), &lengtes[c]);
        }
        mdb_rewind_table(t);
        while (mdb_fetch_row(t)) {
            if (++rijen > grenzen.maxRijen || (cellen += n) > grenzen.maxCellen)
                throw JetFout(JetBestand::TeGrootTekst(naam, grenzen.maxBytes));
            std::vector<Value> rij;
            rij.reserve(n);
            for (unsigned c = 0; c < n; ++c)
                rij.push_back(WaardeVan(tab.kolommen[c].soort, buffers[c].data(), std::clamp(lengtes[c], 0, BindGrootte)));
            tab.rijen.push_back(std::move(rij));
        }
        uit.tabellen.push_back(std::move(tab));
    }
    return uit;
}

void Schrijf(QDataStream& s, const Value& v)
{
    s << qint32(v.type());
    switch (v.type()) {
    case Value::Type::Null: break;
    case Value::Type::Integer: s << qint64(v.toInt()); break;
    case Value::Type::Double: s << v.toDouble(); break;
    case Value::Type::Text: s << v.toString(); break;
    case Value::Type::Currency: s << qint64(v.toCurrency().raw()); break;
    case Value::Type::Boolean: s << v.toBool(); break;
    }
}

Value Lees(QDataStream& s)
{
    qint32 t = 0;
    s >> t;
    switch (Value::Type(t)) {
    case Value::Type::Null: return Value();
    case Value::Type::Integer: { qint64 v = 0; s >> v; return Value(std::int64_t(v)); }
    case Value::Type::Double: { double v = 0; s >> v; return Value(v); }
    case Value::Type::Text: { QString v; s >> v; return Value(v); }
    case Value::Type::Currency: { qint64 v = 0; s >> v; return Value(Currency::fromRaw(v)); }
    case Value::Type::Boolean: { bool v = false; s >> v; return Value(v); }
    }
    s.setStatus(QDataStream::ReadCorruptData);
    return Value();
}

QByteArray Pak(const Inhoud& in)
{
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s << qint32(0) << qint32(in.versie) << quint32(in.tabellen.size());
    for (const JetTabel& t : in.tabellen) {
        s << t.naam << quint32(t.kolommen.size());
        for (const JetKolom& k : t.kolommen)
            s << k.naam << qint32(k.soort) << qint32(k.lengte);
        s << quint64(t.rijen.size());
        for (const auto& rij : t.rijen)
            for (const Value& v : rij)
                Schrijf(s, v);
    }
    return b;
}

QByteArray PakFout(const QString& tekst)
{
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s << qint32(1) << tekst;
    return b;
}

// The child's answer; anything that does not read whole is a damaged file.
Inhoud Uitpakken(const QByteArray& b, const QString& naam)
{
    QDataStream s(b);
    qint32 soort = -1;
    s >> soort;
    if (soort == 1) {
        QString tekst;
        s >> tekst;
        if (s.status() == QDataStream::Ok && !tekst.isEmpty())
            throw JetFout(tekst);
    }
    const auto stuk = [&] { return JetFout(JetBestand::BeschadigdTekst(naam)); };
    if (soort != 0)
        throw stuk();
    Inhoud uit;
    quint32 tabellen = 0;
    s >> uit.versie >> tabellen;
    for (quint32 i = 0; i < tabellen && s.status() == QDataStream::Ok; ++i) {
        JetTabel t;
        quint32 kolommen = 0;
        s >> t.naam >> kolommen;
        if (kolommen > 255)
            throw stuk();
        for (quint32 c = 0; c < kolommen; ++c) {
            JetKolom k;
            qint32 ks = 0, l = 0;
            s >> k.naam >> ks >> l;
            if (ks < 0 || ks > qint32(JetSoort::Overig))
                throw stuk();
            k.soort = JetSoort(ks);
            k.lengte = l;
            t.kolommen.push_back(k);
        }
        quint64 rijen = 0;
        s >> rijen;
        for (quint64 r = 0; r < rijen && s.status() == QDataStream::Ok; ++r) {
            std::vector<Value> rij;
            rij.reserve(kolommen);
            for (quint32 c = 0; c < kolommen; ++c)
                rij.push_back(Lees(s));
            t.rijen.push_back(std::move(rij));
        }
        uit.tabellen.push_back(std::move(t));
    }
    if (s.status() != QDataStream::Ok || !s.atEnd())
        throw stuk();
    return uit;
}

bool SchrijfAlles(int fd, const QByteArray& b)
{
    qsizetype gedaan = 0;
    while (gedaan < b.size()) {
        const ssize_t n = ::write(fd, b.constData() + gedaan, std::size_t(b.size() - gedaan));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        gedaan += n;
    }
    return true;
}

// Reads the file in a child process and waits for its answer until the deadline.
Inhoud LeesInKind(QByteArray& bytes, const QString& naam, const JetGrenzen& grenzen, int versie)
{
    int pijp[2];
    if (::pipe2(pijp, O_CLOEXEC) != 0)
        throw JetFout(JetBestand::OnleesbaarTekst(naam));
    const pid_t kind = ::fork();
    if (kind < 0) {
        ::close(pijp[0]);
        ::close(pijp[1]);
        throw JetFout(JetBestand::OnleesbaarTekst(naam));
    }
    if (kind == 0) {
        ::close(pijp[0]);
        // the memory the reading may take: its own share, the file, and room for the tables
        rlimit r{};
        if (::getrlimit(RLIMIT_AS, &r) == 0) {
            const rlim_t extra = rlim_t(512) * 1024 * 1024 + rlim_t(bytes.size()) * 8;
            std::FILE* f = std::fopen("/proc/self/statm", "r");
            unsigned long paginas = 0;
            if (f) {
                if (std::fscanf(f, "%lu", &paginas) != 1)
                    paginas = 0;
                std::fclose(f);
            }
            const rlim_t grens = rlim_t(paginas) * rlim_t(::sysconf(_SC_PAGESIZE)) + extra;
            if (r.rlim_max == RLIM_INFINITY || grens < r.rlim_max) {
                r.rlim_cur = grens;
                ::setrlimit(RLIMIT_AS, &r);
            }
        }
        // libmdb's complaints and dumps of a damaged file are no message for the user
        const int leeg = ::open("/dev/null", O_WRONLY);
        if (leeg >= 0) {
            ::dup2(leeg, STDOUT_FILENO);
            ::dup2(leeg, STDERR_FILENO);
        }
        QByteArray antwoord;
        try {
            antwoord = Pak(LeesAlles(bytes, naam, grenzen, versie));
        } catch (const JetFout& f) {
            antwoord = PakFout(f.tekst());
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(SchrijfAlles(pijp[1], antwoord) ? 0 : 2);
    }
    ::close(pijp[1]);
    const auto termijn = std::chrono::steady_clock::now() + std::chrono::seconds(1)
                         + std::chrono::seconds(bytes.size() / (8 * 1024 * 1024));
    // the answer is at most the limits' cells, each a memo at most
    const qint64 maxAntwoord = std::min<qint64>(qint64(grenzen.maxCellen) * 64 + qint64(bytes.size()) * 4, qint64(1) << 31);
    QByteArray antwoord;
    bool op = false, teLaat = false;
    char buf[65536];
    while (!op) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(termijn - std::chrono::steady_clock::now());
        if (rest.count() <= 0) {
            teLaat = true;
            break;
        }
        pollfd p{pijp[0], POLLIN, 0};
        const int k = ::poll(&p, 1, int(rest.count()));
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0) {
            teLaat = k == 0;
            if (k < 0)
                op = true;
            continue;
        }
        const ssize_t n = ::read(pijp[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            op = true;
        else if (antwoord.size() + n > maxAntwoord) {
            teLaat = true;
            break;
        } else
            antwoord.append(buf, n);
    }
    ::close(pijp[0]);
    if (teLaat)
        ::kill(kind, SIGKILL);
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    if (teLaat || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw JetFout(JetBestand::BeschadigdTekst(naam));
    return Uitpakken(antwoord, naam);
}

} // namespace

std::unique_ptr<JetBestand> JetBestand::open(const QString& pad, const JetGrenzen& grenzen)
{
    const QString naam = QDir::toNativeSeparators(QFileInfo(pad).fileName());
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        throw JetFout(OnleesbaarTekst(naam));
    if (f.size() > grenzen.maxBytes)
        throw JetFout(TeGrootTekst(naam, grenzen.maxBytes));
    QByteArray bytes = f.read(grenzen.maxBytes + 1);
    if (bytes.size() > grenzen.maxBytes)
        throw JetFout(TeGrootTekst(naam, grenzen.maxBytes));
    return uitBytes(std::move(bytes), naam, grenzen);
}

std::unique_ptr<JetBestand> JetBestand::uitBytes(QByteArray bytes, const QString& naam, const JetGrenzen& grenzen)
{
    if (bytes.size() > grenzen.maxBytes)
        throw JetFout(TeGrootTekst(naam, grenzen.maxBytes));
    const int versie = ToetsKop(bytes, naam);
    Inhoud in = LeesInKind(bytes, naam, grenzen, versie);
    return uitTabellen(std::move(in.tabellen), naam, in.versie);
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
    throw JetFout(QStringLiteral("De tabel %1 staat niet in het bestand %2.").arg(naam, naam_));
}

} // namespace tv::db
