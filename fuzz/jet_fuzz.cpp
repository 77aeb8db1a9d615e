// The Jet reader on any bytes: a reading is refused with a message, or every table it gives
// has rows exactly as wide as its columns. A broken rule aborts, which the fuzzer reports with
// the input. (The seeds beside it are copies of public test files; see the licence note there.)
#include "platform/jet/JetBestand.h"

#include <QtCore/QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray b(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto j = tv::db::JetBestand::uitBytes(b, QStringLiteral("fuzz.mdb"));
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
