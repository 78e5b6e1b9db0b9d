// The mouth art: well-formed, deterministic meshes within their sizes, a tidy layout of twelve teeth, the
// "shaped" pieces only where shape tasks can land, braces that meet their neighbours, the pliers clips'
// events in order, and non-blank tooth textures.
#include <gtest/gtest.h>

#include "engine/render/TextureLibrary.h"
#include "scenes/art/BracesArt.h"
#include "scenes/art/MouthArt.h"
#include "scenes/art/PliersClips.h"
#include "scenes/art/ToothMesh.h"

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using art::ToothKind;

// Holds a factory instead of a finished mesh, so that a test can build the same art twice and
// compare the results. Both triangle limits are inclusive.
struct MeshCase {
    std::string label;
    std::function<engine::Mesh()> make;
    std::size_t minTriangles;
    std::size_t maxTriangles;
};

// The layout rows build a whole mouth layout on each call and keep one mesh of it. Every lambda
// returns its mesh by value, so nothing points into the temporary layout, cavity or bracket it
// came from.
std::vector<MeshCase> meshCases() {
    std::vector<MeshCase> cases = {
        {"incisor", [] { return art::MakeToothMesh(ToothKind::Incisor, 3); }, 300, 800},
        {"canine", [] { return art::MakeToothMesh(ToothKind::Canine, 3); }, 300, 800},
        {"molar", [] { return art::MakeToothMesh(ToothKind::Molar, 3); }, 300, 800},
        {"dirt layer", [] { return art::MakeDirtLayerMesh(art::MakeToothMeshAt(2)); }, 300, 800},
        {"upper gum", [] { return art::MakeMouthLayout().upperGum.mesh; }, 200, 4000},
        {"lower gum", [] { return art::MakeMouthLayout().lowerGum.mesh; }, 200, 4000},
        {"tongue", [] { return art::MakeMouthLayout().tongue.mesh; }, 200, 4000},
        {"backdrop", [] { return art::MakeMouthLayout().backdrop.mesh; }, 200, 4000},
        {"lips", [] { return art::MakeMouthLayout().lips.mesh; }, 200, 4000},
        {"cavity tooth", [] { return art::MakeCavityMesh(4).tooth; }, 300, 800},
        {"cavity disc", [] { return art::MakeCavityMesh(4).cavity; }, 40, 400},
        {"cavity fill", [] { return art::MakeCavityMesh(4).fill; }, 40, 400},
        {"bracket plate", [] { return art::MakeBracketParts(2).body; }, 100, 600},
        {"bracket sphere", [] { return art::MakeBracketParts(2).sphere; }, 60, 400},
        {"left wire", [] { return art::MakeBracketParts(2).leftCylinder; }, 40, 400},
        {"right wire", [] { return art::MakeBracketParts(2).rightCylinder; }, 40, 400},
        {"row end stub", [] { return art::MakeBracketParts(6).leftCylinder; }, 40, 400},
        {"marker ring", [] { return art::MakeBracketParts(9).marker; }, 100, 800},
    };
    // The lambdas dereference the result of MakeShapedPieces without a check, so this list may
    // hold only positions that have pieces. Each captures p by value because it is called after
    // the loop has ended.
    for (int p : {0, 5, 6, 11}) {
        const std::string n = std::to_string(p);
        cases.push_back({"shaped base " + n, [p] { return art::MakeShapedPieces(p)->base; }, 300, 800});
        cases.push_back({"piece a " + n, [p] { return art::MakeShapedPieces(p)->pieceA; }, 150, 250});
        cases.push_back({"piece b " + n, [p] { return art::MakeShapedPieces(p)->pieceB; }, 150, 250});
    }
    return cases;
}

