// A zip archive built directly with libzip, so it may hold what our own writer never writes
// (names with "..", absolute names, links, odd modes, an entry that unpacks to a gigabyte):
// for the tests of what an unpack refuses.
#pragma once

#include "support/Nullen.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace tv::test {

struct RawEntry {
    QByteArray naam;
    QByteArray inhoud;
    mode_t mode = S_IFREG | 0644;
    std::uint64_t nullen = 0; // when not 0, the entry is that many zero bytes, deflated (`inhoud` unused)
    // When not 0, the entry is `inhoud` repeated to that many bytes, deflated (fast, a repeat
    // deflates about 1000 times).
    std::uint64_t herhaald = 0;
};

namespace ruw {

// Hands libzip data deflated already, with its sizes and CRC, so it is written as it is.
struct Gedeflate {
    QByteArray data;
    std::uint64_t grootte;
    std::uint32_t crc;
    std::uint64_t gelezen = 0;
};

inline zip_int64_t leesGedeflate(void* ud, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* g = static_cast<Gedeflate*>(ud);
    switch (cmd) {
    case ZIP_SOURCE_OPEN: g->gelezen = 0; return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t k = std::min<zip_uint64_t>(len, zip_uint64_t(g->data.size()) - g->gelezen);
        std::memcpy(data, g->data.constData() + g->gelezen, k);
        g->gelezen += k;
        return zip_int64_t(k);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        st->size = g->grootte;
        st->comp_size = zip_uint64_t(g->data.size());
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = g->crc;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, -1);
    default: return 0;
    }
}

// Hands libzip `patroon` repeated to `grootte` bytes, to deflate itself.
struct Herhaling {
    QByteArray patroon;
    std::uint64_t grootte;
    std::uint64_t gelezen = 0;
};

inline zip_int64_t leesHerhaling(void* ud, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* h = static_cast<Herhaling*>(ud);
    switch (cmd) {
    case ZIP_SOURCE_OPEN: h->gelezen = 0; return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t k = std::min<zip_uint64_t>(len, h->grootte - h->gelezen);
        auto* uit = static_cast<char*>(data);
        const auto n = std::uint64_t(h->patroon.size());
        for (zip_uint64_t i = 0; i < k; ++i)
            uit[i] = h->patroon.at(qsizetype((h->gelezen + i) % n));
        h->gelezen += k;
        return zip_int64_t(k);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE;
        st->size = h->grootte;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, -1);
    default: return 0;
    }
}

} // namespace ruw

// Every entry stored uncompressed, with its Unix mode; an entry of zeros or of a repeat deflated.
inline void bouwArchief(const QString& pad, const std::vector<RawEntry>& entries)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(pad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    std::vector<std::unique_ptr<ruw::Gedeflate>> gedeflate; // read at zip_close
    std::vector<std::unique_ptr<ruw::Herhaling>> herhalingen;
    for (const RawEntry& e : entries) {
        zip_source_t* src = nullptr;
        if (e.herhaald > 0) {
            herhalingen.push_back(std::make_unique<ruw::Herhaling>(ruw::Herhaling{e.inhoud, e.herhaald}));
            src = zip_source_function(za, ruw::leesHerhaling, herhalingen.back().get());
        } else if (e.nullen > 0) {
            gedeflate.push_back(std::make_unique<ruw::Gedeflate>(
                ruw::Gedeflate{nullenDeflate(e.nullen), e.nullen, nullenCrc(e.nullen)}));
            src = zip_source_function(za, ruw::leesGedeflate, gedeflate.back().get());
        } else {
            src = zip_source_buffer(za, e.inhoud.constData(), zip_uint64_t(e.inhoud.size()), 0);
        }
        const zip_int64_t idx = zip_file_add(za, e.naam.constData(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(idx, 0) << e.naam.constData();
        if (e.herhaald > 0)
            zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 1);
        else if (e.nullen == 0)
            zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_STORE, 0);
        zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.mode) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

} // namespace tv::test
