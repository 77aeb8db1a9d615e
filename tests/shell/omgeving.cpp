// The password hashes of the tests are made with the lowest cost libsodium allows.
#include "shell/modToegang.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

class SnelleHashes : public ::testing::Environment {
public:
    void SetUp() override { tv::shell::ZetToegangHashLimieten(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN); }
};

[[maybe_unused]] ::testing::Environment* const omgeving = ::testing::AddGlobalTestEnvironment(new SnelleHashes);

} // namespace
