/*
 * Runs work in a forked child that kills itself with SIGKILL at a counted point. The child's
 * memory is a copy, so the parent learns from its wait status and what it left on disk.
 */
#include "support/Doodpunt.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

void Doodpunt::operator()()
{
    if (++geteld_ == bij_)
        ::raise(SIGKILL);
}

void Doodpunt::wapen(db::Database& d)
{
    // The hook keeps this object's address, so the object must outlive the hook.
    d.setWriteHook([this](const QString&) { (*this)(); });
}

int InKind(int bij, const std::function<void(Doodpunt&)>& run, int naMicroseconden)
{
    const pid_t kind = ::fork();
    EXPECT_GE(kind, 0);
    if (kind < 0)
        return -1;
    if (kind == 0) {
        Doodpunt punt(bij);
        run(punt);
        ::_exit(0);
    }
    // A child that ended earlier stays a zombie until waitpid, so a late kill hits no other
    // process.
    if (bij == 0) {
        ::usleep(useconds_t(naMicroseconden));
        ::kill(kind, SIGKILL);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return status;
}

bool Gedood(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void DoodBijElkPunt(int punten, const std::function<void(Doodpunt&)>& run, const std::function<void(int)>& daarna)
{
    for (int punt = 1; punt <= punten; ++punt) {
        SCOPED_TRACE("point " + std::to_string(punt));
        const int status = InKind(punt, run);
        EXPECT_TRUE(Gedood(status)) << "the run ended before its point";
        daarna(punt);
    }
}

} // namespace tv::test
