// The mouth stage as built: every authored piece and field the tools rely on, and the close-up as rendered.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/CatalogueJson.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Screen.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenRotation.h"
#include "flow/RenderTeethRef.h"
#include "flow/TeethIndicator.h"
#include "flow/TeethRef.h"
#include "scenes/clinic/MouthStage.h"
#include "tools/BracesJointScript.h"
#include "tools/BracesTrigger.h"
#include "tools/ColorToolScript.h"
#include "tools/GridMaskCounter.h"
#include "tools/HoleFillScript.h"
#include "tools/MaskEnableOnTrigger.h"
#include "tools/PixelInstantiateTemp.h"
#include "tools/PlierAnim.h"
#include "tools/PlierToolScript.h"
#include "tools/RayCastingTool.h"
#include "tools/ShapeProgress.h"
#include "tools/ShapeToolScript.h"
#include "tools/ToolRotate.h"
#include "tools/ToolTrigger.h"

namespace {

using engine::GameObject;

// The order is the index order of the stage's tools, so position k here labels tool(k), and the
// names are also compared with those of the built objects. Reordering one side without the other
// breaks the checks that use fixed numbers, such as 3 for Color.
const char* const kToolNames[7] = {"Bling", "Braces", "Change", "Color", "Dirt", "Fill", "Shape"};

// A load failure is recorded and an empty catalogue returned, so the result is not dereferenced
// when it is absent.
LevelManager ShippedCatalogue() {
    auto loaded = LoadCatalogue(std::string(SMILE_SOURCE_DIR) + "/assets/levels.json");
    EXPECT_TRUE(loaded.ok());
    return loaded.ok() ? *loaded.catalogue : LevelManager{};
}

// Builds only the mouth stage in an otherwise empty scene. No test in this fixture runs a frame,
// so the checks see the objects as they were authored, before any component has updated them.
class MouthStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = &runtime.scenes().createScene("S");
        holder = &scene->createObject("CloseUp");
        parts = BuildMouthStage(*scene, *holder, ShippedCatalogue());
    }
    // Dereferences without a check, so a caller must know that the piece exists; the wiring test
    // looks at the pointer before it calls this.
    GameObject& tooth(int p) const { return *parts.teethPositions[static_cast<size_t>(p)]; }
    GameObject& tool(int k) const { return *parts.tools[static_cast<size_t>(k)]; }

    // Declared first and so destroyed last, after the parts that refer to objects in its scene.
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    GameObject* holder = nullptr;
    MouthStageParts parts;
};

// One row per authored expectation: what it is (printed when it fails) and the check.
struct Expectation {
    std::string what;
    // Held as a function so that a row can be listed early and evaluated later, once the whole
    // table is complete.
    std::function<bool()> holds;
};

