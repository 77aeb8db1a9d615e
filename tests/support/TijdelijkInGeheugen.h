// The test programs' temporary files in memory. The tests make and remove tens of thousands
// of small folders, databases and archives; on a journalled disk each new file costs the
// file system more than most tests cost themselves. Where the machine has a memory file
// system with room (/dev/shm), each test program takes a folder of its own there and points
// TMPDIR at it, so every QTemporaryDir and QTemporaryFile of the tests and of the program
// under test lands in it. The folder goes when the program ends, with whatever a killed child
// process left in it. A TMPDIR the caller set is left as it is.
#pragma once

#include <QtCore/QTemporaryDir>

#include <memory>

namespace tv::test {

// Call before the first temporary file is made; keep the result until the end of main. Gives
// nothing where the folder stays on the disk.
std::unique_ptr<QTemporaryDir> TijdelijkInGeheugen();

} // namespace tv::test
