// Clamping stored values into their valid range.
#include "content/SavedIndex.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Reads saved numbers and forces them into a range the caller gives, logging each correction
// without writing to the store. The index reader handles an empty list itself and passes the rest
// to the integer reader.
void logClamped(std::string_view key, const std::string& stored, const std::string& range,
                const std::string& used) {
    engine::Log::error("save: '" + std::string(key) + "' = " + stored + " is outside " + range + "; using " +
                       used);
}

std::string floatText(float value) {
    char text[32];
    // Nine significant digits tell any two floats apart: 1.0000001f prints as 1.00000012, where
    // six decimals would show 1.000000.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

} // namespace

int ReadClampedIndex(const engine::SaveStore& store, std::string_view key, int def, int count) {
    // Must come first: a count of 0 would make the range 0..-1, which has no valid value.
    if (count <= 0) {
        engine::Log::error("save: '" + std::string(key) + "' = " + std::to_string(store.GetInt(key, def)) +
                           " indexes an empty list; using 0");
        return 0;
    }
    return ReadClampedInt(store, key, def, 0, count - 1);
}

int ReadClampedInt(const engine::SaveStore& store, std::string_view key, int def, int lo, int hi) {
    // The default is clamped too, so one outside the range is also corrected and logged.
    const int stored = store.GetInt(key, def);
    if (stored >= lo && stored <= hi) return stored;
    const int clamped = stored < lo ? lo : hi;
    logClamped(key, std::to_string(stored), std::to_string(lo) + ".." + std::to_string(hi),
               std::to_string(clamped));
    return clamped;
}

float ReadClampedFloat(const engine::SaveStore& store, std::string_view key, float def, float lo, float hi) {
    const float stored = store.GetFloat(key, def);
    if (stored >= lo && stored <= hi) return stored;
    // NaN fails both comparisons above and arrives here; without the isnan test it would become
    // hi.
    const float clamped = std::isnan(stored) || stored < lo ? lo : hi;
    logClamped(key, floatText(stored), floatText(lo) + ".." + floatText(hi), floatText(clamped));
    return clamped;
}
