// tv_jetlezer: reads a Windows (Jet 3 or Jet 4) database through libmdb and writes its user
// tables, columns and rows on descriptor 3, in the answer of platform/jet/JetAntwoord.h (its
// standard output is libmdb's, and leads nowhere).
//
// libmdb trusts the file it reads: a damaged one can make it crash, run away with memory or
// time, or never end. So it runs here, in a program of its own that the program starts for every
// reading (platform/jet/JetBestand.cpp), under the limits it is given: whatever libmdb does to
// this process, the program itself only sees an answer that is whole, or none.
#include "platform/jet/JetAntwoord.h"

// glib first: libmdb's header includes it inside its own extern "C", where glib's C++ parts
// cannot stand.
#include <glib.h>
#include <mdbtools.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace tv::db;

namespace {

// The answer, buffered; a write that fails ends the program with status 3.
class Uit {
public:
    ~Uit() { klaar(); }
    void bytes(const void* p, std::size_t n)
    {
        const char* c = static_cast<const char*>(p);
        buf_.insert(buf_.end(), c, c + n);
        if (buf_.size() >= (1u << 20))
            leeg();
    }
    void u32(std::uint32_t v) { bytes(&v, sizeof v); }
    void i32(std::int32_t v) { bytes(&v, sizeof v); }
    void soort(char c) { bytes(&c, 1); }
    void tekst(const char* s, std::size_t n)
    {
        if (n > JetMaxNaam)
            n = JetMaxNaam;
        u32(std::uint32_t(n));
        bytes(s, n);
    }
    void einde(JetUitkomst u)
    {
        soort('E');
        u32(std::uint32_t(u));
        klaar();
    }

private:
    void leeg()
    {
        std::size_t gedaan = 0;
        while (gedaan < buf_.size()) {
            const ssize_t n = ::write(JetAntwoordKanaal, buf_.data() + gedaan, buf_.size() - gedaan);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ::_exit(3);
            gedaan += std::size_t(n);
        }
        buf_.clear();
    }
    void klaar() { leeg(); }
    std::vector<char> buf_;
};

bool Getal(const char* s, long long& v)
{
    char* eind = nullptr;
    errno = 0;
    v = std::strtoll(s, &eind, 10);
    return errno == 0 && eind != s && *eind == '\0' && v >= 0;
}

// A limit on this process: the soft limit `waarde`, the hard one a little above it (for the CPU
// time, so that the soft limit's signal comes first), never above the hard limit it has.
void Grens(int soort, rlim_t waarde, rlim_t extra = 0)
{
    rlimit r{};
    if (::getrlimit(soort, &r) != 0)
        return;
    const rlim_t hard = r.rlim_max;
    r.rlim_cur = hard != RLIM_INFINITY && waarde > hard ? hard : waarde;
    r.rlim_max = hard != RLIM_INFINITY && waarde + extra > hard ? hard : waarde + extra;
    ::setrlimit(soort, &r);
}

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

std::size_t NaamLengte(const char* n) { return strnlen(n, MDB_MAX_OBJ_NAME); }

// Every user table with its rows, as they are read.
JetUitkomst LeesAlles(Uit& uit, void* bestand, std::size_t grootte, long long maxRijen, long long maxCellen)
{
    MdbHandle* mdb = mdb_open_buffer(bestand, grootte, MDB_NOFLAGS);
    if (!mdb)
        return JetUitkomst::Beschadigd;
    mdb_set_bind_size(mdb, JetBindGrootte);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    mdb_set_repid_fmt(mdb, MDB_BRACES_4_2_2_8);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return JetUitkomst::Beschadigd;
    long long rijen = 0, cellen = 0;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type != MDB_TABLE || !mdb_is_user_table(e))
            continue;
        MdbTableDef* t = mdb_read_table(e);
        if (!t)
            return JetUitkomst::Beschadigd;
        if (!mdb_read_columns(t) || t->num_cols == 0 || t->num_cols > unsigned(JetMaxKolommen))
            return JetUitkomst::Beschadigd;
        const unsigned n = t->num_cols;
        uit.soort('T');
        uit.tekst(e->object_name, NaamLengte(e->object_name));
        uit.u32(n);
        // libmdb writes at most the bind size into each (not cleared first: untouched pages cost nothing)
        std::vector<std::unique_ptr<char[]>> buffers;
        for (unsigned c = 0; c < n; ++c)
            buffers.emplace_back(new char[JetBindGrootte + 1]);
        std::vector<int> lengtes(n, 0);
        for (unsigned c = 0; c < n; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
            const JetSoort s = SoortVan(col->col_type);
            // Jet 4 keeps text in two bytes a character
            const int lengte = s == JetSoort::Tekst && mdb->f->jet_version != MDB_VER_JET3 ? col->col_size / 2 : col->col_size;
            uit.tekst(col->name, NaamLengte(col->name));
            uit.u32(std::uint32_t(s));
            uit.i32(lengte);
            mdb_bind_column(t, int(c) + 1, buffers[c].get(), &lengtes[c]);
        }
        mdb_rewind_table(t);
        while (mdb_fetch_row(t)) {
            if (++rijen > maxRijen || (cellen += n) > maxCellen)
                return JetUitkomst::TeGroot;
            uit.soort('R');
            for (unsigned c = 0; c < n; ++c) {
                const int l = lengtes[c] < 0 ? 0 : lengtes[c] > JetBindGrootte ? JetBindGrootte : lengtes[c];
                uit.i32(l);
                uit.bytes(buffers[c].get(), std::size_t(l));
            }
        }
        mdb_free_tabledef(t);
    }
    return JetUitkomst::Gelezen;
}

} // namespace

