// Names of the face decorations as the catalogue file writes them.
#include "content/CharacterData.h"

#include <array>

namespace {
// Converts face types to their names and back through one shared table, whose positions are the
// enum values, so its order must follow the enumeration in the header.
constexpr std::array<std::string_view, kFaceTypeCount> kFaceTypeNames = {
    "Plain", "Moustache", "BigBeard", "BlueMoustache", "GreyBeard", "ChinSpot", "BrownMoustache"};
}

std::string_view FaceTypeName(FaceType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kFaceTypeCount) return {};
    return kFaceTypeNames[static_cast<std::size_t>(index)];
}

std::optional<FaceType> FaceTypeFromName(std::string_view name) {
    // The match is exact and case-sensitive, so "plain" finds nothing.
    for (int i = 0; i < kFaceTypeCount; ++i)
        if (kFaceTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<FaceType>(i);
    return std::nullopt;
}
