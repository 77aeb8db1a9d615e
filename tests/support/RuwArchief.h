// A zip archive built directly with libzip, so it may hold what our own writer never writes
// (names with "..", absolute names, links, odd modes, an entry that unpacks to a gigabyte):
// for the tests of what an unpack refuses.
#pragma once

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
};

namespace ruw {

// a * b modulo the CRC-32 polynomial, bit-reflected as the CRC register holds it.
inline std::uint32_t crcMaal(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t p = 0;
    for (std::uint32_t m = std::uint32_t(1) << 31; m; m >>= 1) {
        if (a & m)
            p ^= b;
        b = (b & 1) ? (b >> 1) ^ 0xedb88320u : b >> 1;
    }
    return p;
}

// The CRC-32 of `n` zero bytes: a zero byte multiplies the register by x^8, so n of them
// multiply it by x^(8n), found by squaring.
inline std::uint32_t nullenCrc(std::uint64_t n)
{
    std::uint32_t macht = std::uint32_t(1) << 23; // x^8
    std::uint32_t r = 0xffffffffu;
    for (; n; n >>= 1) {
        if (n & 1)
            r = crcMaal(macht, r);
        macht = crcMaal(macht, macht);
    }
    return ~r;
}

// `n` zero bytes as one raw deflate block, written directly: a literal 0 and then matches of
// 258 at distance 1, with a code of one bit for the literal and the distance and two for the
// length and the end. Three bits per 258 bytes: a gigabyte in a megabyte and a half, in
// milliseconds instead of the seconds a compressor takes.
inline QByteArray nullenDeflate(std::uint64_t n)
{
    QByteArray uit;
    uit.reserve(qsizetype(n / 258 * 3 / 8 + 64));
    std::uint32_t acc = 0;
    int vol = 0;
    auto bits = [&](std::uint32_t v, int k) { // extra bits and header fields: low bit first
        acc |= v << vol;
        for (vol += k; vol >= 8; vol -= 8, acc >>= 8)
            uit.append(char(acc & 0xff));
    };
    auto code = [&](std::uint32_t c, int lengte) { // a Huffman code: high bit first
        for (int i = lengte - 1; i >= 0; --i)
            bits((c >> i) & 1, 1);
    };
    bits(1, 1);  // the last block
    bits(2, 2);  // dynamic codes
    bits(29, 5); // 286 literal/length codes
    bits(0, 5);  // 1 distance code
    bits(14, 4); // 18 code-length codes
    // The code-length code: 18 (a run of zeros) in one bit, lengths 1 and 2 in two.
    for (int c : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1})
        bits(c == 18 ? 1 : (c == 1 || c == 2) ? 2 : 0, 3);
    code(2, 2);              // literal 0: length 1
    code(0, 1), bits(127, 7); // 1..138 unused
    code(0, 1), bits(106, 7); // 139..255 unused
    code(3, 2);              // end of block: length 2
    code(0, 1), bits(17, 7); // lengths 3..257 unused
    code(3, 2);              // length 258: length 2
    code(2, 2);              // distance 1: length 1
    if (n > 0) {
        code(0, 1);
        --n;
    }
    for (std::uint64_t i = n / 258; i > 0; --i)
        code(3, 2), code(0, 1);
    for (std::uint64_t i = n % 258; i > 0; --i)
        code(0, 1);
    code(2, 2);
    if (vol > 0)
        uit.append(char(acc & 0xff));
    return uit;
}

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

} // namespace ruw

// Every entry stored uncompressed, with its Unix mode; an entry of zeros deflated.
inline void bouwArchief(const QString& pad, const std::vector<RawEntry>& entries)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(pad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    std::vector<std::unique_ptr<ruw::Gedeflate>> gedeflate; // read at zip_close
    for (const RawEntry& e : entries) {
        zip_source_t* src = nullptr;
        if (e.nullen > 0) {
            gedeflate.push_back(std::make_unique<ruw::Gedeflate>(
                ruw::Gedeflate{ruw::nullenDeflate(e.nullen), e.nullen, ruw::nullenCrc(e.nullen)}));
            src = zip_source_function(za, ruw::leesGedeflate, gedeflate.back().get());
        } else {
            src = zip_source_buffer(za, e.inhoud.constData(), zip_uint64_t(e.inhoud.size()), 0);
        }
        const zip_int64_t idx = zip_file_add(za, e.naam.constData(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(idx, 0) << e.naam.constData();
        if (e.nullen == 0)
            zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_STORE, 0);
        zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.mode) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

} // namespace tv::test
