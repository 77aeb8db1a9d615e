// Large runs of zero bytes, compressed by hand in milliseconds where a compressor takes
// seconds: for test files that unpack or decode to far more than they hold.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtEndian>

#include <cstdint>

namespace tv::test {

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

// The CRC-32 of `data`, bit by bit: for the few kilobytes of a hand-built file.
inline std::uint32_t crc32(const QByteArray& data, std::uint32_t crc = 0)
{
    crc = ~crc;
    for (const char c : data) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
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

// `n` zero bytes as a zlib stream.
inline QByteArray nullenZlib(std::uint64_t n)
{
    QByteArray z("\x78\x01", 2);
    z += nullenDeflate(n);
    const std::uint32_t adler = std::uint32_t(n % 65521) << 16 | 1; // Adler-32 of zeros
    z.append(char(adler >> 24)).append(char(adler >> 16)).append(char(adler >> 8)).append(char(adler));
    return z;
}

// A black PNG of 8-bit RGB: every row is its filter byte 0 and black pixels, all zeros.
inline QByteArray zwartePng(int breedte, int hoogte)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    auto stuk = [&](const char* soort, const QByteArray& data) {
        const QByteArray getypt = QByteArray(soort, 4) + data;
        char maat[4], crc[4];
        qToBigEndian(std::uint32_t(data.size()), maat);
        qToBigEndian(crc32(getypt), crc);
        png.append(maat, 4).append(getypt).append(crc, 4);
    };
    QByteArray kop(13, '\0');
    qToBigEndian(std::uint32_t(breedte), kop.data());
    qToBigEndian(std::uint32_t(hoogte), kop.data() + 4);
    kop[8] = 8; // bits per sample
    kop[9] = 2; // RGB
    stuk("IHDR", kop);
    stuk("IDAT", nullenZlib(std::uint64_t(hoogte) * (1 + 3 * std::uint64_t(breedte))));
    stuk("IEND", {});
    return png;
}

} // namespace tv::test
