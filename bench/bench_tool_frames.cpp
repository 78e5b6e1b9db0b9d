// Cost of one game-loop frame (behaviours, physics steps, sequences; no drawing) in the real game scene while
// each tool works on a tooth, beside an idle frame of the same scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/CatalogueJson.h"
#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "flow/DevShortcuts.h"
#include "flow/GameManager.h"
#include "flow/RenderTeethRef.h"
#include "flow/TeethRef.h"
#include "scenes/GameScenes.h"
#include "scenes/art/ToolArt.h"
#include "screens/UIHandler.h"
#include "tools/BlingToolScript.h"
#include "tools/ColorToolScript.h"
#include "tools/HoleFillScript.h"
#include "tools/RayCastingTool.h"
#include "tools/ShapeProgress.h"
#include "tools/ShapeToolScript.h"

namespace {

// The phone's frame; 50 physics steps a second, so five frames in six run one step.
constexpr double kFrame = 1.0 / 60.0;
// The front upper tooth the tools rest on.
constexpr int kRestTooth = 3;
// Pain above this is put back to 0 between frames, so no tool fails the level or cuts the reward.
constexpr float kPainReset = 0.5f;
// How far in front of the tooth the tips are held, as they rest.
constexpr float kStandOff = 0.15f;
// The finger's sideways step per pulling frame: far enough from any earlier press to keep the pliers going.
constexpr float kPullStep = 5.0f;

// The bench's finger: whatever was queued since the last frame arrives with the next one.
class Finger : public engine::InputSource {
  public:
    std::vector<engine::InputEvent> poll(std::int64_t, double) override {
        return std::exchange(pending_, {});
    }
    void down(glm::vec2 p) {
        send(engine::InputEvent::Type::PointerDown, p);
        held_ = true;
    }
    void moveTo(glm::vec2 p) { send(engine::InputEvent::Type::PointerMove, p); }
    void up() {
        if (held_) send(engine::InputEvent::Type::PointerUp, position_);
        held_ = false;
    }
    glm::vec2 position() const { return position_; }

