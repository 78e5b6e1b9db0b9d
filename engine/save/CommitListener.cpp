/*
 * Holds one process-wide callback, created empty on first use; a notification without a listener
 * does nothing.
 */
#include "engine/save/CommitListener.h"

#include <utility>

namespace engine {

namespace {
std::function<void()>& listener() {
    static std::function<void()> current;
    return current;
}
} // namespace

void SetCommitListener(std::function<void()> call) { listener() = std::move(call); }

void NotifyCommitted() {
    if (listener()) listener()();
}

} // namespace engine