// The checks run from structure to geometry: the index and array size checks have to pass before
// the triangle loop can subscript positions and normals. A failed ASSERT leaves this helper only,
// so the calling test still goes on to its determinism check.
void expectWellFormed(const engine::Mesh& mesh, const MeshCase& c) {
    SCOPED_TRACE(c.label);
    const auto& t = mesh.triangles();
    ASSERT_EQ(t.size() % 3, 0u);
    EXPECT_GE(mesh.triangleCount(), c.minTriangles);
    EXPECT_LE(mesh.triangleCount(), c.maxTriangles);
    // ASSERT rather than EXPECT, because these indices are used as subscripts further down and a
    // bad one would read past the end of the arrays.
    for (std::uint32_t i : t) ASSERT_LT(i, mesh.vertexCount());
    ASSERT_EQ(mesh.normals().size(), mesh.vertexCount());
    ASSERT_EQ(mesh.uv().size(), mesh.vertexCount());
    for (const glm::vec3& n : mesh.normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    for (const glm::vec2& uv : mesh.uv()) {
        ASSERT_GE(uv.x, 0.0f);
        ASSERT_LE(uv.x, 1.0f);
        ASSERT_GE(uv.y, 0.0f);
        ASSERT_LE(uv.y, 1.0f);
    }
    // The cross product's length is twice the triangle's area, so the cutoff of 1e-7 drops
    // triangles with an area below 5e-8. Their direction is mostly rounding noise, which is why
    // they are skipped before the facing test.
    std::size_t degenerate = 0, facingIn = 0;
    for (std::size_t k = 0; k < mesh.triangleCount(); ++k) {
        const glm::vec3& a = mesh.positions()[t[3 * k]];
        const glm::vec3& b = mesh.positions()[t[3 * k + 1]];
        const glm::vec3& d = mesh.positions()[t[3 * k + 2]];
        const glm::vec3 face = glm::cross(b - a, d - a);
        if (glm::length(face) < 1e-7f) {
            ++degenerate;
            continue;
        }
        // The smooth normals agree with the winding, or lighting and culling would fight.
        const glm::vec3 smooth =
            mesh.normals()[t[3 * k]] + mesh.normals()[t[3 * k + 1]] + mesh.normals()[t[3 * k + 2]];
        // Only the sign matters, so neither vector is normalised. A positive dot product means the
        // winding and the summed vertex normals point to the same side of the triangle.
        if (glm::dot(face, smooth) <= 0.0f) ++facingIn;
    }
    // Integer division sets the allowance: a mesh of 300 triangles may have 6 bad ones, while one
    // of 40 may have none. The two kinds are limited separately.
    EXPECT_LE(degenerate, mesh.triangleCount() / 50);
    EXPECT_LE(facingIn, mesh.triangleCount() / 50);
}

bool sameBytes(const engine::Mesh& a, const engine::Mesh& b) {
    const auto eq = [](const auto& x, const auto& y) {
        return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0;
    };
    return eq(a.positions(), b.positions()) && eq(a.normals(), b.normals()) && eq(a.uv(), b.uv()) &&
           eq(a.triangles(), b.triangles());
}

TEST(ArtMouthMeshes, EveryMeshIsWellFormedAndDeterministic) {
    for (const MeshCase& c : meshCases()) {
        const engine::Mesh first = c.make();
        expectWellFormed(first, c);
        // The second mesh is built from scratch here, so a random generator or other state carried
        // over from the first call would show up as a difference.
        EXPECT_TRUE(sameBytes(first, c.make())) << c.label;
    }
}

TEST(ArtMouthMeshes, ToothBoundsMatchTheDocumentedSizes) {
    struct Case {
        ToothKind kind;
        float width;
        float crownTop;
    };
    for (const Case& c : {Case{ToothKind::Incisor, 0.40f, 0.50f}, Case{ToothKind::Canine, 0.38f, 0.555f},
                          Case{ToothKind::Molar, 0.49f, 0.40f}}) {
        const engine::Bounds b = art::MakeToothMesh(c.kind, 1).bounds();
        // The tolerance is absolute: an incisor passes with a width from 0.37 to 0.43, and a
        // canine crown may top out between 0.515 and 0.595.
        EXPECT_NEAR(b.size().x, c.width, 0.03f);
        EXPECT_NEAR(b.max.y, c.crownTop, 0.04f);
        // Root below the pivot, front face toward +z, roughly centred on the pivot.
        EXPECT_LT(b.min.y, -0.2f);
        EXPECT_GT(b.max.z, 0.05f);
        EXPECT_NEAR(b.center().x, 0.0f, 0.03f);
    }
}

TEST(ArtMouthMeshes, SeedsVaryTheToothButKeepItsTriangles) {
    const engine::Mesh a = art::MakeToothMesh(ToothKind::Incisor, 1);
    const engine::Mesh b = art::MakeToothMesh(ToothKind::Incisor, 2);
    EXPECT_FALSE(sameBytes(a, b));
    // With the triangles equal, the difference demanded above has to lie in the positions, normals
    // or uv. A seed may move vertices but may not change how they are joined.
    EXPECT_EQ(a.triangles(), b.triangles());
}

TEST(ArtMouthMeshes, DirtLayerIsTheSameTrianglesSlightlyOutside) {
    const engine::Mesh tooth = art::MakeToothMeshAt(7);
    const engine::Mesh dirt = art::MakeDirtLayerMesh(tooth);
    // The scraper measures the layer's triangles against the tooth's own count.
    EXPECT_EQ(dirt.triangles(), tooth.triangles());
    EXPECT_EQ(dirt.uv(), tooth.uv());
    // Divides the sizes axis by axis, giving one growth factor each. For a tooth 0.40 wide, the
    // layer has to be wider than 0.404 and narrower than 0.50.
    const glm::vec3 grow = dirt.bounds().size() / tooth.bounds().size();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GT(grow[axis], 1.01f);
        EXPECT_LT(grow[axis], 1.25f);
    }
}

