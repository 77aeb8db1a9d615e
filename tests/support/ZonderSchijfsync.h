// The test programs' databases are written as the program writes them, but never forced to
// the disk: a test that kills a process loses nothing the kernel holds, and two thousand
// tests' commits would otherwise wait for the disk twice each. The program itself always
// syncs (this file layer exists only in the test programs).
#pragma once

namespace tv::test {

// Makes the default SQLite file layer one that passes everything to the real one except the
// sync, which it answers at once. Call before the first database opens.
void ZonderSchijfsync();

} // namespace tv::test
