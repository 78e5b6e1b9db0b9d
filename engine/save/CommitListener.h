// Told after every transaction the save store or the analytics file commits. Where files live in memory
// (the browser build) the platform copies them to lasting storage then; elsewhere nobody listens.
#pragma once

#include <functional>

namespace engine {

// Replaces the listener (an empty one: none).
void SetCommitListener(std::function<void()> listener);
// Called by the stores after each commit that reached their file.
void NotifyCommitted();

} // namespace engine
