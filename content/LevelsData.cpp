// Names of the task kinds, spelled as the tools look them up.
#include "content/LevelsData.h"

#include <array>

namespace {
// Maps task kinds to their names and back through one table indexed by the enum value, so entries
// must stay in enumeration order.
constexpr std::array<std::string_view, kGPTypeCount> kGPTypeNames = {"Bling", "Braces", "Change", "Color",
                                                                     "Dirt",  "Fill",   "Shape"};
}

std::string_view GPTypeName(GPType type) {
    const int index = static_cast<int>(type);
    // A cast integer can lie outside the enumeration; checking both ends keeps the table read in
    // range.
    if (index < 0 || index >= kGPTypeCount) return {};
    return kGPTypeNames[static_cast<std::size_t>(index)];
}

std::optional<GPType> GPTypeFromName(std::string_view name) {
    for (int i = 0; i < kGPTypeCount; ++i)
        if (kGPTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<GPType>(i);
    return std::nullopt;
}
