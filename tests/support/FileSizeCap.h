// Caps the size of every file the test process writes, as a full disk would, and lifts the cap again.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

// SIGXFSZ is ignored while it lives, so a write past the cap fails instead of ending the process.
class FileSizeCap {
  public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{bytes, before_.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &cap), 0);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

    // The larger of an SQLite file and its log now: a cap there lets neither grow (the log's 32 KiB index is
    // already made).
    static rlim_t largestOf(const std::string& path) {
        std::uintmax_t largest = 0;
        for (const std::string& name : {path, path + "-wal"})
            if (std::filesystem::exists(name)) largest = std::max(largest, std::filesystem::file_size(name));
        return static_cast<rlim_t>(largest);
    }

  private:
    rlimit before_{};
    void (*previousHandler_)(int) = SIG_DFL;
};