// First collects rows, then evaluates them at the end with non-fatal checks, so one run lists each
// broken piece by name. Where a piece is needed to describe further rows, its own row is added
// first and the dependent ones are skipped if it is absent.
TEST_F(MouthStageTest, EveryAuthoredPieceIsWired) {
    std::vector<Expectation> table;
    auto add = [&](std::string what, std::function<bool()> holds) {
        table.push_back({std::move(what), std::move(holds)});
    };
    add("MouthStage root at (0, 0, -50)", [&] {
        return parts.root && glm::distance(parts.root->transform().position(), glm::vec3(0, 0, -50)) < 1e-4f;
    });
    for (int p = 0; p < 12; ++p) {
        const std::string at = "teethPositions[" + std::to_string(p) + "]";
        // The row runs after this loop has ended, so p has to be copied; a reference to it would
        // dangle by then.
        add(at, [&, p] { return bool(parts.teethPositions[static_cast<size_t>(p)]); });
        if (!parts.teethPositions[static_cast<size_t>(p)]) continue;
        GameObject& t = tooth(p);
        TeethRef* ref = t.getComponent<TeethRef>();
        add(at + " TeethRef.teethPos", [=] { return ref && ref->teethPos == p; });
        if (!ref) continue;
        // Here t is itself a reference, so capturing it by reference leads to the tooth object,
        // which lives on in the scene, and not to a local of this loop.
        add(at + " mesh + renderer", [&t] {
            auto* f = t.getComponent<engine::MeshFilter>();
            return f && f->currentMesh() && f->currentMesh()->triangleCount() >= 200 &&
                   t.getComponent<engine::MeshRenderer>();
        });
        add(at + " particle", [=] { return bool(ref->particle); });
        // Finding a child called "hole" is not enough: the reference must point to that very
        // child, because code using the field and code searching by name have to reach the same
        // object. It must also start switched off.
        add(at + " hole: inactive child \"hole\" with a renderer", [=, &t] {
            return ref->hole && ref->hole.get() == t.findChild("hole") && !ref->hole->activeSelf() &&
                   ref->hole->getComponent<engine::MeshRenderer>();
        });
        add(at + " plier: inactive, clip \"plier" + std::to_string(p) + "\" with its five events, PlierAnim",
            [=] {
                if (!ref->plier || ref->plier->activeSelf() || !ref->plier->getComponent<PlierAnim>())
                    return false;
                auto* player = ref->plier->getComponent<engine::AnimationPlayer>();
                auto* state = player ? player->state("plier" + std::to_string(p)) : nullptr;
                // The tooth's number is part of the clip name, so tooth 3 needs a clip "plier3"
                // that is also the default. A default left over from another tooth fails even if
                // the right clip is present.
                return state && state->clip && state->clip->events.size() == 5 &&
                       player->defaultClip == "plier" + std::to_string(p) &&
                       ref->plier->findChild("upperHandle") && ref->plier->findChild("lowerhandle");
            });
        add(at + " braces: inactive bracket with Sphere / LeftCylinder / RightCylinder", [=] {
            auto* joint = ref->braces ? ref->braces->getComponent<BracesJointScript>() : nullptr;
            return joint && !ref->braces->activeSelf() && joint->Sphere && joint->LeftCylinder &&
                   joint->RightCylinder && !joint->Sphere->activeSelf() &&
                   joint->Sphere->parent() == ref->braces.get();
        });
        // The twelve teeth form two rows, 0 to 5 and 6 to 11, and the neighbour chain must break
        // between them. Tooth 5 has 4 on its left and nothing on its right; tooth 6 has nothing on
        // its left, although 5 comes just before it by number.
        const bool rowStart = p == 0 || p == 6, rowEnd = p == 5 || p == 11;
        // Captures this explicitly because the row calls tooth() to reach the brackets on either
        // side.
        add(at + " braces neighbours along the jaw", [=, this] {
            auto* joint = ref->braces ? ref->braces->getComponent<BracesJointScript>() : nullptr;
            if (!joint) return false;
            // At the start of a row the reference must be empty; elsewhere it must be the exact
            // bracket of the tooth before, so a link to the wrong bracket fails as well as a
            // missing one.
            const bool left =
                rowStart ? !joint->leftNeighbor
                         : joint->leftNeighbor.get() == tooth(p - 1).getComponent<TeethRef>()->braces.get();
            const bool right =
                rowEnd ? !joint->rightNeighbor
                       : joint->rightNeighbor.get() == tooth(p + 1).getComponent<TeethRef>()->braces.get();
            return left && right;
        });
        add(at + " bracesIndicate: inactive trigger tagged \"Braces\" with a TeethIndicator, child of the "
                 "tooth",
            [=, &t] {
                // May be null when the indicator was not assigned; the tests below then stop at m
                // and the row fails without touching it.
                GameObject* m = ref->bracesIndicate.get();
                auto* c = m ? m->getComponent<engine::Collider>() : nullptr;
                return m && m->parent() == &t && !m->activeSelf() && m->compareTag("Braces") && c &&
                       c->isTrigger && m->getComponent<TeethIndicator>();
            });
        // Only the four teeth at the ends of the two rows can be shaped. For the other eight the
        // row demands the opposite, that no "shaped" child exists.
        const bool shaped = p == 0 || p == 5 || p == 6 || p == 11;
        add(at + (shaped ? " has" : " has no") + std::string(" inactive \"shaped\""), [=, &t] {
            GameObject* s = t.findChild("shaped");
            if (!shaped) return s == nullptr;
            auto* progress = s ? s->getComponent<ShapeProgress>() : nullptr;
            if (!progress || s->activeSelf() || !progress->a || !progress->b) return false;
            // Both halves must be direct children on layer 13 with the "Shape" tag, a mesh
            // collider and an indicator; one incomplete half fails the row.
            for (GameObject* piece : {progress->a.get(), progress->b.get()})
                if (piece->parent() != s || piece->layer() != 13 || !piece->compareTag("Shape") ||
                    !piece->getComponent<engine::MeshCollider>() || !piece->getComponent<TeethIndicator>())
                    return false;
            // The threshold must lie strictly between the ends: at 0 the shaping would count as
            // done before it began, and at 1 it would leave no tolerance.
            return progress->completionThreshold > 0.0f && progress->completionThreshold < 1.0f;
        });
    }

    add("renderTeethRef with 12 inactive paint areas", [&] {
        if (!parts.renderTeethRef || parts.renderTeethRef->renderTeethObjects.size() != 12) return false;
        for (auto& area : parts.renderTeethRef->renderTeethObjects)
            if (!area || area->activeSelf()) return false;
        return true;
    });
    // Guards the indexing below. With any other number of areas, the row above already reports the
    // failure and the per-area rows are left out.
    if (parts.renderTeethRef && parts.renderTeethRef->renderTeethObjects.size() == 12)
        for (int p = 0; p < 12; ++p) {
            GameObject& area = *parts.renderTeethRef->renderTeethObjects[static_cast<size_t>(p)];
            const std::string at = "renderTeethObjects[" + std::to_string(p) + "]";
            add(at + " GridMaskCounter with GridRef and 324 masks", [&area, p] {
                auto* c = area.getComponent<GridMaskCounter>();
                // GridRef ties the counter to its tooth, so it must equal the area's own index.
                return c && c->GridRef == p && c->spriteMasks.size() == 324;
            });
            add(at + " 324 cells: trigger, mask off, tween off, counter wired", [&area] {
                auto* counter = area.getComponent<GridMaskCounter>();
                auto cells = area.getComponentsInChildren<MaskEnableOnTrigger>(true);
                if (cells.size() != 324) return false;
                // Each cell must start with its mask and its spin switched off, otherwise the area
                // would begin partly painted or already moving. It must also report to the counter
                // of its own area; one wired to another area's counter would add progress to the
                // wrong tooth.
                for (MaskEnableOnTrigger* cell : cells) {
                    GameObject& o = cell->gameObject();
                    auto* box = o.getComponent<engine::BoxCollider>();
                    auto* mask = o.getComponent<engine::SpriteMask>();
                    auto* spin = o.getComponent<engine::TweenRotation>();
                    if (!box || !box->isTrigger || !mask || mask->enabled() || !spin || spin->enabled() ||
                        cell->gridMaskCounter.get() != counter)
                        return false;
                }
                return true;
            });
            add(at + " PixelInstantiateTemp with a template", [&area] {
                auto* t = area.getComponent<PixelInstantiateTemp>();
                return t && t->pixelTemplate;
            });
            add(at + " RT_Cam: orthographic 0.5 into its render texture", [&area, p] {
                GameObject* o = area.findChild("RT_Cam");
                auto* cam = o ? o->getComponent<engine::Camera>() : nullptr;
                // The exact comparison is sound because 0.5 has an exact floating-point form. The
                // target must be the texture named for this same tooth.
                return cam && cam->orthographic() && cam->orthographicSize == 0.5f &&
                       cam->targetTexture == PaintRenderTextureName(p);
            });
            add(at + " Cursor tagged \"Cursor\" with a collider", [&area] {
                GameObject* c = area.findChild("Cursor");
                return c && c->compareTag("Cursor") && c->getComponent<engine::Collider>();
            });
        }

    add("toolParent: rigid body, \"OnChange\" state machine, ToolRotate", [&] {
        auto* sm =
            parts.toolParent ? parts.toolParent->getComponent<engine::AnimatorStateMachine>() : nullptr;
        if (!sm || !parts.toolParent->getComponent<engine::Rigidbody>() ||
            !parts.toolParent->getComponent<ToolRotate>())
            return false;
        // Name and type must both match: a parameter called "OnChange" that is not a trigger does
        // not count.
        for (const auto& param : sm->graph().parameters)
            if (param.name == "OnChange" && param.type == engine::AnimatorParameterType::Trigger) return true;
        return false;
    });
    for (int k = 0; k < 7; ++k) {
        const std::string at = std::string("tools[") + kToolNames[k] + "]";
        add(at + " inactive under the holder, named, with a tilt state machine and a circle or tip", [&, k] {
            // Tools start inactive beneath the shared holder. The path "Model/Tip" is part of the
            // contract, since the tool rows below find the working scripts through it.
            GameObject* t = parts.tools[static_cast<size_t>(k)].get();
            return t && t->name() == kToolNames[k] && !t->activeSelf() &&
                   t->parent() == parts.toolParent.get() && t->getComponent<engine::AnimatorStateMachine>() &&
                   t->findChild("Model/Tip");
        });
    }
    // Yields null for a missing tool or tip, so the rows can test the result and fail in the
    // ordinary way. The rows capture this helper by reference, which works because they are
    // evaluated before the function ends.
    auto tip = [&](int k) {
        return parts.tools[static_cast<size_t>(k)] ? tool(k).findChild("Model/Tip") : nullptr;
    };
    add("Bling: circle", [&] { return tip(0) && tip(0)->findChild("circle"); });
    add("Braces: BracesTrigger on a trigger", [&] {
        return tip(1) && tip(1)->getComponent<BracesTrigger>() &&
               tip(1)->getComponent<engine::Collider>()->isTrigger;
    });
    add("Change: ToolTrigger and PlierToolScript handles", [&] {
        // Unlike the other tool scripts, this one is looked up on the tool itself and not on its
        // tip. The handles are checked by name as well, so swapping the two fails.
        auto* script = parts.tools[2] ? tool(2).getComponent<PlierToolScript>() : nullptr;
        return tip(2) && tip(2)->getComponent<ToolTrigger>() && script && script->upperHandle &&
               script->lowerhandle && script->upperHandle->name() == "upperHandle" &&
               script->lowerhandle->name() == "lowerhandle";
    });
    add("Color: particle, circle, RT_Cam and 12 cursors", [&] {
        auto* s = tip(3) ? tip(3)->getComponent<ColorToolScript>() : nullptr;
        // The camera size must match the 0.5 required of each paint area's RT_Cam above, and there
        // must be one cursor for each of the 12 areas before they are indexed.
        if (!s || !s->particle || !s->circle || !s->RT_Cam || s->RT_Cam->orthographicSize != 0.5f ||
            s->brushCursor.size() != 12)
            return false;
        // Cursor p must sit directly under paint area p. If two were swapped, painting one tooth
        // would move the cursor over another.
        for (int p = 0; p < 12; ++p)
            if (!s->brushCursor[static_cast<size_t>(p)] ||
                s->brushCursor[static_cast<size_t>(p)]->parent() !=
                    parts.renderTeethRef->renderTeethObjects[static_cast<size_t>(p)].get())
                return false;
        return true;
    });
    add("Dirt: particle, dirtparticle, circle", [&] {
        auto* s = tip(4) ? tip(4)->getComponent<RayCastingTool>() : nullptr;
        return s && s->particle && s->dirtparticle && s->circle;
    });
    add("Fill: particle, circle", [&] {
        auto* s = tip(5) ? tip(5)->getComponent<HoleFillScript>() : nullptr;
        return s && s->particle && s->circle;
    });
    add("Shape: particle, circle", [&] {
        auto* s = tip(6) ? tip(6)->getComponent<ShapeToolScript>() : nullptr;
        return s && s->particle && s->circle;
    });

    for (const Expectation& e : table) EXPECT_TRUE(e.holds()) << e.what;
}

