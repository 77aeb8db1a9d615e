// A disk that is full after a number of bytes: while it lives, no file of the test process
// can grow beyond that size (writes past it fail as on a full disk).
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace tv::test {

class Bestandslimiet {
public:
    explicit Bestandslimiet(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &oud_);
        vorig_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nieuw = oud_;
        nieuw.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &nieuw);
    }
    ~Bestandslimiet()
    {
        setrlimit(RLIMIT_FSIZE, &oud_);
        std::signal(SIGXFSZ, vorig_);
    }
    Bestandslimiet(const Bestandslimiet&) = delete;
    Bestandslimiet& operator=(const Bestandslimiet&) = delete;

private:
    rlimit oud_{};
    void (*vorig_)(int) = nullptr;
};

} // namespace tv::test
