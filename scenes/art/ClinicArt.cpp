// The clinic room the patients walk into: floor, walls, window, cabinets, the lamp over the chair, a plant
// and a poster, with their textures.
#include "scenes/art/ClinicArt.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/mesh/MeshBuilders.h"
#include "engine/render/TextureLibrary.h"
#include "scenes/art/ShapeKit.h"

namespace art {

namespace {

// Builds the clinic room as a tree of parts and paints the pictures its surfaces show. Parts refer
// to pictures only by name, so the names set on materials here have to match those
// RegisterClinicTextures puts in the library. MakeClinicRoom gathers the pieces from the helpers,
// which place them against the shared room dimensions. The floor is at y = 0, x is centred, and
// the depth runs from the back wall at z = -3 to z = 4, where no wall is added.
constexpr float kRoomWidth = 8.0f, kRoomDepth = 7.0f, kRoomHeight = 3.2f;
constexpr float kBackWallZ = -3.0f;

template <class Paint> engine::TextureImage paint(int w, int h, Paint&& colourAt) {
    engine::TextureImage img;
    img.width = w;
    img.height = h;
    // The width is widened to size_t first, so the whole product is computed in that type rather
    // than in int.
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Colours are sampled at pixel centres: in a picture 128 wide the first pixel asks for
            // u = 0.5 / 128, about 0.004. Row 0 has the smallest v, so v grows down the picture.
            glm::vec3 c = colourAt(glm::vec2((x + 0.5f) / w, (y + 0.5f) / h));
            std::uint8_t* px = img.pixel(x, y);
            // The clamp keeps the value inside a byte, as converting a float outside that range is
            // undefined. Adding 0.5 rounds to nearest, so 0.5 becomes 128.
            for (int k = 0; k < 3; ++k)
                px[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            px[3] = 255;
        }
    return img;
}

glm::vec3 rgb(unsigned hex) { return glm::vec3(Hex(hex)); }

// 0 outside, 1 well inside a circle, soft over `edge`.
float disc(glm::vec2 p, glm::vec2 c, float r, float edge = 0.01f) {
    // The soft band lies inside the radius: with r 0.1 and edge 0.03, a point 0.085 from the
    // centre gives 0.5 and one at 0.07 or nearer gives 1.
    return std::clamp((r - glm::length(p - c)) / edge, 0.0f, 1.0f);
}

// The grid lies flat until euler stands it up, so size is given in the grid's own axes. For a side
// wall, turned about z, size.x becomes the height.
ArtPart wallPanel(std::string name, glm::vec2 size, glm::vec3 position, glm::vec3 euler) {
    ArtPart wall = MakePart(std::move(name), engine::MeshBuilders::planeGrid(size.x, size.y, 8, 4),
                            "Clinic_Wall", glm::vec4(1.0f), position, euler);
    wall.material.texture = "Tex_Wall";
    return wall;
}

ArtPart window() {
    // Held 0.02 in front of the wall, because two surfaces in the same plane would flicker through
    // each other.
    glm::vec3 at{-1.9f, 1.75f, kBackWallZ + 0.02f};
    ArtPart win = MakePivot("window", at);
    // The quarter turn about x stands the flat grid up so that it faces +z, into the room.
    ArtPart& sky = win.add(MakePart("sky", engine::MeshBuilders::planeGrid(1.4f, 1.0f, 2, 2), "Clinic_Sky",
                                    glm::vec4(1.0f), {0, 0, 0}, {90.0f, 0, 0}));
    // The texture is set before the next add on the window, which may move the children and leave
    // this reference dangling.
    sky.material.texture = "Tex_Sky";
    glm::vec4 white = Hex(0xfdfdfb);
    engine::Mesh frame;
    // The five bars are merged into one mesh, so the whole frame is a single part. The outer bars
    // overlap the sky slightly: the top one's lower edge is at 0.54 - 0.045 = 0.495, just under
    // the sky's edge at 0.5.
    ShapeKit::append(frame, ShapeKit::roundedBox({1.56f, 0.09f, 0.08f}, 0.03f),
                     ShapeKit::place({0, 0.54f, 0.02f}));
    ShapeKit::append(frame, ShapeKit::roundedBox({1.56f, 0.09f, 0.08f}, 0.03f),
                     ShapeKit::place({0, -0.54f, 0.02f}));
    ShapeKit::append(frame, ShapeKit::roundedBox({0.09f, 1.16f, 0.08f}, 0.03f),
                     ShapeKit::place({0.74f, 0, 0.02f}));
    ShapeKit::append(frame, ShapeKit::roundedBox({0.09f, 1.16f, 0.08f}, 0.03f),
                     ShapeKit::place({-0.74f, 0, 0.02f}));
    ShapeKit::append(frame, ShapeKit::roundedBox({0.05f, 1.0f, 0.05f}, 0.02f),
                     ShapeKit::place({0, 0, 0.02f}));
    win.add(MakePart("frame", std::move(frame), "Clinic_WindowFrame", white));
    win.add(MakePart("sill", ShapeKit::roundedBox({1.7f, 0.06f, 0.2f}, 0.025f), "Clinic_WindowFrame", white,
                     {0, -0.6f, 0.08f}));
    return win;
}

ArtPart cabinet(std::string name, glm::vec3 at, glm::vec3 size, int drawers, unsigned front) {
    ArtPart cab =
        MakePart(std::move(name), ShapeKit::roundedBox(size, 0.05f), "Clinic_Cabinet", Hex(0xfafaf7), at);
    // A margin of 0.05 is left at top and bottom and the rest is shared out equally. A cabinet 0.9
    // high with three drawers gives 0.267 each.
    float h = (size.y - 0.1f) / static_cast<float>(drawers);
    for (int d = 0; d < drawers; ++d) {
        // Measured from the cabinet's centre, with drawer 0 at the bottom: in that same cabinet
        // its middle is at -0.45 + 0.05 + 0.133 = -0.267. The fronts are 0.04 lower than their
        // share, which leaves a gap between them.
        float y = -size.y * 0.5f + 0.05f + h * (static_cast<float>(d) + 0.5f);
        // Centred on the cabinet's front face, so half of the 0.04 thickness stands out and the
        // other half is buried in the body.
        ArtPart& drawer = cab.add(MakePart("drawer" + std::to_string(d),
                                           ShapeKit::roundedBox({size.x - 0.1f, h - 0.04f, 0.04f}, 0.015f),
                                           "Clinic_Drawer", Hex(front), {0, y, size.z * 0.5f}));
        // A child of the drawer, so it follows the drawer if that is moved. The ends bend back to
        // 0.03, where the tube's radius of 0.012 just reaches the drawer's face at 0.02.
        drawer.add(MakePart(
            "handle",
            ShapeKit::tube({{-0.12f, 0, 0.03f}, {-0.1f, 0, 0.05f}, {0.1f, 0, 0.05f}, {0.12f, 0, 0.03f}},
                           {0.012f, 0.012f, 0.012f, 0.012f}, 8),
            "Clinic_Handle", Hex(0xc9ced6)));
    }
    return cab;
}

ArtPart lamp() {
    // Hangs from the ceiling over the patient's face, tilted toward the chair's headrest.
    ArtPart lamp = MakePivot("lamp", {0.0f, kRoomHeight, 0.45f});
    glm::vec4 body = Hex(0xf2f4f7), accent = Hex(0x8fd3e8);
    // Heights are measured down from the ceiling, where the pivot sits, and add up: the mount is
    // 0.05 tall at -0.05, the pole 0.8 tall at -0.85, and the head hangs at -0.9.
    lamp.add(MakePart("mount", ShapeKit::taperedCylinder(0.12f, 0.08f, 0.05f, 20), "Clinic_LampBody", body,
                      {0, -0.05f, 0}));
    lamp.add(MakePart("pole", ShapeKit::taperedCylinder(0.03f, 0.03f, 0.8f, 12), "Clinic_LampArm", accent,
                      {0, -0.85f, 0}));
    // The tilt is on this pivot, so shade and bulb lean together. The reference stays good because
    // nothing more is added to the lamp itself after it.
    ArtPart& head = lamp.add(MakePivot("head", {0, -0.9f, 0}, {25.0f, 0, 0}));
    head.add(MakePart(
        "shade",
        ShapeKit::lathe({{0.26f, -0.1f}, {0.25f, -0.05f}, {0.2f, 0.02f}, {0.1f, 0.07f}, {0, 0.08f}}, 28),
        "Clinic_LampBody", body));
    head.add(MakePart("bulb", ShapeKit::ellipsoid({0.2f, 0.03f, 0.2f}, 24, 8), "Clinic_LampLight",
                      Hex(0xfff6c8), {0, -0.09f, 0}));
    return lamp;
}

ArtPart plant() {
    ArtPart plant = MakePivot("plant", {-3.3f, 0, -2.4f});
    plant.add(MakePart("pot",
                       ShapeKit::lathe({{0, 0},
                                        {0.16f, 0},
                                        {0.16f, 0},
                                        {0.22f, 0.38f},
                                        {0.25f, 0.4f},
                                        {0.25f, 0.45f},
                                        {0.25f, 0.45f},
                                        {0, 0.45f}},
                                       24),
                       "Clinic_Pot", Hex(0xf08a5d)));
    engine::Mesh leaves;
    // Seven leaves stand in a ring about 51 degrees apart. The same angle sets a leaf's place and
    // its turn about y, so each one leans away from the middle; the first is at (0, 0.72, 0.1).
    for (int k = 0; k < 7; ++k) {
        float a = glm::two_pi<float>() * static_cast<float>(k) / 7.0f;
        ShapeKit::append(
            leaves, ShapeKit::ellipsoid({0.08f, 0.32f, 0.03f}, 12, 8),
            ShapeKit::place({std::sin(a) * 0.1f, 0.72f, std::cos(a) * 0.1f}, {25.0f, glm::degrees(a), 0}));
    }
    // One upright leaf fills the middle that the ring leaves open.
    ShapeKit::append(leaves, ShapeKit::ellipsoid({0.07f, 0.3f, 0.03f}, 12, 8), ShapeKit::place({0, 0.8f, 0}));
    plant.add(MakePart("leaves", std::move(leaves), "Clinic_Leaves", Hex(0x5cc46a)));
    return plant;
}

ArtPart poster() {
    ArtPart poster = MakePivot("poster", {0.6f, 1.95f, kBackWallZ + 0.02f});
    poster.add(MakePart("frame", ShapeKit::roundedBox({0.78f, 0.98f, 0.03f}, 0.012f), "Clinic_PosterFrame",
                        Hex(0x8fd3e8)));
    // The frame is 0.03 thick, so its front is at 0.015; at 0.02 the picture sits just clear of
    // it. Being 0.08 smaller each way, it leaves a border of 0.04.
    ArtPart& picture = poster.add(MakePart("picture", engine::MeshBuilders::planeGrid(0.7f, 0.9f, 1, 1),
                                           "Clinic_Poster", glm::vec4(1.0f), {0, 0, 0.02f}, {90.0f, 0, 0}));
    picture.material.texture = "Tex_Poster";
    return poster;
}

} // namespace

void RegisterClinicTextures(engine::TextureLibrary& library) {
    // These two are the first and last pictures put below, so finding both is taken as the whole
    // set being there and nothing is painted twice.
    if (library.contains("Tex_Floor") && library.contains("Tex_Poster")) return;
    // Soft tiles: 8 by 7 across the floor, two creams with a pale grout.
    library.put("Tex_Floor", paint(256, 224, [](glm::vec2 uv) {
                    // The whole part of cell numbers the tile and the fraction is the place within
                    // it. At 256 by 224 each tile is 32 pixels square, so the pattern is not
                    // stretched.
                    glm::vec2 cell = uv * glm::vec2(8.0f, 7.0f);
                    glm::ivec2 tile(cell);
                    glm::vec2 f = glm::fract(cell);
                    glm::vec3 base = ((tile.x + tile.y) % 2 == 0) ? rgb(0xf6efe4) : rgb(0xdcecf2);
                    float grout = std::min(std::min(f.x, 1 - f.x), std::min(f.y, 1 - f.y));
                    // Full grout up to 0.01 from a tile's edge, none beyond 0.03. The border
                    // pixel's centre is 0.016 in and gets about 0.72, the next is 0.047 in and
                    // gets none, so the line is one soft pixel on each side of a joint.
                    float g = std::clamp((0.03f - grout) / 0.02f, 0.0f, 1.0f);
                    // A soft sheen in the middle of each tile.
                    base *= 0.97f + 0.05f * (1.0f - glm::length(f - 0.5f));
                    return glm::mix(base, rgb(0xc9d3d8), g);
                }));
    // Pastel mint above, a coral stripe, a soft white dado below (v = 0 is the top row here).
    library.put("Tex_Wall", paint(128, 128, [](glm::vec2 uv) {
                    // Flipped so that the bands can be tested from the floor up. Their order
                    // matters, as each test relies on the ones before it having ruled out
                    // everything lower.
                    float fromFloor = 1.0f - uv.y;
                    if (fromFloor < 0.3f) return glm::mix(rgb(0xfdfaf3), rgb(0xf2ece2), fromFloor / 0.3f);
                    if (fromFloor < 0.36f) return rgb(0xff9e8a);
                    if (fromFloor < 0.38f) return rgb(0xffffff);
                    return glm::mix(rgb(0xc9f0e4), rgb(0xdff7ef), (fromFloor - 0.38f) / 0.62f);
                }));
    library.put("Tex_Sky", paint(128, 96, [](glm::vec2 uv) {
                    glm::vec3 c = glm::mix(rgb(0x6ec6ff), rgb(0xd8f1ff), uv.y);
                    // Taking the maximum joins overlapping discs into one cloud; a sum would go
                    // past 1 where they cross.
                    float cloud = std::max(
                        {disc(uv, {0.3f, 0.35f}, 0.1f, 0.03f), disc(uv, {0.4f, 0.32f}, 0.13f, 0.03f),
                         disc(uv, {0.5f, 0.36f}, 0.09f, 0.03f), disc(uv, {0.75f, 0.6f}, 0.08f, 0.03f),
                         disc(uv, {0.84f, 0.58f}, 0.1f, 0.03f)});
                    c = glm::mix(c, glm::vec3(1.0f), cloud);
                    return glm::mix(c, rgb(0xffe27a), disc(uv, {0.12f, 0.15f}, 0.07f, 0.02f));
                }));
    // A beaming tooth with a sparkle, on a sunny background.
    library.put(
        "Tex_Poster", paint(112, 144, [](glm::vec2 uv) {
            glm::vec3 c = glm::mix(rgb(0xfff3c4), rgb(0xffd6e0), uv.y);
            // Moves the origin to the middle of the tooth and stretches y by 1.3, close to the
            // picture's 144 to 112 shape, so that discs come out nearly round.
            glm::vec2 p = (uv - glm::vec2(0.5f, 0.45f)) * glm::vec2(1.0f, 1.3f);
            float crown =
                std::max(disc(p, {-0.13f, -0.08f}, 0.2f, 0.02f), disc(p, {0.13f, -0.08f}, 0.2f, 0.02f));
            // The product of a soft band in x and one in y is a soft-edged rectangle, which fills
            // the space between the crown and the roots.
            float body = std::clamp((0.22f - std::abs(p.x)) / 0.02f, 0.0f, 1.0f) *
                         std::clamp((0.25f - std::abs(p.y - 0.05f)) / 0.02f, 0.0f, 1.0f);
            float roots = std::max(disc(p, {-0.1f, 0.25f}, 0.1f, 0.02f), disc(p, {0.1f, 0.25f}, 0.1f, 0.02f));
            float tooth = std::max({crown, body, roots});
            // The blue goes on before the white tooth, using larger discs: 0.23 round the crown's
            // 0.2 leaves a rim about 0.03 wide showing as an outline.
            c = glm::mix(c, rgb(0x8fd3e8),
                         std::clamp(std::max({disc(p, {-0.13f, -0.08f}, 0.23f, 0.02f),
                                              disc(p, {0.13f, -0.08f}, 0.23f, 0.02f),
                                              disc(p, {0.0f, 0.12f}, 0.26f, 0.02f)}),
                                    0.0f, 1.0f));
            c = glm::mix(c, glm::vec3(1.0f), tooth);
            float eyes = std::max(disc(p, {-0.08f, -0.02f}, 0.03f), disc(p, {0.08f, -0.02f}, 0.03f));
            // A thin ring of radius 0.12 round the origin, cut off above y = 0.05. As y grows
            // downwards here, what remains is the lower arc, a smile. A point 0.125 from the
            // origin gets 0.7.
            float smile = std::clamp((0.012f - std::abs(glm::length(p - glm::vec2(0, 0.0f)) - 0.12f)) / 0.01f,
                                     0.0f, 1.0f) *
                          (p.y > 0.05f ? 1.0f : 0.0f);
            c = glm::mix(c, rgb(0x2b2233), std::max(eyes, smile));
            return glm::mix(c, rgb(0xffb703), disc(uv, {0.82f, 0.15f}, 0.05f));
        }));
}

ArtPart MakeClinicRoom() {
    ArtPart room = MakePivot("ClinicRoom");
    ArtPart& floor =
        room.add(MakePart("floor", engine::MeshBuilders::planeGrid(kRoomWidth, kRoomDepth, 8, 7),
                          "Clinic_Floor", glm::vec4(1.0f), {0, 0, kBackWallZ + kRoomDepth * 0.5f}));
    // Set before anything else joins the room, since a later add may move the floor and invalidate
    // the reference.
    floor.material.texture = "Tex_Floor";
    room.add(
        wallPanel("wallBack", {kRoomWidth, kRoomHeight}, {0, kRoomHeight * 0.5f, kBackWallZ}, {90.0f, 0, 0}));
    // The opposite turns of the two side walls make both face inwards: -90 degrees about z takes
    // the grid's upward normal to +x here, and +90 takes it to -x on the right.
    room.add(wallPanel("wallLeft", {kRoomHeight, kRoomDepth},
                       {-kRoomWidth * 0.5f, kRoomHeight * 0.5f, kBackWallZ + kRoomDepth * 0.5f},
                       {0, 0, -90.0f}));
    room.add(wallPanel("wallRight", {kRoomHeight, kRoomDepth},
                       {kRoomWidth * 0.5f, kRoomHeight * 0.5f, kBackWallZ + kRoomDepth * 0.5f},
                       {0, 0, 90.0f}));
    // Half its height and half its depth are used as offsets, so it rests on the floor with its
    // back against the wall.
    room.add(MakePart("skirting", ShapeKit::roundedBox({kRoomWidth, 0.12f, 0.04f}, 0.015f), "Clinic_Skirting",
                      Hex(0xff9e8a), {0, 0.06f, kBackWallZ + 0.02f}));
    room.add(window());
    // The centre is at half the height, so this one stands on the floor, while the wall cabinet
    // hangs from 1.85 to 2.45. Both keep 0.02 clear of the wall: 0.28 less half of 0.52, and 0.2
    // less half of 0.36.
    room.add(cabinet("cabinet", {2.6f, 0.45f, kBackWallZ + 0.28f}, {1.1f, 0.9f, 0.52f}, 3, 0x9fd8ef));
    room.add(cabinet("wallCabinet", {2.6f, 2.15f, kBackWallZ + 0.2f}, {1.1f, 0.6f, 0.36f}, 1, 0xffc2d1));
    room.add(lamp());
    room.add(plant());
    room.add(poster());
    return room;
}

} // namespace art
