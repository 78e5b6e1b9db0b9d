// Each finished tooth is reported once through the real tools: on the game scene, a tooth its tool has
// finished and then works on again is not reported a second time.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "flow/TeethRef.h"
#include "scenes/art/ToolArt.h"
#include "support/LevelFlowTestSupport.h"
#include "tools/ShapeProgress.h"

namespace {

constexpr int kRestTooth = 3; // the front tooth the tools rest on

bool IsBelow(const engine::GameObject* o, const engine::GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// The helpers are public: the table's rows drive the fixture through them.
class ToothReportedOnce : public level_flow_test::LevelFlowFixture {
  public:
    using LevelFlowFixture::frame;
    using LevelFlowFixture::run;

    // A level of one task of `taskKind` on `teeth`, its tool up and settled, the tip found.
    GameManager& startTask(GPType taskKind, std::vector<int> teeth) {
        firstLevelIs({level_flow_test::taskOf(taskKind, std::move(teeth))});
        GameManager& gm = loadAndStart();
        run(1.5);
        kind = taskKind;
        tip = gm.tools[kind]->findChild(art::kToolTipPath);
        restTip = tip->transform().localToWorld();
        runtime->setInputSource(&input);
        return gm;
    }
    void at(int ahead, const std::string& line) {
        input.load(std::to_string(engine::Time::frameCount() + ahead) + " " + line + "\n");
    }
    engine::GameObject& tooth(int p) {
        return *GameManager::instance->teethPositions[static_cast<std::size_t>(p)];
    }

    // The resting orientation carried from the front tooth to tooth p.
    void aimAt(int p) {
        const glm::mat4 m = tooth(p).transform().localToWorld() *
                            glm::inverse(tooth(kRestTooth).transform().localToWorld()) * restTip;
        tip->transform().setRotation(
            glm::quat_cast(glm::mat3(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                                     glm::normalize(glm::vec3(m[2])))));
        tip->transform().setPosition(glm::vec3(m[3]));
    }
    glm::vec3 rayDirection() const {
        return tip->transform().transformDirection(kind == GPType::Color ? glm::vec3(-1, 0, 0)
                                                                         : glm::vec3(0, 0, -1));
    }
    static std::optional<glm::vec3> centroid(const engine::GameObject& o, std::size_t k) {
        const auto* filter = o.getComponent<engine::MeshFilter>();
        const engine::Mesh* mesh = filter ? filter->currentMesh() : nullptr;
        if (!mesh || mesh->triangleCount() == 0) return std::nullopt;
        return o.transform().transformPoint(mesh->triangleCentroid(k % mesh->triangleCount()));
    }
    // The tip 0.15 in front of the next triangle of `work` whose ray meets `tag` on tooth p; false if none.
    bool aimNextTriangle(int p, const std::vector<engine::GameObject*>& work, const char* tag) {
        for (engine::GameObject* o : work) {
            if (!o || !o->activeInHierarchy()) continue;
            const std::size_t count = o->getComponent<engine::MeshFilter>()->currentMesh()->triangleCount();
            for (std::size_t k = 0; k < count; ++k) {
                tip->transform().setPosition(*centroid(*o, triangle++) - rayDirection() * 0.15f);
                auto hit = engine::Physics::Raycast(tip->transform().position(), rayDirection(), 5.0f);
                if (hit && hit->gameObject->compareTag(tag) && IsBelow(hit->gameObject, tooth(p)))
                    return true;
            }
        }
        return false;
    }
    // Frames with the pointer held, the tip moved over `work` before each one; stops early when `done`.
    void strokes(int p, std::function<std::vector<engine::GameObject*>()> work, const char* tag, int frames,
                 std::function<bool()> done = {}) {
        for (int i = 0; i < frames && !(done && done()); ++i) {
            aimNextTriangle(p, work(), tag);
            frame();
        }
    }

    void TearDown() override {
        if (runtime) runtime->setInputSource(nullptr);
        LevelFlowFixture::TearDown();
    }

    GPType kind = GPType::Dirt;
    engine::GameObject* tip = nullptr;
    glm::mat4 restTip{1.0f};
    std::size_t triangle = 0;
    engine::ScriptedInput input;
};

// One row per tool that can be driven simply: how it finishes tooth `first`, then how it works on it again.
struct OnceCase {
    const char* name;
    GPType kind;
    int first, second;
    std::function<void(ToothReportedOnce&, GameManager&)> finish;
    std::function<void(ToothReportedOnce&, GameManager&)> again;
};

TEST_F(ToothReportedOnce, AFinishedToothWorkedOnAgainIsNotReportedAgain) {
    auto copyOf = [](ToothReportedOnce& t, int p, const char* name) {
        return [&t, p, name] { return std::vector<engine::GameObject*>{t.tooth(p).findChild(name)}; };
    };
    auto pieces = [](ToothReportedOnce& t, int p) {
        return [&t, p] {
            auto* progress = t.tooth(p).findChild("shaped")->getComponent<ShapeProgress>();
            return std::vector<engine::GameObject*>{progress->a.get(), progress->b.get()};
        };
    };
    const auto reported = [](GameManager& gm) { return [&gm] { return gm.teeth > 0; }; };
    const OnceCase cases[] = {
        {"Dirt", GPType::Dirt, 3, 8,
         [&](ToothReportedOnce& t, GameManager& gm) {
             t.strokes(3, copyOf(t, 3, "Dirt_Tooth"), "Dirt", 600, reported(gm));
         },
         [&](ToothReportedOnce& t, GameManager&) {
             t.aimAt(3);
             t.run(1.0); // the copy is gone: the resting scraper scrubs the bare tooth
         }},
        {"Fill", GPType::Fill, 3, 8,
         [&](ToothReportedOnce& t, GameManager& gm) {
             t.strokes(3, copyOf(t, 3, "Fill_Tooth"), "Fill", 300, reported(gm));
         },
         [&](ToothReportedOnce& t, GameManager&) { t.run(1.0); }},
        {"Shape", GPType::Shape, 5, 0,
         [&](ToothReportedOnce& t, GameManager& gm) {
             t.aimAt(5);
             t.strokes(5, pieces(t, 5), "Shape", 1200, reported(gm));
         },
         [&](ToothReportedOnce& t, GameManager&) {
             t.aimAt(5);
             t.run(1.0);
         }},
        {"Color", GPType::Color, 3, 8,
         [&](ToothReportedOnce& t, GameManager& gm) {
             t.strokes(3, copyOf(t, 3, "Color_Tooth"), "Color", 1500, reported(gm));
         },
         [&](ToothReportedOnce& t, GameManager&) { t.strokes(3, copyOf(t, 3, "Color_Tooth"), "Color", 60); }},
        {"Braces", GPType::Braces, 3, 8,
         [&](ToothReportedOnce& t, GameManager&) {
             t.tip->transform().setPosition(
                 t.tooth(3).getComponent<TeethRef>()->bracesIndicate->transform().position());
             t.run(0.2);
         },
         [&](ToothReportedOnce& t, GameManager&) {
             t.tip->transform().setPosition(t.tip->transform().position() + glm::vec3(0, 1, 0));
             t.run(0.2);
             t.tip->transform().setPosition(
                 t.tooth(3).getComponent<TeethRef>()->bracesIndicate->transform().position());
             t.run(0.5);
         }},
        // The pliers' tip on the tooth takes it; a pull, then the clip runs by itself to its end.
        {"Change", GPType::Change, 3, 8,
         [&](ToothReportedOnce& t, GameManager&) {
             if (engine::GameObject* copy = t.tooth(3).findChild("Change_Tooth")) {
                 t.tip->transform().setPosition(*t.centroid(*copy, 0));
                 t.run(0.2);
             }
             t.at(1, "pointer-down 10 10");
             t.at(2, "pointer-move 60 10");
             t.at(96, "pointer-up");
             t.run(4.5);
         },
         [&](ToothReportedOnce& t, GameManager&) {
             // The pliers tool is back; on the new tooth a press and drag take nothing.
             t.tip->transform().setPosition(*t.centroid(*t.tooth(3).findChild("Change_Tooth"), 0));
             t.run(0.2);
             t.at(1, "pointer-down 10 10");
             t.at(2, "pointer-move 60 10");
             t.at(60, "pointer-up");
             t.run(1.5);
         }},
    };
    for (const OnceCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& gm = startTask(c.kind, {c.first, c.second});
        ASSERT_NE(tip, nullptr);
        if (c.kind != GPType::Change && c.kind != GPType::Braces) at(1, "pointer-down 10 10");
        c.finish(*this, gm);
        ASSERT_EQ(gm.teeth, 1) << "the tool finishes its tooth";
        c.again(*this, gm);
        EXPECT_EQ(gm.teeth, 1) << "worked on again, it is not reported again";
        at(1, "pointer-up");
        frame();
        triangle = 0;
    }
}

} // namespace
