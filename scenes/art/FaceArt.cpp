// The close-up patient seen around the mouth during play: the face shell, the lips, the six decorations, the
// sad and happy expressions, and the per-patient face and lip textures.
#include "scenes/art/ClinicArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/constants.hpp>

#include "engine/render/TextureLibrary.h"
#include "scenes/art/ShapeKit.h"

namespace art {

namespace {

// The face outline: an ellipse over the mouth, which sits in its lower part.
constexpr glm::vec2 kFaceCentre{0.0f, 0.35f};
constexpr glm::vec2 kFaceRadii{1.1f, 1.35f};
constexpr glm::vec2 kMouthRadii{0.28f, 0.17f};
// The furthest the face bulges toward +z, reached at kFaceCentre; the outline lies at z = 0.
constexpr float kDomeDepth = 0.45f;

// A paraboloid over the face ellipse. At the mouth's middle d is (0, -0.26), so z is 0.45 * (1 -
// 0.067), about 0.42. The max keeps points beyond the outline at 0 instead of letting them fall
// behind the face.
float domeZ(float x, float y) {
    glm::vec2 d = (glm::vec2(x, y) - kFaceCentre) / kFaceRadii;
    return kDomeDepth * std::max(0.0f, 1.0f - glm::dot(d, d));
}

// Flat projection along z: the corner (-1.1, -1.0) of the face's box maps to (0, 0) and the
// mouth's middle to (0.5, 0.37). Depth plays no part, so points one behind the other share a
// texel.
glm::vec2 faceUv(glm::vec3 p) {
    glm::vec2 uv = (glm::vec2(p.x, p.y) - (kFaceCentre - kFaceRadii)) / (2.0f * kFaceRadii);
    return glm::clamp(uv, glm::vec2(0.0f), glm::vec2(1.0f));
}

// A point on the face surface, lifted a little off it.
glm::vec3 onFace(float x, float y, float lift = 0.0f) { return {x, y, domeZ(x, y) + lift}; }

// Each 2D point is dropped onto the dome, so moustaches, beards and brows follow the face without
// knowing its depth. The lift is added along z, not along the surface normal. Callers give one
// radius for each point.
engine::Mesh curve(const std::vector<glm::vec2>& xy, float lift, const std::vector<float>& radii,
                   int sides = 10) {
    std::vector<glm::vec3> pts;
    for (glm::vec2 p : xy) pts.push_back(onFace(p.x, p.y, lift));
    return ShapeKit::tube(pts, radii, sides);
}

engine::TextureImage blankImage(int w, int h) {
    engine::TextureImage img;
    img.width = w;
    img.height = h;
    // Filled with 255, so the image starts as opaque white. The cast comes first so that the
    // product is computed in size_t.
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return img;
}

// Clamping matters because the painters go past 1: skin is scaled by up to 1.06 and the lip shine
// adds 0.25. Without it the byte conversion would be out of range. Adding 0.5 rounds to the
// nearest value.
void setPixel(engine::TextureImage& img, int x, int y, glm::vec3 c) {
    std::uint8_t* px = img.pixel(x, y);
    for (int k = 0; k < 3; ++k)
        px[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    px[3] = 255;
}

// Indices count from 0 but names from 01, so index 0 gives "Face_01" and 17 gives "Face_18".
std::string numbered(const char* prefix, int index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, index + 1);
    return buf;
}

// Lip colours from rosy to berry and cocoa, one per patient.
constexpr unsigned kLipColours[kPatientArtCount] = {
    0xf07b8c, 0xc8696a, 0xff8fa0, 0x9c4f46, 0xe0607e, 0xc97068, 0x8e3b46, 0xc98c86, 0xa94c50,
    0xb65b5b, 0xe77a9a, 0xc27b77, 0xff6f91, 0xbf6d5e, 0x7a3039, 0xa65e52, 0xf28da0, 0x93444f};

} // namespace

std::string FaceTextureName(int index) { return numbered("Face_", index); }
std::string LipsTextureName(int index) { return numbered("Lips_", index); }

void RegisterFaceTextures(engine::TextureLibrary& library) {
    for (int i = 0; i < kPatientArtCount; ++i) {
        // A patient is skipped only when both pictures are present; if either is absent, both are
        // painted and put again.
        if (library.contains(FaceTextureName(i)) && library.contains(LipsTextureName(i))) continue;
        glm::vec3 skin = glm::vec3(PatientLookFor(i).skin);
        engine::TextureImage face = blankImage(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // Sampled at pixel centres, so uv stays strictly between 0 and 1 and the two
                // cheeks are painted evenly.
                glm::vec2 uv((x + 0.5f) / 128.0f, (y + 0.5f) / 128.0f);
                // Lighter toward the forehead, a touch warmer toward the chin.
                glm::vec3 c = skin * (1.06f - 0.12f * uv.y) + glm::vec3(0.03f, 0.0f, -0.01f) * uv.y;
                for (float cx : {0.24f, 0.76f}) {
                    // Distance in units of the cheek's ellipse: 0 at its centre, 1 at its edge.
                    // Squaring the blush below softens the fade: halfway out, the pink's share is
                    // 0.45 * 0.25, about 0.11, against 0.45 in the middle.
                    float d = glm::length((uv - glm::vec2(cx, 0.56f)) / glm::vec2(0.13f, 0.09f));
                    float blush = std::clamp(1.0f - d, 0.0f, 1.0f);
                    c = glm::mix(c, glm::vec3(1.0f, 0.52f, 0.58f), 0.45f * blush * blush);
                }
                // Freckles for every third patient.
                if (i % 3 == 1) {
                    // Three freckles on each cheek, at u = 0.30, 0.38, 0.46 and again 0.32 further
                    // across. The row term steps through 0, 1, 2, so each trio climbs in v from
                    // 0.5 to 0.57. A radius of 0.012 is about 1.5 pixels.
                    for (int f = 0; f < 6; ++f) {
                        glm::vec2 fc(0.3f + 0.08f * static_cast<float>(f % 3) + (f < 3 ? 0.0f : 0.32f),
                                     0.5f + 0.035f * static_cast<float>((f * 7) % 3));
                        if (glm::length(uv - fc) < 0.012f) c *= 0.8f;
                    }
                }
                setPixel(face, x, y, c);
            }
        library.put(FaceTextureName(i), std::move(face));

        glm::vec3 lip = glm::vec3(Hex(kLipColours[i]));
        engine::TextureImage lips = blankImage(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                float v = (y + 0.5f) / 32.0f;
                // A narrow bell curve around v = 0.3: full strength there, about 0.37 of it at
                // 0.08 to either side. It depends on v alone, so the highlight is a band across
                // the whole width.
                float shine = std::exp(-std::pow((v - 0.3f) / 0.08f, 2.0f));
                setPixel(lips, x, y,
                         lip * (0.85f + 0.15f * std::sin(v * glm::pi<float>())) + glm::vec3(0.25f) * shine);
            }
        library.put(LipsTextureName(i), std::move(lips));
    }
}

// The shell is a grid of 19 rings with 64 points each, blended from the mouth ellipse (s = 0) to
// the face outline (s = 1). Nothing is built inside the first ring, which leaves the mouth open.
engine::Mesh MakeFaceMesh() {
    constexpr int kAround = 64, kRings = 18;
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> triangles;
    for (int k = 0; k <= kRings; ++k) {
        // The power crowds the rings toward the mouth, where the rim bends most: the first step
        // covers under 2% of the way, and the middle ring sits at s = 0.38. The curl below is gone
        // from s = 1/6 outward.
        float s = std::pow(static_cast<float>(k) / kRings, 1.4f);
        for (int j = 0; j < kAround; ++j) {
            float a = glm::two_pi<float>() * static_cast<float>(j) / kAround;
            glm::vec2 dir(std::cos(a), std::sin(a));
            glm::vec2 p = glm::mix(dir * kMouthRadii, kFaceCentre + dir * kFaceRadii, s);
            // The rim rolls back into the mouth so the opening has depth.
            float curl = 0.12f * std::pow(1.0f - std::min(1.0f, s * 6.0f), 2.0f);
            positions.push_back({p.x, p.y, domeZ(p.x, p.y) - curl});
        }
    }
    // The modulo joins column 63 back to column 0, so no seam vertices are needed. That works
    // because the texture is projected flat and not wrapped around the ring.
    auto at = [](int k, int j) { return static_cast<std::uint32_t>(k * kAround + (j % kAround)); };
    for (int k = 0; k < kRings; ++k)
        for (int j = 0; j < kAround; ++j) {
            // Both triangles run counter-clockwise seen from +z, so the computed normals point out
            // of the face. Swapping two indices would turn them inward.
            triangles.insert(triangles.end(), {at(k, j), at(k + 1, j), at(k, j + 1)});
            triangles.insert(triangles.end(), {at(k + 1, j), at(k + 1, j + 1), at(k, j + 1)});
        }
    engine::Mesh face;
    face.setData(positions, {}, {}, triangles);
    // Run before the nose is appended, so it works on the shell alone.
    face.recalculateNormals();
    // A round friendly nose above the mouth.
    ShapeKit::append(face, ShapeKit::ellipsoid({0.15f, 0.12f, 0.11f}, 20, 12),
                     ShapeKit::place(onFace(0, 0.45f, 0.02f)));
    // Done after the nose is appended so that its vertices get coordinates too, one for each
    // position. The nose then takes the skin colour painted at the same x and y.
    std::vector<glm::vec2> uv;
    for (glm::vec3 p : face.positions()) uv.push_back(faceUv(p));
    face.setUV(std::move(uv));
    face.name = "face";
    return face;
}

engine::Mesh MakeLipsMesh() {
    constexpr int kAround = 48;
    std::vector<glm::vec3> pts;
    std::vector<float> radii;
    for (int j = 0; j < kAround; ++j) {
        float a = glm::two_pi<float>() * static_cast<float>(j) / kAround;
        // The tube's centre line runs just outside the opening, at 0.31 by 0.195. With the radii
        // below, its inner edge reaches 0.278 at the corners and 0.133 in mid-lip, inside the 0.28
        // by 0.17 rim, so the lips hide the cut edge of the face.
        glm::vec2 p = glm::vec2(std::cos(a), std::sin(a)) * (kMouthRadii + glm::vec2(0.03f, 0.025f));
        pts.push_back({p.x, p.y, domeZ(p.x, p.y) - 0.03f});
        // Full in the middle of each lip, thin at the corners.
        radii.push_back(0.032f + 0.03f * std::pow(std::abs(std::sin(a)), 1.5f));
    }
    engine::Mesh lips = ShapeKit::tube(pts, radii, 12, true);
    lips.name = "lips";
    return lips;
}

ArtPart MakeCloseUpFace(int index) {
    // C++ keeps the sign of a remainder, hence the second step: -1 becomes 17, and 18 becomes 0.
    int i = ((index % kPatientArtCount) + kPatientArtCount) % kPatientArtCount;
    ArtPart face = MakePart("face", MakeFaceMesh(), FaceTextureName(i), glm::vec4(1.0f));
    // The part refers to its picture by name only, so RegisterFaceTextures has to supply that
    // name.
    face.material.texture = FaceTextureName(i);
    return face;
}

ArtPart MakeCloseUpLips(int index) {
    int i = ((index % kPatientArtCount) + kPatientArtCount) % kPatientArtCount;
    ArtPart lips = MakePart("lips", MakeLipsMesh(), LipsTextureName(i), glm::vec4(1.0f));
    lips.material.texture = LipsTextureName(i);
    return lips;
}

// The empty name doubles as the signal for "no decoration" that MakeDecoration tests. A FaceType
// without a case here therefore yields an empty part.
std::string_view DecorationName(FaceType type) {
    switch (type) {
    case FaceType::Moustache: return "Moustache";
    case FaceType::BigBeard: return "BigBeard";
    case FaceType::BlueMoustache: return "BlueMoustache";
    case FaceType::GreyBeard: return "GreyBeard";
    case FaceType::ChinSpot: return "ChinSpot";
    case FaceType::BrownMoustache: return "brownMoustache";
    case FaceType::Plain:
    default: return "";
    }
}

glm::vec4 DecorationColour(FaceType type) {
    switch (type) {
    case FaceType::Moustache: return Hex(0x3a2a22);
    case FaceType::BigBeard: return Hex(0x4a3020);
    case FaceType::BlueMoustache: return Hex(0x3d7bff);
    case FaceType::GreyBeard: return Hex(0xb9bec7);
    case FaceType::ChinSpot: return Hex(0x6b4433);
    case FaceType::BrownMoustache: return Hex(0x9a5a2c);
    case FaceType::Plain:
    default: return glm::vec4(0.0f);
    }
}

ArtPart MakeDecoration(FaceType type) {
    std::string name(DecorationName(type));
    if (name.empty()) return {};
    std::string material = "Deco_" + name;
    glm::vec4 colour = DecorationColour(type);
    engine::Mesh mesh;
    auto moustache = [](float width, float lift, float thickness, float curl) {
        std::vector<glm::vec2> xy;
        std::vector<float> radii;
        for (int k = 0; k <= 16; ++k) {
            // t runs from -1 to 1 across the lip. The middle sits at y = 0.29 and the tips at 0.18
            // + curl, so a curl of 0.12 lifts them to 0.30. The sixth power leaves the curl almost
            // unfelt until near the tips.
            float t = static_cast<float>(k) / 16.0f * 2.0f - 1.0f;
            float x = t * width;
            // Droops toward the corners, the tips curl up by `curl`.
            float y = 0.27f + 0.02f * (1 - t * t) - 0.09f * t * t + curl * std::pow(std::abs(t), 6.0f);
            xy.push_back({x, y});
            radii.push_back(thickness * (0.25f + 0.75f * (1.0f - t * t)) * (1.0f - 0.3f * std::abs(t)));
        }
        // Zero radius at both ends draws the tube to a point.
        radii.front() = radii.back() = 0.0f;
        return curve(xy, lift, radii, 12);
    };
    auto beard = [](float span, float low, float thickness) {
        std::vector<glm::vec2> xy;
        std::vector<float> radii;
        for (int k = 0; k <= 20; ++k) {
            // The arc sweeps from 200 to 340 degrees, passing straight down at 270, so it hangs
            // under the mouth like a chin strap. For BigBeard the lowest centre point is -0.05 -
            // 0.55 = -0.6, and it is thickest there.
            float a = glm::radians(200.0f + 140.0f * static_cast<float>(k) / 20.0f);
            xy.push_back({std::cos(a) * span, -0.05f + std::sin(a) * low});
            float t = static_cast<float>(k) / 20.0f * 2.0f - 1.0f;
            radii.push_back(thickness * (0.35f + 0.65f * (1.0f - t * t)));
        }
        radii.front() = radii.back() = 0.0f;
        return curve(xy, 0.0f, radii, 14);
    };
    switch (type) {
    case FaceType::Moustache: mesh = moustache(0.42f, 0.04f, 0.055f, 0.12f); break;
    case FaceType::BlueMoustache: mesh = moustache(0.46f, 0.05f, 0.07f, 0.06f); break;
    case FaceType::BrownMoustache: mesh = moustache(0.38f, 0.05f, 0.075f, 0.0f); break;
    case FaceType::BigBeard: mesh = beard(0.7f, 0.55f, 0.2f); break;
    case FaceType::GreyBeard: mesh = beard(0.4f, 0.38f, 0.12f); break;
    case FaceType::ChinSpot:
        mesh = ShapeKit::ellipsoid({0.06f, 0.045f, 0.025f}, 16, 10);
        // The ellipsoid is centred on the skin itself, so only its front half shows.
        mesh = ShapeKit::transformed(mesh, ShapeKit::place(onFace(0.05f, -0.46f, 0.0f)));
        break;
    default: break;
    }
    ArtPart deco = MakePart(name, std::move(mesh), material, colour);
    deco.active = false;
    return deco;
}

std::vector<ArtPart> MakeDecorations() {
    std::vector<ArtPart> all;
    // Starting at 1 leaves out the type with value 0, which has to be Plain for the list to hold
    // just real decorations.
    for (int t = 1; t < kFaceTypeCount; ++t) all.push_back(MakeDecoration(static_cast<FaceType>(t)));
    return all;
}

ArtPart MakeExpression(bool happy) {
    ArtPart expression = MakePivot(happy ? "Happy" : "Sad");
    glm::vec4 ink = Hex(0x2b2233), brow = Hex(0x5a3d2b);
    for (int side = -1; side <= 1; side += 2) {
        // Mirrors the face: s * 0.1 taken from ex leads toward the nose on either side, which puts
        // the raised brow ends at x = 0.28 and -0.28.
        float s = static_cast<float>(side);
        float ex = 0.38f * s, ey = 0.85f;
        std::string suffix = side < 0 ? "L" : "R";
        if (happy) {
            // Smiling eyes: arcs bent upward.
            std::vector<glm::vec2> xy;
            std::vector<float> radii;
            for (int k = 0; k <= 10; ++k) {
                // From 20 to 160 degrees the arc is highest in the middle, at ey + 0.03, and its
                // ends drop to about ey - 0.016.
                float a = glm::radians(20.0f + 140.0f * static_cast<float>(k) / 10.0f);
                xy.push_back({ex + std::cos(a) * 0.12f, ey - 0.04f + std::sin(a) * 0.07f});
                radii.push_back(0.022f);
            }
            expression.add(MakePart("eye" + suffix, curve(xy, 0.02f, radii, 8), "Expr_Eye", ink));
            expression.add(
                MakePart("brow" + suffix,
                         curve({{ex - 0.12f, ey + 0.17f}, {ex, ey + 0.22f}, {ex + 0.12f, ey + 0.17f}}, 0.02f,
                               {0.02f, 0.028f, 0.02f}, 8),
                         "Expr_Brow", brow));
        } else {
            ArtPart& eye =
                expression.add(MakePart("eye" + suffix, ShapeKit::ellipsoid({0.07f, 0.09f, 0.03f}, 16, 10),
                                        "Expr_Eye", ink, onFace(ex, ey, 0.0f)));
            // A child of the eye, so the offset counts from the eye's centre. At z = 0.025 the
            // highlight breaks through the eye's front, which is 0.03 deep.
            eye.add(MakePart("shine", ShapeKit::ellipsoid(glm::vec3(0.022f), 10, 6), "Expr_EyeShine",
                             Hex(0xffffff), {0.02f, 0.03f, 0.025f}));
            // Worried brows: the inner ends raised.
            expression.add(MakePart(
                "brow" + suffix,
                curve(
                    {{ex + 0.13f * s, ey + 0.12f}, {ex + 0.02f * s, ey + 0.16f}, {ex - 0.1f * s, ey + 0.22f}},
                    0.02f, {0.02f, 0.028f, 0.02f}, 8),
                "Expr_Brow", brow));
            // A single tear, on the +x side only, placed just below the eye's lower edge.
            if (side > 0)
                expression.add(MakePart("tear", ShapeKit::ellipsoid({0.03f, 0.045f, 0.02f}, 12, 8),
                                        "Expr_Tear", Hex(0x7cc8ff, 0.85f),
                                        onFace(ex - 0.04f, ey - 0.16f, 0.02f)));
        }
    }
    return expression;
}

} // namespace art
