// A zip archive built directly with libzip, so it may hold what our own writer never writes
// (names with "..", absolute names, links, odd modes): for the tests of what an unpack refuses.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace tv::test {

struct RawEntry {
    QByteArray naam;
    QByteArray inhoud;
    mode_t mode = S_IFREG | 0644;
};

// Every entry stored uncompressed, with its Unix mode.
inline void bouwArchief(const QString& pad, const std::vector<RawEntry>& entries)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(pad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const RawEntry& e : entries) {
        zip_source_t* src = zip_source_buffer(za, e.inhoud.constData(), zip_uint64_t(e.inhoud.size()), 0);
        const zip_int64_t idx = zip_file_add(za, e.naam.constData(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(idx, 0) << e.naam.constData();
        zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_STORE, 0);
        zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.mode) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

} // namespace tv::test
