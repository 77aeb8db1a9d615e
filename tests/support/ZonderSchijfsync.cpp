#include "support/ZonderSchijfsync.h"

#include <sqlite3.h>

namespace tv::test {

namespace {

// A file of the default file layer, wrapped: the real file follows the wrapper in memory.
struct Bestand {
    sqlite3_file basis;
    sqlite3_file* echt() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

Bestand* als(sqlite3_file* f) { return reinterpret_cast<Bestand*>(f); }
const sqlite3_io_methods* m(sqlite3_file* f) { return als(f)->echt()->pMethods; }

sqlite3_vfs* onder = nullptr;
sqlite3_vfs laag;
sqlite3_io_methods methoden;

int sluit(sqlite3_file* f)
{
    const int rc = m(f)->xClose(als(f)->echt());
    f->pMethods = nullptr;
    return rc;
}
int lees(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return m(f)->xRead(als(f)->echt(), p, n, o); }
int schrijf(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) { return m(f)->xWrite(als(f)->echt(), p, n, o); }
int kap(sqlite3_file* f, sqlite3_int64 n) { return m(f)->xTruncate(als(f)->echt(), n); }
int sync(sqlite3_file*, int) { return SQLITE_OK; }
int grootte(sqlite3_file* f, sqlite3_int64* n) { return m(f)->xFileSize(als(f)->echt(), n); }
int slot(sqlite3_file* f, int n) { return m(f)->xLock(als(f)->echt(), n); }
int ontsluit(sqlite3_file* f, int n) { return m(f)->xUnlock(als(f)->echt(), n); }
int gereserveerd(sqlite3_file* f, int* r) { return m(f)->xCheckReservedLock(als(f)->echt(), r); }
int bestuur(sqlite3_file* f, int op, void* a) { return m(f)->xFileControl(als(f)->echt(), op, a); }
int sector(sqlite3_file* f) { return m(f)->xSectorSize(als(f)->echt()); }
int eigenschappen(sqlite3_file* f) { return m(f)->xDeviceCharacteristics(als(f)->echt()); }
int shmKaart(sqlite3_file* f, int i, int n, int b, void volatile** p)
{
    return m(f)->xShmMap(als(f)->echt(), i, n, b, p);
}
int shmSlot(sqlite3_file* f, int o, int n, int v) { return m(f)->xShmLock(als(f)->echt(), o, n, v); }
void shmBarriere(sqlite3_file* f) { m(f)->xShmBarrier(als(f)->echt()); }
int shmWeg(sqlite3_file* f, int d) { return m(f)->xShmUnmap(als(f)->echt(), d); }
int haal(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return m(f)->xFetch(als(f)->echt(), o, n, p); }
int geefTerug(sqlite3_file* f, sqlite3_int64 o, void* p) { return m(f)->xUnfetch(als(f)->echt(), o, p); }

int open(sqlite3_vfs*, sqlite3_filename naam, sqlite3_file* f, int vlaggen, int* uit)
{
    Bestand* b = als(f);
    const int rc = onder->xOpen(onder, naam, b->echt(), vlaggen, uit);
    const sqlite3_io_methods* echt = b->echt()->pMethods;
    if (echt) {
        // The version the real file offers: what it lacks, the wrapper lacks too.
        methoden.iVersion = echt->iVersion;
        f->pMethods = &methoden;
    } else
        f->pMethods = nullptr;
    return rc;
}

} // namespace

void ZonderSchijfsync()
{
    if (onder)
        return;
    onder = sqlite3_vfs_find(nullptr);
    laag = *onder;
    laag.zName = "tv-zonder-sync";
    laag.szOsFile = int(sizeof(Bestand)) + onder->szOsFile;
    laag.xOpen = open;
    laag.pNext = nullptr;
    methoden = {3,      sluit,    lees,  schrijf,  kap,          sync,     grootte,    slot,
                ontsluit, gereserveerd, bestuur, sector, eigenschappen, shmKaart, shmSlot, shmBarriere,
                shmWeg, haal,     geefTerug};
    sqlite3_vfs_register(&laag, 1);
}

} // namespace tv::test
