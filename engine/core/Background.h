// Work handed to other threads where the platform has them. A browser build without shared memory has
// none: there the work runs when its result is first asked for, on the asking thread.
#pragma once

#include <algorithm>
#include <future>
#include <thread>
#include <utility>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

template <typename Work> auto RunInBackground(Work&& work) {
    return std::async(kHasThreads ? std::launch::async : std::launch::deferred, std::forward<Work>(work));
}

// How many threads may share a job, the asking one included: at least 1, at most `most`.
inline unsigned WorkerThreads(unsigned most) {
    if constexpr (!kHasThreads) return 1;
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(most, 1u));
}

} // namespace engine
