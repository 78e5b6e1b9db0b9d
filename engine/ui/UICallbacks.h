// A list of callbacks a widget calls (a click, an edit): each runs in the order added, and one that fails is
// logged without stopping the others.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args> class UICallbacks {
  public:
    using Callback = std::function<void(Args...)>;

    void AddListener(Callback callback) {
        if (callback) callbacks_.push_back(std::move(callback));
    }
    void RemoveAllListeners() { callbacks_.clear(); }
    int listenerCount() const { return static_cast<int>(callbacks_.size()); }

    // Runs a copy of the list, so a callback that adds or clears listeners changes the next call only.
    void Invoke(Args... args) const {
        auto callbacks = callbacks_;
        for (auto& callback : callbacks) {
            try {
                callback(args...);
            } catch (const std::exception& e) {
                Log::error(std::string("ui callback failed: ") + e.what());
            } catch (...) {
                Log::error("ui callback failed");
            }
        }
    }

  private:
    std::vector<Callback> callbacks_;
};

} // namespace engine
