#pragma once
// A disk that fills up, for the length of a scope: writes to regular files past
// the given size fail (EFBIG) as they would on a full disk (ENOSPC), through the
// process's file size limit. SIGXFSZ, which the kernel raises with the failure,
// is ignored meanwhile; a child process started in the scope inherits both.
#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace talix::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_saved), 0);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes < m_saved.rlim_max ? bytes : m_saved.rlim_max;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

} // namespace talix::test
