// Clamping stored list indices into the current list.
#include "content/SavedIndex.h"

#include "engine/core/Log.h"

#include <string>

int ReadClampedIndex(const engine::SaveStore& store, std::string_view key, int def, int count) {
    const int stored = store.GetInt(key, def);
    if (count <= 0) {
        engine::Log::error("save: '" + std::string(key) + "' = " + std::to_string(stored) +
                           " indexes an empty list; using 0");
        return 0;
    }
    if (stored >= 0 && stored < count) return stored;
    const int clamped = stored < 0 ? 0 : count - 1;
    engine::Log::error("save: '" + std::string(key) + "' = " + std::to_string(stored) + " is outside 0.." +
                       std::to_string(count - 1) + "; using " + std::to_string(clamped));
    return clamped;
}
