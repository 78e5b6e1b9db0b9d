// The patient's close-up mouth as plain data: where the twelve numbered teeth sit in two jaws, and the
// soft parts around them (gums, tongue, the dark inner mouth, the lips), plus the tooth textures.
//
// Mouth frame: origin between the jaws at the front of the arches, +y up, +z toward the close-up camera
// (which looks along -z), so the camera sees +x on its left. Teeth 0..5 (upper) and 6..11 (lower) run
// from the camera's left to its right, i.e. from +x to -x.
#pragma once

#include <array>
#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/render/TextureLibrary.h"
#include "scenes/art/PartPose.h"
#include "scenes/art/ToothMesh.h"

namespace art {

struct ToothPlacement {
    int position = 0;
    ToothKind kind = ToothKind::Incisor;
    bool upper = true;
    // Local pose under the mouth root: the tooth frame's +z looks out of the arch, its +y toward the crown
    // (down for the upper jaw); lower teeth are a touch smaller.
    PartPose pose;
};

struct MouthPart {
    std::string name;
    engine::Mesh mesh;
    PartPose pose; // under the mouth root
    glm::vec4 colour{1.0f};
    std::string texture; // empty for none
};

struct MouthLayout {
    std::array<ToothPlacement, kTeethCount> teeth;
    MouthPart upperGum;
    MouthPart lowerGum;
    MouthPart tongue;
    MouthPart backdrop;
    MouthPart lips;
};

MouthLayout MakeMouthLayout();
// Just the tooth poses (cheap; the braces and pliers art use them).
std::array<ToothPlacement, kTeethCount> MakeToothPlacements();

// Colours the tooth materials are meant to use with the textures below.
constexpr glm::vec4 kEnamelColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDirtColour{1.0f, 1.0f, 1.0f, 1.0f};

// Puts "Tex_Enamel" (a soft ivory-to-white gradient along v, root to crown) and "Tex_Dirt" (brown-green
// plaque speckles, tiling) into the global texture library.
// Painted once: a library that has them already is left alone.
void RegisterMouthTextures(engine::TextureLibrary& library = engine::TextureLibrary::global());
engine::TextureImage MakeEnamelTexture();
engine::TextureImage MakeDirtTexture();

} // namespace art