int main(int argc, char** argv)
{
    long long adresruimte = 0, cpuMs = 0, maxBytes = 0, maxRijen = 0, maxCellen = 0;
    // The answer's descriptor must be there (a pipe, or at least something to write on); the
    // standard output is not it.
    if (::fcntl(JetAntwoordKanaal, F_GETFD) < 0 || argc != 6 || !Getal(argv[1], adresruimte) || !Getal(argv[2], cpuMs) || cpuMs == 0 || !Getal(argv[3], maxBytes)
        || !Getal(argv[4], maxRijen) || !Getal(argv[5], maxCellen)) {
        std::fprintf(stderr, "usage: tv_jetlezer <address space bytes> <CPU milliseconds> <file bytes> <rows> <cells> < file.mdb 3> answer\n");
        return 64;
    }
    // The limits first: nothing of the file has been read yet.
    Grens(RLIMIT_CORE, 0);
    Grens(RLIMIT_FSIZE, 0);
    // The CPU time to the millisecond (the profiling timer counts this process's CPU time and
    // its signal ends it), and the whole seconds above it as the kernel's own limit behind it.
    itimerval cpu{};
    cpu.it_value.tv_sec = time_t(cpuMs / 1000);
    cpu.it_value.tv_usec = suseconds_t(cpuMs % 1000 * 1000);
    ::setitimer(ITIMER_PROF, &cpu, nullptr);
    Grens(RLIMIT_CPU, rlim_t(cpuMs / 1000 + 1), 1);
#if !defined(__SANITIZE_ADDRESS__)
    // (A build with the address sanitizer reserves its shadow memory as address space at the
    // start, far beyond any limit; there the CPU time alone bounds the reading.)
    Grens(RLIMIT_AS, rlim_t(adresruimte));
#endif

    Uit uit;
    uit.bytes(JetAntwoordMerk, sizeof JetAntwoordMerk);
    uit.u32(JetAntwoordVersie);

    struct stat st {};
    if (::fstat(STDIN_FILENO, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        uit.einde(JetUitkomst::GeenBestand);
        return 0;
    }
    // The file as this process's own copy in memory (pages read as libmdb touches them; what
    // libmdb might change of it stays here).
    void* bestand = st.st_size > 0 ? ::mmap(nullptr, std::size_t(st.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, STDIN_FILENO, 0)
                                   : MAP_FAILED;
    if (bestand == MAP_FAILED) {
        uit.einde(JetUitkomst::Beschadigd);
        return 0;
    }
    uit.einde(LeesAlles(uit, bestand, std::size_t(st.st_size), maxRijen, maxCellen));
    // No clean-up: what libmdb holds goes with the process.
    ::_exit(0);
}
