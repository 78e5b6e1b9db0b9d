// The tool control: the sideways swipe turns the holder within its headings, the vertical drag moves the
// current tool within its task's height band, and the holder's heading sets the tool's tilt flags.
#include "tools/ToolRotate.h"

#include <algorithm>
#include <iterator>

#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "flow/GameManager.h"

namespace {

// The headings the holder may take: up to 65 degrees one way, down to 290 the other.
constexpr float kLeftLimit = 65.0f;
constexpr float kRightLimit = 290.0f;
constexpr float kLeftRest = 64.99f;
constexpr float kRightRest = 290.01f;
// Past the left limit up to here the holder goes back to the left limit; beyond, to the right one.
constexpr float kLimitSplit = 270.0f;

float heading(const engine::Transform& t) { return t.eulerAngles().y; }

// The gameplay camera's camera, if the view has one.
engine::Camera* gamePlayCamera() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->GamePlayCam) return nullptr;
    return gm->GamePlayCam->getComponent<engine::Camera>();
}

} // namespace

void ToolRotate::onCreate() { ListenWhileActive(GameManager::onGamePlayChange, &ToolRotate::GetObject); }

void ToolRotate::onStart() {
    rb = gameObject().getComponent<engine::Rigidbody>();
    if (rb) {
        rb->setCenterOfMass(glm::vec3(0.0f));
        // The body raises mass 0 to its tiny minimum, so the swipe's torque turns it at once.
        rb->setMass(0.0f);
    }
    GetObject();
}

void ToolRotate::GetObject() {
    GameManager* gm = GameManager::instance.get();
    tool = gm ? gm->currentTool : engine::Ref<engine::GameObject>();
}

void ToolRotate::onPhysicsStep() { HeadingLimit(); }

void ToolRotate::HeadingLimit() {
    const glm::vec3 angles = transform().eulerAngles();
    const float y = angles.y;
    if (y <= kLeftLimit || y >= kRightLimit) {
        Swipe();
        return;
    }
    // Put back one step late; the swipe waits for the next step.
    const float back = y <= kLimitSplit ? kLeftRest : kRightRest;
    transform().setEulerAngles(glm::vec3(angles.x, back, angles.z));
}

void ToolRotate::Swipe() {
    if (!rb || engine::Input::touchCount() < 1) return;
    const engine::Touch touch = engine::Input::getTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    rb->AddTorque(glm::vec3(0.0f, -1.0f, 0.0f) * touch.deltaPosition.x * rotationSpeed *
                  engine::Time::deltaTime());
}

void ToolRotate::onLateUpdate() {
    VerticalDrag();
    BandAndAnimation();
}

void ToolRotate::VerticalDrag() {
    if (engine::Input::touchCount() < 1) return;
    const engine::Touch touch = engine::Input::getTouch(0);
    if (touch.phase != engine::TouchPhase::Began && touch.phase != engine::TouchPhase::Moved) return;
    // Without a tool there is nothing to anchor the plane to, nor anything to move.
    engine::Camera* camera = gamePlayCamera();
    if (!tool || !camera) return;

    const engine::Ray ray = camera->ScreenPointToRay(touch.position);
    float d = 0.0f;
    if (touch.phase == engine::TouchPhase::Began) {
        objPlane = engine::Plane(-camera->transform().forward(), tool->transform().position());
        // A touch that misses the plane keeps the last offset rather than one from a point behind the camera.
        if (objPlane.Raycast(ray, d)) m0 = tool->transform().position() - ray.getPoint(d);
        return;
    }
    if (!objPlane.Raycast(ray, d)) return;
    const glm::vec3 point = ray.getPoint(d);
    engine::Transform& t = tool->transform();
    const glm::vec3 p = t.position();
    t.setPosition(glm::vec3(p.x, std::clamp(point.y + m0.y, minUp, maxUp), p.z));
}

void ToolRotate::BandAndAnimation() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->levelManager) return;
    const std::vector<Levels>& levels = gm->levelManager->_LevelsData._Levels;
    // Clamped as the game manager reads it (which logs it once), so a stored level out of range still bands
    // the tool.
    const int saved = std::clamp(SavedProgress::store().GetInt(SaveKeys::level, 0), 0,
                                 std::max(0, static_cast<int>(levels.size()) - 1));
    const auto taskCount = [&](int level) {
        return level >= 0 && level < std::ssize(levels)
                   ? std::ssize(levels[static_cast<size_t>(level)]._gamePlays)
                   : std::ptrdiff_t{0};
    };
    const int index = gm->currentGamePlay;
    if (index < 0 || index >= taskCount(saved)) return;
    // The kind is read from the level being played, which the saved level need not be (it already names
    // the next level after a completion): never read past that level's own tasks.
    if (index >= taskCount(gm->currentLevel)) return;

    switch (levels[static_cast<size_t>(gm->currentLevel)]._gamePlays[static_cast<size_t>(index)].type) {
    case GPType::Change:
        minUp = 2.93f;
        maxUp = 3.6f;
        PliersValue();
        break;
    case GPType::Color:
        minUp = 2.2f;
        maxUp = 4.2f;
        BrushFlag();
        break;
    case GPType::Dirt:
    case GPType::Fill:
    case GPType::Shape:
        minUp = 2.2f;
        maxUp = 4.2f;
        ScraperFlags();
        break;
    case GPType::Bling:
    case GPType::Braces:
        minUp = 2.2f;
        maxUp = 4.2f;
        break;
    }
}

void ToolRotate::ScraperFlags() {
    if (!tool || !tool->activeInHierarchy()) return;
    auto* animator = tool->getComponent<engine::AnimatorStateMachine>();
    if (!animator) return;
    const float y = heading(transform());
    if (y > 180.0f && y < 360.0f) {
        animator->SetBool("isRight", true);
        animator->SetBool("isCorner", y < 300.0f);
    } else if (y > 0.0f && y < 180.0f) {
        animator->SetBool("isRight", false);
        animator->SetBool("isCorner", y > 60.0f);
    }
}

void ToolRotate::PliersValue() {
    if (!tool) return;
    auto* animator = tool->getComponent<engine::AnimatorStateMachine>();
    if (!animator) return;
    const float h = tool->transform().localPosition().y;
    const float y = heading(transform());
    if (y > 180.0f && y < 360.0f)
        animator->SetInteger("State", h > 0.0f ? 2 : 3);
    else if (y > 0.0f && y < 180.0f)
        animator->SetInteger("State", h > 0.0f ? 1 : 0);
}

void ToolRotate::BrushFlag() {
    if (!tool) return;
    auto* animator = tool->getComponent<engine::AnimatorStateMachine>();
    if (!animator) return;
    const float y = heading(transform());
    if (y > 180.0f && y < 360.0f)
        animator->SetBool("isLeft", false);
    else if (y > 0.0f && y < 180.0f)
        animator->SetBool("isLeft", true);
}
