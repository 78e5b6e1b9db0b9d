// The treatment chairs the shop sells: one layout (base, seat, back, headrest, armrests, footrest) in nine
// designs that differ in colours, back and headrest shapes and base style.
#include "scenes/art/ClinicArt.h"

#include <string>

#include "scenes/art/ShapeKit.h"

namespace art {

namespace {

// Turns one row of a design table into a tree of chair parts. MakeChair() lets the row's three
// shape fields pick meshes from baseMesh(), backMesh() and headrestMesh(), then hangs them at
// positions that are the same for every design, so a new shape has to fit the shared layout.
// ChairColoursOf() reads the same table for the colours alone, and both wrap the design number in
// the same way.
enum class BackShape { Square, Tall, Shell };
enum class HeadrestShape { Pill, Round, Wide };
enum class BaseShape { Disc, Tulip, Block };

// The colours are 0xRRGGBB values for Hex(). The table fills the fields by position, so reordering
// the three unsigned ones would still compile but swap the colours.
struct ChairDesign {
    unsigned upholstery;
    unsigned trim;
    unsigned frame;
    BackShape back;
    HeadrestShape headrest;
    BaseShape base;
};

// Soft cartoon colours, every design its own upholstery.
constexpr ChairDesign kDesigns[kChairDesignCount] = {
    {0x4fc3c8, 0xffffff, 0xdfe6ee, BackShape::Square, HeadrestShape::Pill, BaseShape::Disc},   // mint teal
    {0xff8fa3, 0xfff1c1, 0xe8e2ea, BackShape::Tall, HeadrestShape::Round, BaseShape::Tulip},   // candy pink
    {0x6fa8ff, 0xffd166, 0xd9e2f0, BackShape::Shell, HeadrestShape::Wide, BaseShape::Disc},    // sky blue
    {0xffb347, 0x7a4b2a, 0xf2e6d8, BackShape::Square, HeadrestShape::Round, BaseShape::Block}, // orange
    {0x9b7bff, 0xc9f2ff, 0xe4e0f5, BackShape::Tall, HeadrestShape::Pill, BaseShape::Disc},     // lilac
    {0x7ed957, 0xffffff, 0xdfeedd, BackShape::Shell, HeadrestShape::Round, BaseShape::Tulip},  // lime
    {0xff6b6b, 0x2f3b52, 0xd0d4dc, BackShape::Square, HeadrestShape::Wide, BaseShape::Tulip},  // cherry red
    {0xffe066, 0xff7f50, 0xf4efdc, BackShape::Tall, HeadrestShape::Wide, BaseShape::Block},    // lemon
    {0x3d5a80, 0xe0c097, 0xc8ccd6, BackShape::Shell, HeadrestShape::Pill, BaseShape::Block}, // navy and gold
};

// Bases stand on y = 0 and must reach the seat's underside at 0.33 m. The disc ends exactly there;
// the tulip and the block go up to 0.35 m, 2 cm into the seat.
engine::Mesh baseMesh(BaseShape shape) {
    switch (shape) {
    case BaseShape::Tulip:
        return ShapeKit::lathe({{0, 0},
                                {0.34f, 0},
                                {0.36f, 0.03f},
                                {0.3f, 0.06f},
                                {0.1f, 0.12f},
                                {0.07f, 0.2f},
                                {0.08f, 0.33f},
                                {0.16f, 0.34f},
                                {0.16f, 0.34f},
                                {0, 0.35f}},
                               28);
    case BaseShape::Block: {
        engine::Mesh m = ShapeKit::roundedBox({0.5f, 0.06f, 0.6f}, 0.025f);
        m = ShapeKit::transformed(m, ShapeKit::place({0, 0.03f, 0.05f}));
        // The column spans 0.05 to 0.35 m and the plinth ends at 0.06 m, so the two overlap by 1
        // cm instead of leaving a seam.
        ShapeKit::append(m, ShapeKit::roundedBox({0.24f, 0.3f, 0.24f}, 0.06f), ShapeKit::place({0, 0.2f, 0}));
        return m;
    }
    case BaseShape::Disc:
    default:
        return ShapeKit::lathe({{0, 0},
                                {0.36f, 0},
                                {0.36f, 0},
                                {0.36f, 0.04f},
                                {0.3f, 0.07f},
                                {0.09f, 0.08f},
                                {0.09f, 0.08f},
                                {0.09f, 0.33f},
                                {0.09f, 0.33f},
                                {0, 0.33f}},
                               28);
    }
}

// Backs are modelled round their own centre; MakeChair() adds the height and the lean.
engine::Mesh backMesh(BackShape shape) {
    switch (shape) {
    case BackShape::Tall: return ShapeKit::roundedBox({0.5f, 0.8f, 0.12f}, 0.06f);
    case BackShape::Shell: {
        // Wider at the shoulders, rounded like a shell.
        engine::Mesh m = ShapeKit::roundedBox({0.6f, 0.7f, 0.13f}, 0.06f);
        ShapeKit::deform(m, [](glm::vec3 p) {
            // The 0.35 and 0.7 are the box's half height and height, and have to follow its size.
            float t = (p.y + 0.35f) / 0.7f; // 0 at the bottom, 1 at the top
            // Width is scaled from 0.85 at the bottom to 1.10 at the top, about 0.51 to 0.66 m.
            // The sides bend backwards with the square of x: at x = 0.3 the shift is 5 cm, at the
            // middle none.
            return glm::vec3(p.x * (0.85f + 0.25f * t), p.y, p.z - 0.05f * (p.x * p.x) / 0.09f);
        });
        return m;
    }
    case BackShape::Square:
    default: return ShapeKit::roundedBox({0.56f, 0.7f, 0.12f}, 0.05f);
    }
}

engine::Mesh headrestMesh(HeadrestShape shape) {
    switch (shape) {
    case HeadrestShape::Round: return ShapeKit::ellipsoid({0.15f, 0.12f, 0.07f});
    case HeadrestShape::Wide: return ShapeKit::roundedBox({0.42f, 0.16f, 0.11f}, 0.05f);
    case HeadrestShape::Pill:
    default: return ShapeKit::roundedBox({0.3f, 0.14f, 0.1f}, 0.065f);
    }
}

const ChairDesign& designOf(int design) {
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 becomes 8, and 9 becomes 0.
    return kDesigns[((design % kChairDesignCount) + kChairDesignCount) % kChairDesignCount];
}

} // namespace

ChairColours ChairColoursOf(int design) {
    const ChairDesign& look = designOf(design);
    return {Hex(look.upholstery), Hex(look.trim), Hex(look.frame)};
}

ArtPart MakeChair(int design) {
    // Wrapped before the names are made, so design 9 yields "Chair_0" names just as design 0 does.
    int d = ((design % kChairDesignCount) + kChairDesignCount) % kChairDesignCount;
    const ChairDesign& look = designOf(d);
    std::string prefix = "Chair_" + std::to_string(d);
    glm::vec4 upholstery = Hex(look.upholstery), trim = Hex(look.trim), frame = Hex(look.frame);
    // The design number in the material names keeps differently coloured designs from sharing a
    // name.
    std::string upholsteryName = prefix + "_Upholstery", trimName = prefix + "_Trim",
                frameName = prefix + "_Frame";

    ArtPart chair = MakePivot(prefix);
    chair.add(MakePart("base", baseMesh(look.base), frameName, frame));

    // Seat top at 0.45 m: the hip pivot rests 5 cm over it at kChairSeatPoint.
    ArtPart& seat = chair.add(MakePart("seat", ShapeKit::roundedBox({0.58f, 0.12f, 0.62f}, 0.05f),
                                       upholsteryName, upholstery, {0, 0.39f, 0.08f}));
    // The band is 1 cm wider than the seat on each side and spans 0.30 to 0.34 m, so it shows as a
    // rim round the seat's lower edge.
    seat.add(
        MakePart("trim", ShapeKit::roundedBox({0.6f, 0.04f, 0.64f}, 0.018f), trimName, trim, {0, -0.07f, 0}));

    // References such as seat, back and arm point into chair's child vector, so each part gets its
    // own children before the next chair.add(). The negative angle leans the top towards -z, away
    // from the footrest.
    ArtPart& back = chair.add(MakePart("back", backMesh(look.back), upholsteryName, upholstery,
                                       {0, 0.82f, -0.27f}, {-12.0f, 0, 0}));
    // Reaches 0.076 in front of the back's centre, past the 0.06 to 0.065 half thickness of the
    // backs, so the stripe stands proud.
    back.add(
        MakePart("trim", ShapeKit::roundedBox({0.12f, 0.5f, 0.02f}, 0.01f), trimName, trim, {0, 0, 0.066f}));

    // Follows the line of the leaning back: 0.45 m above its centre, 12 degrees put it about 0.10
    // m farther behind, from -0.27 to -0.37. It hangs on the chair, not on the back, so a new lean
    // has to be entered in both places.
    chair.add(MakePart("headrest", headrestMesh(look.headrest), upholsteryName, upholstery,
                       {0, 1.27f, -0.37f}, {-12.0f, 0, 0}));

    // Runs twice, with side -1 and then 1, which mirrors the arm in x at -0.35 and 0.35.
    for (int side = -1; side <= 1; side += 2) {
        ArtPart& arm =
            chair.add(MakePart(side < 0 ? "armL" : "armR", ShapeKit::roundedBox({0.09f, 0.06f, 0.46f}, 0.03f),
                               trimName, trim, {0.35f * static_cast<float>(side), 0.64f, 0.04f}));
        arm.add(MakePart("post", ShapeKit::taperedCylinder(0.025f, 0.02f, 0.2f, 12), frameName, frame,
                         {0, -0.22f, -0.1f}));
    }

    // The positive angle dips the front edge, to about 0.16 m, while the edge by the seat rises to
    // about 0.40 m.
    chair.add(MakePart("footrest", ShapeKit::roundedBox({0.46f, 0.08f, 0.42f}, 0.035f), upholsteryName,
                       upholstery, {0, 0.28f, 0.55f}, {35.0f, 0, 0}));
    return chair;
}

} // namespace art
