// Recipes of the studio decorations, in room coordinates, each a few simple shapes in the clinic's palette.
#include "scenes/art/StudioDecorArt.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/mesh/MeshBuilders.h"
#include "scenes/art/ShapeKit.h"

namespace art {

namespace {

// Builds the five studio decorations as trees of coloured parts. MakeStudioDecoration turns an
// index into one recipe; the recipe makes a pivot at the decoration's spot in the room, then hangs
// its meshes below it in local coordinates. Parts that rest on or touch each other are matched by
// literal numbers, so changing one height means moving its neighbours too. Each call builds a
// fresh tree.
constexpr float kBackWallZ = -3.0f;

ArtPart trophy() {
    ArtPart root = MakePivot("StudioDecor_1", {1.05f, 0, -2.3f});
    // The scale covers the whole tree, so the 0.9 pedestal stands 1.17 tall in the room.
    root.scale = glm::vec3(1.3f);
    root.add(MakePart("pedestal", ShapeKit::roundedBox({0.5f, 0.9f, 0.5f}, 0.05f), "Studio_Pedestal",
                      Hex(0xf4f0ff), {0, 0.45f, 0}));
    // The cup's origin is the pedestal's top, and its parts stack from there: base 0 to 0.08, stem
    // 0.08 to 0.26.
    ArtPart& cup = root.add(MakePivot("cup", {0, 0.9f, 0}));
    cup.add(
        MakePart("base", ShapeKit::taperedCylinder(0.14f, 0.1f, 0.08f, 24), "Studio_Gold", Hex(0xf5c542)));
    cup.add(MakePart("stem", ShapeKit::taperedCylinder(0.035f, 0.05f, 0.18f, 16), "Studio_Gold",
                     Hex(0xf5c542), {0, 0.08f, 0}));
    // A big golden tooth on top: a rounded crown over two short roots.
    engine::Mesh tooth = ShapeKit::roundedBox({0.26f, 0.2f, 0.18f}, 0.08f);
    // Roots span -0.22 to -0.08 and the crown's underside is at -0.1, so they overlap by 0.02 and
    // leave no gap.
    ShapeKit::append(tooth, ShapeKit::taperedCylinder(0.045f, 0.02f, 0.14f, 12),
                     ShapeKit::place({-0.06f, -0.22f, 0}, {0, 0, 0}));
    ShapeKit::append(tooth, ShapeKit::taperedCylinder(0.045f, 0.02f, 0.14f, 12),
                     ShapeKit::place({0.06f, -0.22f, 0}, {0, 0, 0}));
    cup.add(MakePart("tooth", std::move(tooth), "Studio_Gold", Hex(0xf5c542), {0, 0.44f, 0}));
    return root;
}

ArtPart certificate() {
    // The frame is 0.03 deep around this pivot, so its back lies at z = -2.995, just clear of the
    // wall.
    ArtPart root = MakePivot("StudioDecor_2", {1.75f, 1.75f, kBackWallZ + 0.02f});
    root.add(
        MakePart("frame", ShapeKit::roundedBox({0.62f, 0.46f, 0.03f}, 0.01f), "Studio_Frame", Hex(0xc98b4f)));
    // Layers step forward so none hides the next: frame front at 0.015, paper at 0.02, seal and
    // lines centred on 0.03.
    root.add(MakePart("paper", engine::MeshBuilders::planeGrid(0.54f, 0.38f, 1, 1), "Studio_Paper",
                      Hex(0xfffaf0), {0, 0, 0.02f}, {90.0f, 0, 0}));
    root.add(MakePart("seal", ShapeKit::ellipsoid({0.05f, 0.05f, 0.012f}, 16, 8), "Studio_Seal",
                      Hex(0xe0534f), {0.17f, -0.1f, 0.03f}));
    for (int line = 0; line < 3; ++line)
        root.add(MakePart("line" + std::to_string(line), ShapeKit::roundedBox({0.34f, 0.02f, 0.005f}, 0.005f),
                          "Studio_Ink", Hex(0x8a93a8),
                          {-0.04f, 0.1f - 0.07f * static_cast<float>(line), 0.03f}));
    return root;
}

ArtPart balloons() {
    ArtPart root = MakePivot("StudioDecor_3", {-1.25f, 0, -1.4f});
    root.add(MakePart("weight", ShapeKit::roundedBox({0.14f, 0.1f, 0.14f}, 0.03f), "Studio_Weight",
                      Hex(0x6c7a96), {0, 0.05f, 0}));
    const unsigned colours[] = {0xff7a8a, 0x7cc8ff, 0xffd166, 0x9be28f};
    const glm::vec3 tops[] = {
        {-0.18f, 1.85f, 0.02f}, {0.16f, 1.95f, -0.05f}, {0.0f, 2.15f, 0.05f}, {0.22f, 1.7f, 0.1f}};
    // Colours and tops share this index, so both arrays need an entry for each pass.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        root.add(MakePart("balloon" + n, ShapeKit::ellipsoid({0.17f, 0.21f, 0.17f}, 20, 12),
                          "Studio_Balloon" + n, Hex(colours[i]), tops[i]));
        // The string runs from the weight's top to the balloon's lowest point, its centre less the
        // vertical radius: 1.85 - 0.21 = 1.64 for balloon 0.
        root.add(
            MakePart("string" + n,
                     ShapeKit::tube({{0, 0.1f, 0}, tops[i] - glm::vec3(0, 0.21f, 0)}, {0.006f, 0.006f}, 6),
                     "Studio_String", Hex(0xf4f4f4)));
    }
    return root;
}

