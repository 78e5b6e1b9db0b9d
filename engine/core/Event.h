// Static multicast game events with no result and zero or one argument.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Listeners are identified by (owner, method). Adding twice adds twice; removing takes away the last match.
// Raising walks a snapshot: a listener added during a raise is called from the next raise on, and a listener
// removed during a raise is not called any more, even later in the same raise.
template <class... Args> class Event {
    static_assert(sizeof...(Args) <= 1, "game events carry zero or one argument");

  public:
    using Callback = std::function<void(Args...)>;

    // A listener under an explicit identity (an owner pointer and a distinguishing key).
    void add(const void* owner, const void* key, Callback callback) {
        entries_.push_back(std::make_shared<Entry>(Entry{owner, key, std::move(callback), true}));
    }
    template <class T> void add(T* owner, void (T::*method)(Args...)) {
        add(owner, methodKey(method), [owner, method](Args... args) { (owner->*method)(args...); });
    }

    void remove(const void* owner, const void* key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->owner == owner && (*it)->key == key) {
                (*it)->live = false;
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    template <class T> void remove(T* owner, void (T::*method)(Args...)) { remove(owner, methodKey(method)); }
    // Every listener of this owner.
    void removeOwner(const void* owner) {
        std::erase_if(entries_, [owner](const auto& e) {
            if (e->owner != owner) return false;
            e->live = false;
            return true;
        });
    }

    void raise(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!entry->live) continue;
            try {
                entry->callback(args...);
            } catch (const std::exception& e) {
                Log::error(std::string("event listener failed: ") + e.what());
            }
        }
    }
    void operator()(Args... args) const { raise(args...); }

    int listenerCount() const { return static_cast<int>(entries_.size()); }
    void clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }

  private:
    struct Entry {
        const void* owner;
        const void* key;
        Callback callback;
        bool live;
    };

    // A stable identity for a member function pointer: one static per instantiation and method value.
    template <class M> static const void* methodKey(M method) {
        static std::vector<std::pair<M, std::unique_ptr<char>>> keys;
        for (auto& [m, k] : keys)
            if (m == method) return k.get();
        keys.emplace_back(method, std::make_unique<char>());
        return keys.back().second.get();
    }

    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace engine
