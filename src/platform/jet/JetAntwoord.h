// What the Jet reader program (tv_jetlezer) and the program that starts it agree on: how it is
// started, and the answer it writes on a descriptor of its own. No Qt here: the reader program
// is built from plain C++ and libmdb alone.
//
// Started as
//   tv_jetlezer <address space bytes> <CPU milliseconds> <file bytes> <rows> <cells>
// with the Jet file as its standard input (a regular file, read from its start) and a pipe as
// descriptor JetAntwoordKanaal (3). Its standard output and error lead nowhere: libmdb writes
// what it finds odd in a file there (warnings, dumps of pages), and none of that may be taken
// for the answer. It sets the address-space and CPU-time limits on itself first (and no core
// file, no file to write), then reads the file, so that no byte of it is looked at before the
// limits hold.
//
// The answer, in the machine's own byte order (both ends run on one machine):
//   "TVJL" u32 JetAntwoordVersie
//   then records, each one byte of kind:
//     'T' text name, u32 n, n × (text name, u32 JetSoort, i32 length)   a table begins
//     'R' n × (i32 length, that many bytes)                               a row of that table
//                                                                          (length 0: no value)
//     'E' u32 JetUitkomst                                                 the end
// A text is a u32 length and its UTF-8 bytes. Anything after the end, an answer cut short, or
// an exit status other than 0 is a damaged file.
#pragma once

#include <cstdint>

namespace tv::db {

// The kind of a column. A date comes as the text "yyyy-MM-dd HH:mm:ss"; a Byte, Integer and
// Long as a whole number; Single and Double as a double; Currency as a Currency; Boolean as a
// bool; Text and Memo as text. Binary, OLE, replication-id and other columns are Overig: their
// values come as text as far as libmdb renders them (a replication id as "{…}"), else Null.
enum class JetSoort : std::uint32_t { Tekst, Memo, Byte, Integer, Long, Single, Double, Datum, Valuta, Boolean, Overig };

inline constexpr char JetAntwoordMerk[4] = {'T', 'V', 'J', 'L'};
// The descriptor the answer goes to.
inline constexpr int JetAntwoordKanaal = 3;
inline constexpr std::uint32_t JetAntwoordVersie = 1;

// How the reading ended, in the record 'E'.
enum class JetUitkomst : std::uint32_t {
    Gelezen = 0,     // every user table and row was written
    Beschadigd = 1,  // libmdb could not read the catalogue, a table or its columns
    TeGroot = 2,     // more rows or cells than allowed (the file's size is checked before)
    GeenBestand = 3, // the standard input is no regular file, or larger than allowed
};

inline constexpr int JetBindGrootte = 65536; // a memo field is cut at this many bytes
inline constexpr int JetMaxKolommen = 255;
inline constexpr std::uint32_t JetMaxNaam = 1024; // bytes of a table or column name

} // namespace tv::db
