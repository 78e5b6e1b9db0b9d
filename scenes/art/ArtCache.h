// Procedural art made once per process. The makers are pure functions of their arguments, so a scene reload
// takes what the first load made instead of sweeping, welding and painting it all again (the objects made
// from it still belong to their scene), and a launch can make it on another thread before the scene needs it.
#pragma once

#include <map>
#include <mutex>
#include <tuple>
#include <type_traits>

#include "scenes/art/ArtPart.h"

namespace art {

// What Make(args...) gives, made on the first call with these arguments. Safe from any thread; the lock is
// not held while making, so a scene build never waits for another maker than the one it asked for (two
// threads asking at once may both make it; the first kept wins, and they are the same).
template <auto Make, typename... Args> const auto& Cached(Args... args) {
    using Result = std::decay_t<decltype(Make(args...))>;
    static std::mutex lock;
    static std::map<std::tuple<Args...>, Result> made;
    const std::tuple<Args...> key(args...);
    {
        const std::lock_guard<std::mutex> held(lock);
        if (auto it = made.find(key); it != made.end()) return it->second;
    }
    Result result = Make(args...);
    // Scenes draw a cached part's meshes from here instead of each taking a copy.
    if constexpr (std::is_same_v<Result, ArtPart>) ShareMeshes(result);
    const std::lock_guard<std::mutex> held(lock);
    return made.emplace(key, std::move(result)).first->second;
}

} // namespace art
