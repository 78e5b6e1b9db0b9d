// The patients of the catalogue: names, close-up face and lip materials, and face decoration.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One patient. Materials are named; the scene's material table resolves them.
struct Characters {
    // Which face decoration of GameManager the close-up patient wears.
    enum FaceType : int {
        Plain = 0,
        Moustache = 1,
        BigBeard = 2,
        BlueMoustache = 3,
        GreyBeard = 4,
        ChinSpot = 5,
        BrownMoustache = 6
    };

    std::string name; // not read by the game
    std::string lipsMaterial;
    std::string faceMaterial;
    FaceType type = Plain;
};

using FaceType = Characters::FaceType;

inline constexpr int kFaceTypeCount = 7;

struct CharacterData {
    std::vector<Characters> _characters; // same order as CharacterManager.characters
};

// The face type's exact name ("Plain" ... "BrownMoustache"); empty for a value outside the enumeration.
std::string_view FaceTypeName(FaceType type);
std::optional<FaceType> FaceTypeFromName(std::string_view name);