TEST(ArtMouthLayout, TwelveDistinctTeethThatDoNotOverlap) {
    const auto teeth = art::MakeToothPlacements();
    std::vector<engine::Bounds> placed;
    for (int p = 0; p < art::kTeethCount; ++p) {
        const art::ToothPlacement& t = teeth[static_cast<std::size_t>(p)];
        EXPECT_EQ(t.position, p);
        // Positions 0 to 5 are the upper row and 6 to 11 the lower one. The neighbour checks for
        // the braces depend on the same split.
        EXPECT_EQ(t.upper, p < 6);
        EXPECT_EQ(t.kind, art::ToothKindAt(p));
        const engine::Mesh mesh = art::MakeToothMeshAt(p);
        engine::Bounds b;
        const glm::mat4 m = t.pose.matrix();
        // The box is grown from the posed vertices rather than from the corners of the unposed
        // box, which keeps it tight when a tooth is turned. A looser box would report overlaps
        // that are not there.
        for (const glm::vec3& v : mesh.positions()) b.encapsulate(glm::vec3(m * glm::vec4(v, 1.0f)));
        placed.push_back(b);
        // Front faces look toward the camera; upper crowns hang down, lower ones point up.
        const glm::vec3 front = t.pose.rotation * glm::vec3(0, 0, 1);
        // The z component of a turned unit vector is the cosine of its angle to +z, so 0.5 allows
        // a front face to turn by up to 60 degrees.
        EXPECT_GT(front.z, 0.5f) << p;
        const glm::vec3 crown = t.pose.rotation * glm::vec3(0, 1, 0);
        // A tolerance of 1e-4 on this cosine leaves less than one degree of lean, so in practice a
        // tooth may only spin about the vertical axis.
        EXPECT_NEAR(crown.y, t.upper ? -1.0f : 1.0f, 1e-4f) << p;
    }
    const auto volume = [](const engine::Bounds& b) { return b.size().x * b.size().y * b.size().z; };
    for (int i = 0; i < art::kTeethCount; ++i) {
        for (int j = i + 1; j < art::kTeethCount; ++j) {
            const engine::Bounds& a = placed[static_cast<std::size_t>(i)];
            const engine::Bounds& b = placed[static_cast<std::size_t>(j)];
            EXPECT_GT(glm::distance(a.center(), b.center()), 0.2f) << i << " " << j;
            // The shared region of two boxes runs from the larger minimum to the smaller maximum.
            // Where the boxes are apart on an axis, hi is below lo and the difference is negative.
            const glm::vec3 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
            // Without the clamp, two negative extents would multiply into a positive volume: -0.1,
            // -0.2 and 0.3 would give 0.006 for boxes that do not touch.
            const glm::vec3 overlap = glm::max(hi - lo, glm::vec3(0.0f));
            EXPECT_LT(overlap.x * overlap.y * overlap.z, 0.1f * std::min(volume(a), volume(b)))
                << i << " " << j;
        }
    }
    // Left to right as the camera (looking along -z) sees them: from +x to -x.
    for (int p : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10})
        EXPECT_GT(teeth[static_cast<std::size_t>(p)].pose.position.x,
                  teeth[static_cast<std::size_t>(p + 1)].pose.position.x);
    // A small gap between the jaws' crowns at the front.
    EXPECT_GT(placed[2].min.y - placed[8].max.y, 0.05f);
    // Teeth 2 and 8 are both third in their rows, one above the other. Together with the line
    // before, this keeps the gap between 0.05 and 0.4.
    EXPECT_LT(placed[2].min.y - placed[8].max.y, 0.4f);
}

