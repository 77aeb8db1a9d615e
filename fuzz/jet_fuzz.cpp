// The Jet reader on any bytes: a reading is refused with a message, or every table it gives
// has rows exactly as wide as its columns. A broken rule aborts, which the fuzzer reports with
// the input. Its seeds are the public Jet files beside the project (../shared/fixtures/jet,
// never copied here), and the copies of each cut to a few pages that FuzzAfgeleiden makes.
#include "platform/jet/JetBestand.h"

#include <QtCore/QByteArray>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray b(reinterpret_cast<const char*>(data), qsizetype(size));
    tv::db::JetGrenzen kort;
    kort.cpuTijd = std::chrono::seconds(1);
    try {
        const auto j = tv::db::JetBestand::uitBytes(b, QStringLiteral("fuzz.mdb"), {}, kort);
        for (const QString& naam : j->tabellen()) {
            const tv::db::JetTabel& t = j->tabel(naam);
            for (const auto& rij : t.rijen)
                if (rij.size() != t.kolommen.size())
                    std::abort();
        }
    } catch (const tv::db::JetFout& f) {
        if (f.tekst().isEmpty())
            std::abort();
    }
    return 0;
}

// A Jet file cut to its header and catalogue pages and a little more: libmdb then reads
// page numbers that point past the end.
std::vector<QByteArray> FuzzAfgeleiden(const QByteArray& zaad)
{
    if (zaad.size() < 0x20)
        return {};
    const qsizetype pagina = zaad[0x14] == 0 ? 2048 : 4096;
    std::vector<QByteArray> uit;
    for (const qsizetype paginas : {3, 4, 8, 16})
        if (paginas * pagina < zaad.size())
            uit.push_back(zaad.left(paginas * pagina));
    return uit;
}