// The resting tool's working ray runs into the front teeth: its tip points at the mouth from in front.
TEST_F(MouthStageTest, EachToolsTipFacesTheTeethFromInFront) {
    for (int k = 0; k < 7; ++k) {
        GameObject* tip = tool(k).findChild("Model/Tip");
        ASSERT_NE(tip, nullptr) << kToolNames[k];
        // The Color tool, index 3, works along its negative x axis and the others along negative
        // z, so the direction to test depends on the tool.
        const glm::vec3 local = k == 3 ? glm::vec3(-1, 0, 0) : glm::vec3(0, 0, -1);
        // The zero in the fourth component makes this a direction, so the tip's position does not
        // enter into it; normalising then removes any scale in the model.
        const glm::vec3 dir =
            glm::normalize(glm::vec3(tip->transform().localToWorld() * glm::vec4(local, 0.0f)));
        // For a unit vector, z below -0.7 means pointing within about 45 degrees of straight into
        // the mouth.
        EXPECT_LT(dir.z, -0.7f) << kToolNames[k] << " rays run towards the teeth";
        const glm::vec3 at = tip->transform().position();
        // The stage root is at z = -50 and the tools come from the larger z side. A tip must
        // therefore be above -50, but below -49.75 for the touch tools or -49.4 for the ray tools:
        // -49.5 is fine for Dirt and too far out for Braces.
        EXPECT_GT(at.z, -50.0f) << kToolNames[k] << " tip in front of the front teeth";
        // The braces (1) and the pliers (2) work by touch and rest close; the ray tools a little further out.
        const bool byTouch = k == 1 || k == 2;
        EXPECT_LT(at.z, byTouch ? -49.75f : -49.4f) << kToolNames[k] << " tip close to the teeth";
        EXPECT_GE(at.y, 2.2f) << kToolNames[k];
        EXPECT_LE(at.y, 4.2f) << kToolNames[k];
    }
}