TEST(ArtMouthShaped, PiecesOnlyWhereShapeTasksLandAndTheyTakeSecondsToGrind) {
    for (int p = 0; p < art::kTeethCount; ++p) {
        const auto shaped = art::MakeShapedPieces(p);
        // These are the two ends of each row. The optional and HasShapedVariant have to agree at
        // every position, not just at these four.
        const bool expected = p == 0 || p == 5 || p == 6 || p == 11;
        ASSERT_EQ(shaped.has_value(), expected) << p;
        EXPECT_EQ(art::HasShapedVariant(p), expected);
        if (!shaped) continue;
        // Replays the grinder's rule: a hit on a piece with L indices left vanishes it when L / base <
        // threshold.
        for (const engine::Mesh* piece : {&shaped->pieceA, &shaped->pieceB}) {
            const float base = static_cast<float>(shaped->base.triangles().size());
            std::size_t left = piece->triangles().size();
            int erased = 0;
            // With a base of 1200 indices, a piece of 600 and a threshold of 0.25, the loop still
            // runs at 300 left and stops at 297, after 101 triangles. The threshold has to be
            // above zero, because left is unsigned and would wrap instead of going negative.
            while (static_cast<float>(left) / base >= shaped->completionThreshold) {
                left -= 3;
                ++erased;
            }
            // Both pieces are held to the same stored number, so changing the triangle count of
            // one piece or of the base means that trianglesToGrind has to be worked out again.
            EXPECT_EQ(erased, shaped->trianglesToGrind) << p;
            EXPECT_GE(erased, 60) << p; // at least a second at 60 frames a second
            // The piece has to vanish while some of its triangles are still left, so the player
            // never needs to hit the very last one.
            EXPECT_LT(erased, static_cast<int>(piece->triangleCount())) << p;
        }
        // The lumps stick out of the crown rather than hide inside it.
        const engine::Bounds crown = shaped->base.bounds();
        for (const art::PartPose* pose : {&shaped->pieceAPose, &shaped->pieceBPose}) {
            // Takes the point 0.06 along the piece's own +z and carries it into the tooth's frame.
            // It has to fall outside the box of the base mesh, so +z of each piece pose must lead
            // out of the tooth.
            EXPECT_FALSE(crown.contains(pose->position + pose->rotation * glm::vec3(0, 0, 0.06f))) << p;
            EXPECT_GT(pose->position.y, 0.05f) << p;
        }
    }
}

