#pragma once

#include <sys/resource.h>

#include <csignal>

namespace Quarn {

/// Makes writes of the whole process fail after a few bytes, as they do on a full disk, while it lives.
class NearlyFullDisk {
public:
    NearlyFullDisk() : m_FormerHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_Former);
        const rlimit tight{.rlim_cur = 4, .rlim_max = m_Former.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    NearlyFullDisk(const NearlyFullDisk&) = delete;
    NearlyFullDisk& operator=(const NearlyFullDisk&) = delete;
    ~NearlyFullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_Former);
        std::signal(SIGXFSZ, m_FormerHandler);
    }

private:
    sighandler_t m_FormerHandler;
    rlimit m_Former{};
};

} // namespace Quarn
