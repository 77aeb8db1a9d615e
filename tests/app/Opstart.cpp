// The test program starts as the program does: its screen font, Qt's Dutch texts and the
// locale fallback, and the access-key rules, before the first window.
#include "shell/Opstart.h"

#include <gtest/gtest.h>

namespace {

class ProgrammaOpstart : public ::testing::Environment {
public:
    void SetUp() override
    {
        tv::shell::ZetProgrammaOpstart();
    }
};

[[maybe_unused]] ::testing::Environment* const opstart = ::testing::AddGlobalTestEnvironment(new ProgrammaOpstart);

} // namespace