  private:
    void send(engine::InputEvent::Type type, glm::vec2 p) {
        engine::InputEvent e;
        e.type = type;
        e.position = p;
        position_ = p;
        pending_.push_back(e);
    }
    std::vector<engine::InputEvent> pending_;
    glm::vec2 position_{10.0f, 10.0f};
    bool held_ = false;
};

// What a tool works on, and how the bench keeps it working.
struct ToolCase {
    const char* label;
    GPType kind;
    std::vector<int> teeth; // the task's teeth, worked on in this order
    bool working = true;    // the pointer is held; false for the idle frames
    const char* tag = "";   // the ray tools: what their work ray must hit
    float rayLength = 0.0f;
    bool sweep = false; // the tip moves on to the next spot of the tooth each frame
    int iterations = 0; // fixed frame count where restarts are frequent; 0: as many as the minimum time takes
};

bool IsBelow(const engine::GameObject* o, const engine::GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// The game scene with the shipped catalogue (first level replaced by one task), an in-memory save and the
// loopback mix, as the level-flow tests load it.
class GameSession {
  public:
    explicit GameSession(const ToolCase& c) : case_(c) {
        engine::AudioSystem::openLoopback();
        SavedProgress::use(store_.get());
        auto loaded = LoadCatalogue(SMILE_DEFAULT_CONTENT);
        if (!loaded.ok()) {
            error_ = "catalogue does not load";
            return;
        }
        catalogue_ = *loaded.catalogue;
        GamePlays task;
        task.type = c.kind;
        for (int p : c.teeth) task._teeths.push_back(Teeths{p});
        catalogue_._LevelsData._Levels[0]._gamePlays = {task};
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->setInputSource(&finger_);
        GameScenes::RegisterAll(runtime_->registry(), catalogue_);
        GameManager::onLevelComplete.add(this, &GameSession::levelEnded);
        GameManager::onLevelFailed.add(this, &GameSession::levelEnded);
    }
    ~GameSession() {
        GameManager::onLevelComplete.remove(this, &GameSession::levelEnded);
        GameManager::onLevelFailed.remove(this, &GameSession::levelEnded);
        runtime_.reset();
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
    }

    const std::string& error() const { return error_; }
    int restarts() const { return restarts_; }
    int teethFinished() const { return finished_; }
    void frame() { runtime_->frame(kFrame); }

    // The level from the start: the scene reloaded, the play button's start, the tool up and resting.
    bool restart() {
        ++restarts_;
        if (gm_ && GameManager::instance.get() == gm_)
            finished_ += static_cast<int>(
                std::count_if(case_.teeth.begin(), case_.teeth.end(), [this](int p) { return finished(p); }));
        finger_.up();
        levelOver_ = false;
        store_->SetInt(SaveKeys::level, 0);
        GameManager::CurrentSelectedplayer = 0;
        GameManager::isColor_teeth = false;
        GameManager::isBarprogress = true;
        GameManager::state = Menu;
        DevShortcuts::playOnLoad = false;
        UIHandler::isRestart = false;
        if (!runtime_->scenes().LoadScene(GameScenes::kGameSceneIndex))
            return fail("game scene does not load");
        frame();
        if (!GameManager::instance) return fail("no game manager");
        DevShortcuts::StartLevel();
        // The tool comes up and settles into its tilt (the resting pliers may already take the front tooth).
        for (int i = 0; i < 90; ++i) frame();
        gm_ = GameManager::instance.get();
        engine::GameObject* tool = gm_->tools[case_.kind].get();
        if (!tool || gm_->currentTool.get() != tool) return fail("the task's tool is not up");
        tip_ = tool->findChild(art::kToolTipPath);
        if (!tip_) return fail("the tool has no tip");
        restTip_ = tip_->transform().localToWorld();
        target_ = -1;
        if (!case_.working) return true;
        finger_.down({10.0f, 10.0f});
        if (!nextTooth()) return fail("the tool finds no tooth of its task to work on");
        return true;
    }

    // Between timed frames: the tip stays on (or moves over) an unfinished tooth, a finished level starts
    // again, and the pain goes back to 0.
    bool prepare() {
        if (levelOver_ || GameManager::instance.get() != gm_) return restart();
        if (engine::Image* pain = UIHandler::instance ? UIHandler::instance->painBar.get() : nullptr;
            pain && pain->fillAmount() > kPainReset)
            pain->setFillAmount(0.0f);
        if (!case_.working) return true;
        if (finished(target_) && !nextTooth()) return restart();
        if (case_.kind == GPType::Change) finger_.moveTo(finger_.position() + glm::vec2(kPullStep, 0.0f));
        if (case_.tag[0] != '\0' && (case_.sweep || !aimHits()) && !aimNext()) {
            // Nothing left to hit on this tooth (a stroke across a half-erased tooth): on to the next one.
            skipped_.push_back(target_);
            if (!nextTooth()) return restart();
        }
        return true;
    }

  private:
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }
    void levelEnded() { levelOver_ = true; }

    engine::GameObject& tooth(int p) const { return *gm_->teethPositions[static_cast<std::size_t>(p)]; }
    // Whether the tool has finished tooth p, read off what it changes on the tooth.
    bool finished(int p) const {
        if (p < 0) return true;
        engine::GameObject& t = tooth(p);
        TeethRef* ref = t.getComponent<TeethRef>();
        switch (case_.kind) {
        case GPType::Dirt: {
            engine::GameObject* copy = t.findChild("Dirt_Tooth");
            return !copy || !copy->activeSelf();
        }
        case GPType::Fill: {
            engine::GameObject* copy = t.findChild("Fill_Tooth");
            return !copy || !copy->compareTag("Fill");
        }
        case GPType::Shape: {
            auto* progress =
                t.findChild("shaped") ? t.findChild("shaped")->getComponent<ShapeProgress>() : nullptr;
            return !progress || ((!progress->a || !progress->a->activeSelf()) &&
                                 (!progress->b || !progress->b->activeSelf()));
        }
        case GPType::Color: {
            const auto& areas = gm_->renderTeethRef->renderTeethObjects;
            return !areas[static_cast<std::size_t>(p)] || !areas[static_cast<std::size_t>(p)]->activeSelf();
        }
        case GPType::Change: {
            // Grabbed, the copy hangs under the pliers model; put back, its collider is off.
            engine::GameObject* copy = t.findChild("Change_Tooth");
            if (!copy && ref && ref->plier) copy = ref->plier->findChild("Change_Tooth");
            auto* collider = copy ? copy->getComponent<engine::Collider>() : nullptr;
            return !collider || !collider->enabled();
        }
        case GPType::Braces: return !ref || !ref->bracesIndicate || !ref->bracesIndicate->activeSelf();
        case GPType::Bling: {
            engine::GameObject* copy = t.findChild("Bling_Tooth");
            return !copy || !copy->compareTag("Bling");
        }
        default: return true;
        }
    }
    // The next tooth of the task still to be done, with the tip on it; false when none is left.
    bool nextTooth() {
        for (int p : case_.teeth) {
            if (finished(p) || std::find(skipped_.begin(), skipped_.end(), p) != skipped_.end()) continue;
            target_ = p;
            triangle_ = 0;
            if (case_.kind == GPType::Braces) {
                tip_->transform().setPosition(
                    tooth(p).getComponent<TeethRef>()->bracesIndicate->transform().position());
                return true;
            }
            aimAt(p);
            if (case_.kind == GPType::Change) {
                // The pliers' trigger on the copy's surface: it takes the tooth in the next step.
                engine::GameObject* copy = tooth(p).findChild("Change_Tooth");
                if (std::optional<glm::vec3> c = copy ? centroid(*copy, 0) : std::nullopt) {
                    tip_->transform().setPosition(*c);
                    return true;
                }
            } else if (aimNext()) {
                return true;
            }
            skipped_.push_back(p);
        }
        skipped_.clear();
        return false;
    }

    // The resting orientation taken from the front tooth to tooth p, so the ray meets p as it met the front
    // one.
    void aimAt(int p) {
        const glm::mat4 from = tooth(kRestTooth).transform().localToWorld();
        const glm::mat4 to = tooth(p).transform().localToWorld();
        const glm::mat4 m = to * glm::inverse(from) * restTip_;
        const glm::mat3 basis(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                              glm::normalize(glm::vec3(m[2])));
        tip_->transform().setRotation(glm::quat_cast(basis));
        tip_->transform().setPosition(glm::vec3(m[3]));
    }
    glm::vec3 rayDirection() const {
        const glm::vec3 local = case_.kind == GPType::Color ? glm::vec3(-1, 0, 0) : glm::vec3(0, 0, -1);
        return tip_->transform().transformDirection(local);
    }
    // What the tool works on at tooth p: its task copy, or the grinder's pieces still there.
    std::vector<engine::GameObject*> workObjects(int p) const {
        engine::GameObject& t = tooth(p);
        std::vector<engine::GameObject*> out;
        auto add = [&](engine::GameObject* o) {
            if (o && o->activeInHierarchy() && o->compareTag(case_.tag)) out.push_back(o);
        };
        if (case_.kind == GPType::Shape) {
            if (auto* progress =
                    t.findChild("shaped") ? t.findChild("shaped")->getComponent<ShapeProgress>() : nullptr) {
                add(progress->a.get());
                add(progress->b.get());
            }
        } else {
            add(t.findChild(std::string(GPTypeName(case_.kind)) + "_Tooth"));
        }
        return out;
    }
    static std::optional<glm::vec3> centroid(const engine::GameObject& o, std::size_t k) {
        const auto* filter = o.getComponent<engine::MeshFilter>();
        const engine::Mesh* mesh = filter ? filter->currentMesh() : nullptr;
        if (!mesh || mesh->triangleCount() == 0) return std::nullopt;
        const glm::vec3 local = mesh->triangleCentroid(k % mesh->triangleCount());
        return o.transform().transformPoint(local);
    }
    // What the tool's own work ray would meet: its task's tag on the target tooth.
    bool aimHits() const {
        auto hit = engine::Physics::Raycast(tip_->transform().position(), rayDirection(), case_.rayLength);
        return hit && hit->gameObject->compareTag(case_.tag) && IsBelow(hit->gameObject, tooth(target_));
    }
    // The tip a little in front of the next triangle (in mesh order) its ray reaches on the target tooth.
    bool aimNext() {
        const glm::vec3 d = rayDirection();
        for (engine::GameObject* o : workObjects(target_)) {
            const std::size_t count = o->getComponent<engine::MeshFilter>()->currentMesh()->triangleCount();
            for (std::size_t k = 0; k < count; ++k, ++triangle_) {
                tip_->transform().setPosition(*centroid(*o, triangle_) - d * kStandOff);
                if (aimHits()) {
                    if (case_.sweep) ++triangle_;
                    return true;
                }
            }
        }
        return false;
    }

    ToolCase case_;
    std::unique_ptr<engine::SaveStore> store_ = engine::SaveStore::openInMemory();
    LevelManager catalogue_;
    std::unique_ptr<engine::Runtime> runtime_;
    Finger finger_;
    GameManager* gm_ = nullptr;
    engine::GameObject* tip_ = nullptr;
    glm::mat4 restTip_{1.0f};
    std::size_t triangle_ = 0;
    int target_ = -1;
    std::vector<int> skipped_;
    bool levelOver_ = false;
    std::string error_;
    int restarts_ = 0;
    int finished_ = 0;
};

void BM_ToolFrame(benchmark::State& state, ToolCase c) {
    GameSession session(c);
    if (!session.error().empty() || !session.restart()) {
        state.SkipWithError(session.error().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = session.prepare();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError(session.error().c_str());
            break;
        }
        session.frame();
    }
    state.counters["restarts"] = session.restarts();
    state.counters["teeth"] = session.teethFinished();
}

// Most tasks of the shipped levels treat two teeth: the resting front tooth and its neighbour (the grinder's
// pieces are authored on side teeth). Braces take all twelve, since each fitting takes one frame.
const std::vector<int> kTwoTeeth = {3, 2};
const std::vector<int> kShapeTeeth = {5, 0};
const std::vector<int> kAllTeeth = {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11};

const ToolCase kCases[] = {
    {"idle", GPType::Dirt, kTwoTeeth, false},
    {"idle (colour level)", GPType::Color, kTwoTeeth, false},
    {"dirt", GPType::Dirt, kTwoTeeth, true, "Dirt", RayCastingTool::kWorkRayLength, true},
    {"shape", GPType::Shape, kShapeTeeth, true, "Shape", ShapeToolScript::kWorkRayLength, true},
    {"fill", GPType::Fill, kTwoTeeth, true, "Fill", HoleFillScript::kRayLength, false},
    {"colour", GPType::Color, kTwoTeeth, true, "Color", ColorToolScript::kPaintRayLength, true},
    {"change", GPType::Change, kTwoTeeth, true},
    {"braces", GPType::Braces, kAllTeeth, true, "", 0.0f, false, 2000},
    {"bling", GPType::Bling, kTwoTeeth, true, "Bling", BlingToolScript::kRayLength, false},
};

// Keeps each run's mean frame time for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> microseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                microseconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * toMicroseconds(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

