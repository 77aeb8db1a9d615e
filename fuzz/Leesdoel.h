// What every statement-reader fuzz target checks of a read, whatever the bytes: a refused or
// failed read keeps no line; every line kept has a positive amount to the cent within the
// largest amount, a side "C" or "D" and two real dates. A broken rule aborts, which the fuzzer
// reports with the input.
#pragma once

#include "banking/Telebankbestand.h"
#include "common/Bedrag.h"

#include <cstdint>
#include <cstdlib>

namespace tv::fuzz {

inline void Controleer(const banking::Inleesresultaat& r)
{
    if (!r.gelukt() && !r.regels.empty())
        std::abort();
    for (const banking::Afschriftregel& t : r.regels) {
        if (t.bedrag < Currency() || t.bedrag > common::MaxBedrag || t.bedrag != t.bedrag.roundedHalfAwayFromZero(2))
            std::abort();
        if (t.zijde == banking::Zijde::Geen)
            std::abort();
        if (!banking::IsDatum(t.valutadatum) || !banking::IsDatum(t.boekdatum))
            std::abort();
    }
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace tv::fuzz