// The documented close-up pose looks at the mouth: every tooth centre projects inside the picture.
TEST_F(MouthStageTest, CloseUpCameraSeesEveryTooth) {
    // The pose is tried on a temporary camera, so the test depends on the pose function alone and
    // not on how a game scene sets up its cameras.
    const CameraPose pose = closeUpCameraPose();
    GameObject& camObject = scene->createObject("TestCam");
    camObject.transform().setPosition(pose.position);
    camObject.transform().setRotation(pose.rotation);
    engine::Camera& cam = camObject.addComponent<engine::Camera>();
    cam.fieldOfView = pose.fieldOfView;
    // The picture's proportions affect the horizontal projection, so the portrait size is set
    // before projecting and the result does not depend on an earlier screen size.
    engine::Screen::set(720, 1280);
    for (int p = 0; p < 12; ++p) {
        const glm::vec3 v = cam.WorldToViewportPoint(tooth(p).transform().position());
        // Checked separately because a point behind the camera can still project to x and y values
        // inside the picture.
        EXPECT_GT(v.z, 0.0f) << p;
        EXPECT_GT(v.x, 0.05f) << p;
        EXPECT_LT(v.x, 0.95f) << p;
        // The vertical margin is a fifth of the picture at top and bottom, against a twentieth at
        // the sides: the row of teeth may nearly fill the width but must stay in the middle of the
        // height.
        EXPECT_GT(v.y, 0.2f) << p;
        EXPECT_LT(v.y, 0.8f) << p;
    }
}

} // namespace