TEST(ArtMouthCavity, DiscSitsInADimpleOnTheFrontOfTheCrown) {
    const art::CavityTooth cavity = art::MakeCavityMesh(3);
    const engine::Mesh plain = art::MakeToothMeshAt(3);
    // Equal triangle lists mean that vertex i is the same corner in both meshes, which the vertex
    // by vertex comparison below relies on.
    EXPECT_EQ(cavity.tooth.triangles(), plain.triangles());
    // Visible from the camera: front face, upper half of the crown.
    EXPECT_GT(cavity.cavityPose.position.z, 0.0f);
    EXPECT_GT(cavity.cavityPose.position.y, 0.15f);
    EXPECT_GT((cavity.cavityPose.rotation * glm::vec3(0, 0, 1)).z, 0.5f);
    // Every vertex of the hole tooth is at or inside the plain one (the fill copy covers it).
    for (std::size_t i = 0; i < plain.vertexCount(); ++i) {
        // The displacement is measured along the plain tooth's normal: negative is a dent, zero is
        // untouched, and 1e-5 leaves room for rounding.
        const glm::vec3 d = cavity.tooth.positions()[i] - plain.positions()[i];
        EXPECT_LE(glm::dot(d, plain.normals()[i]), 1e-5f);
    }
}

TEST(ArtMouthBraces, NeighboursAlongEachJawAndWiresMeetHalfway) {
    const auto teeth = art::MakeToothPlacements();
    // Goes from bracket to tooth to mouth, so the tooth's pose has to stand on the left.
    // Neighbouring brackets sit on differently posed teeth, and their wires can only be compared
    // in this common frame.
    const auto mouthFromBracket = [&](const art::BracketParts& b) {
        return teeth[static_cast<std::size_t>(b.position)].pose.matrix() * b.bracketPose.matrix();
    };
    // The far end of a wire: its vertex furthest from the ball, in the mouth frame.
    const auto wireTip = [&](const art::BracketParts& b, const engine::Mesh& wire) {
        // Starting at the ball's centre, at distance zero, lets any vertex away from the centre
        // replace it. The search runs in the bracket's frame and only the winner is transformed.
        glm::vec3 best = b.sphereCentre;
        for (const glm::vec3& v : wire.positions())
            if (glm::distance(v, b.sphereCentre) > glm::distance(best, b.sphereCentre)) best = v;
        return glm::vec3(mouthFromBracket(b) * glm::vec4(best, 1.0f));
    };
    for (int p = 0; p < art::kTeethCount; ++p) {
        const art::BracketParts b = art::MakeBracketParts(p);
        // The remainder by 6 stops the links at the ends of a row: tooth 6 gets -1 and not 5, and
        // tooth 5 gets -1 and not 6, since those two are in different jaws.
        EXPECT_EQ(b.leftNeighbor, p % 6 == 0 ? -1 : p - 1);
        EXPECT_EQ(b.rightNeighbor, p % 6 == 5 ? -1 : p + 1);
        // Looking only to the right visits each joint once, five per jaw.
        if (b.rightNeighbor < 0) continue;
        const art::BracketParts r = art::MakeBracketParts(b.rightNeighbor);
        EXPECT_EQ(r.leftNeighbor, p);
        // Each half reaches the midpoint (give or take the wire's rounded end).
        EXPECT_LT(glm::distance(wireTip(b, b.rightCylinder), wireTip(r, r.leftCylinder)), 0.04f) << p;
    }
}

TEST(ArtMouthPliers, EveryToothClipHasTheFiveEventsOnceInOrder) {
    const std::vector<std::string> order = {"OnStop", "OnChange", "ChangeTeeth", "FinalPlugingSound",
                                            "OnAnimComplete"};
    for (int p = 0; p < art::kTeethCount; ++p) {
        const engine::AnimationClip clip = art::MakePlierClip(p);
        EXPECT_EQ(clip.name, "plier" + std::to_string(p));
        EXPECT_GE(clip.length, 3.0f);
        EXPECT_LE(clip.length, 4.0f);
        // The loop below subscripts the clip's events by the length of the expected order, so the
        // counts must match first. Equal counts also rule out a repeated event.
        ASSERT_EQ(clip.events.size(), order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(clip.events[i].function, order[i]) << p;
            EXPECT_GT(clip.events[i].time, 0.0f);
            EXPECT_LE(clip.events[i].time, clip.length);
            if (i > 0) {
                EXPECT_GT(clip.events[i].time, clip.events[i - 1].time);
            }
        }
        std::set<std::string> paths;
        for (const auto& track : clip.tracks) paths.insert(track.path);
        // A set, so several tracks on one path count once, while an extra or missing path fails.
        // The empty path is the root, and the names have to match to the letter case.
        EXPECT_EQ(paths, (std::set<std::string>{"", "upperHandle", "lowerhandle"}));
    }
}