ArtPart fishTank() {
    ArtPart root = MakePivot("StudioDecor_4", {-1.5f, 0, -2.6f});
    root.add(MakePart("stand", ShapeKit::roundedBox({0.9f, 0.7f, 0.45f}, 0.04f), "Studio_Stand",
                      Hex(0x8fd3e8), {0, 0.35f, 0}));
    // Water spans 0.71 to 1.21, just above the stand's top at 0.7; the slightly narrower sand lies
    // inside its bottom.
    root.add(MakePart("water", ShapeKit::roundedBox({0.84f, 0.5f, 0.38f}, 0.03f), "Studio_Water",
                      Hex(0x59c3e6, 0.85f), {0, 0.96f, 0}));
    root.add(MakePart("sand", ShapeKit::roundedBox({0.82f, 0.06f, 0.36f}, 0.02f), "Studio_Sand",
                      Hex(0xf2dca0), {0, 0.74f, 0}));
    const unsigned fish[] = {0xff9f43, 0xffe066, 0xff6b9d};
    for (int i = 0; i < 3; ++i) {
        const float x = -0.22f + 0.22f * static_cast<float>(i);
        const float y = 0.9f + 0.08f * static_cast<float>(i % 2);
        // The water's front face is at z = 0.19, so fish centred on 0.2 stand partly out of it and
        // stay visible.
        root.add(MakePart("fish" + std::to_string(i), ShapeKit::ellipsoid({0.07f, 0.04f, 0.02f}, 12, 8),
                          "Studio_Fish" + std::to_string(i), Hex(fish[i]), {x, y, 0.2f}));
    }
    return root;
}

ArtPart rug() {
    ArtPart root = MakePivot("StudioDecor_5", {0, 0.005f, 0.9f});
    root.add(MakePart("rug", ShapeKit::ellipsoid({1.1f, 0.01f, 0.6f}, 32, 6), "Studio_Rug", Hex(0xb9a5f0)));
    for (int i = 0; i < 5; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
        // Star tops reach 0.016 against the rug's 0.01, so they show above it.
        root.add(MakePart("star" + std::to_string(i), ShapeKit::ellipsoid({0.09f, 0.012f, 0.09f}, 10, 4),
                          "Studio_RugStar", Hex(0xffe27a),
                          {0.65f * std::sin(a), 0.004f, 0.33f * std::cos(a)}));
    }
    return root;
}

} // namespace

ArtPart MakeStudioDecoration(int index) {
    // A C++ remainder keeps the dividend's sign, hence the added count: -1 becomes 4, the rug, and
    // 5 becomes 0, the trophy.
    switch (((index % kStudioDecorationCount) + kStudioDecorationCount) % kStudioDecorationCount) {
    case 0: return trophy();
    case 1: return certificate();
    case 2: return balloons();
    case 3: return fishTank();
    default: return rug();
    }
}

} // namespace art