  private:
    static double toMicroseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kSecond: return 1e6;
        case benchmark::kMillisecond: return 1e3;
        case benchmark::kMicrosecond: return 1.0;
        default: return 1e-3;
        }
    }
};

std::string benchName(const ToolCase& c) { return std::string("BM_ToolFrame/") + c.label; }

} // namespace

int main(int argc, char** argv) {
    for (const ToolCase& c : kCases) {
        auto* b = benchmark::RegisterBenchmark(benchName(c).c_str(), BM_ToolFrame, c)
                      ->Unit(benchmark::kMicrosecond)
                      ->UseRealTime();
        if (c.iterations > 0)
            b->Iterations(c.iterations);
        else
            b->MinTime(0.5);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);

    const auto idle = reporter.microseconds.find(benchName(kCases[0]));
    for (const ToolCase& c : kCases) {
        const auto it = reporter.microseconds.find(benchName(c));
        if (it == reporter.microseconds.end() || c.label == std::string("idle")) continue;
        if (idle == reporter.microseconds.end() || idle->second <= 0.0)
            std::printf("%s frame: %.1f us\n", c.label, it->second);
        else
            std::printf("%s frame: %.2fx idle (%.1f us)\n", c.label, it->second / idle->second, it->second);
    }
    if (idle != reporter.microseconds.end()) std::printf("idle frame: %.1f us\n", idle->second);
    return 0;
}