TEST(ArtMouthPliers, TheToothIsOutAtOnChangeAndHomeWhenTheClipEnds) {
    const engine::AnimationClip clip = art::MakePlierClip(8);
    // The root's position is an offset from the tooth's home, so zero means seated. If no target
    // has the empty path, the value of -99 makes the checks for zero fail.
    const auto rootAt = [&](float t) {
        for (const auto& target : clip.sample(t))
            if (target.path.empty()) return *target.position;
        return glm::vec3(-99.0f);
    };
    // Gives the handle's turn as Euler angles in degrees. The checks below use only the length of
    // that vector, so the direction in which the jaw opens does not matter.
    const auto handleAt = [&](float t) {
        for (const auto& target : clip.sample(t))
            if (target.path == "upperHandle") return glm::degrees(glm::eulerAngles(*target.rotation));
        return glm::vec3(-99.0f);
    };
    EXPECT_LT(glm::length(rootAt(art::PlierEventTime::OnStop)), 1e-5f);
    EXPECT_GT(rootAt(art::PlierEventTime::OnChange).y, 0.3f); // clear of the socket
    EXPECT_GT(glm::length(rootAt(art::PlierEventTime::ChangeTeeth)), 0.8f);
    EXPECT_LT(glm::length(rootAt(art::PlierEventTime::FinalPlugingSound)), 1e-5f);
    EXPECT_LT(glm::length(rootAt(clip.length)), 1e-5f);
    // Jaws closed while holding the tooth, open at the start and the end.
    EXPECT_NEAR(glm::length(handleAt(art::PlierEventTime::OnStop)), 0.0f, 1e-3f);
    EXPECT_GT(glm::length(handleAt(0.0f)), 10.0f);
    EXPECT_GT(glm::length(handleAt(clip.length)), 10.0f);
}

TEST(ArtMouthTextures, EnamelAndDirtAreRegisteredAndNotBlank) {
    // Has to come first, because the loop looks both pictures up in the global library that this
    // call fills.
    art::RegisterMouthTextures();
    for (const char* name : {"Tex_Enamel", "Tex_Dirt"}) {
        const engine::TextureImage* image = engine::TextureLibrary::global().find(name);
        ASSERT_NE(image, nullptr) << name;
        ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width * image->height * 4));
        // Packs red, green and blue into one number and leaves alpha out, so (1, 2, 3) becomes
        // 0x010203. Pixels that differ only in alpha count as one colour.
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < image->rgba.size(); i += 4)
            colours.insert(image->rgba[i] << 16 | image->rgba[i + 1] << 8 | image->rgba[i + 2]);
        EXPECT_GT(colours.size(), 20u) << name;
    }
    // The enamel is light all over; the dirt reads darker and greener-brown on average.
    const auto mean = [](const engine::TextureImage& image) {
        // Sums the bytes per channel, then divides by the pixel count and by 255, so the mean lies
        // between 0 and 1. An even channel value of 51 gives 0.2.
        glm::vec3 sum(0.0f);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            sum += glm::vec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
        return sum / static_cast<float>(image.rgba.size() / 4) / 255.0f;
    };
    const glm::vec3 enamel = mean(art::MakeEnamelTexture());
    const glm::vec3 dirt = mean(art::MakeDirtTexture());
    EXPECT_GT(enamel.b, 0.8f);
    EXPECT_LT(dirt.b, 0.45f);
    EXPECT_GT(dirt.g, dirt.b);
}

} // namespace
