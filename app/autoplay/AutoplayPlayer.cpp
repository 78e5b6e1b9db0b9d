// The autoplay player's hand: leaves the screens around a level to the screens' player, turns the holder with
// sideways swipes and moves the tool with vertical drags until the working end meets a marked tooth, holds
// (scrubbing over dirt, misshapen pieces and paint), lifts the finger while the pain meter runs high (the
// careful style only) and pulls the pliers.
#include "app/autoplay/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/autoplay/TaskReading.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "flow/GameManager.h"
#include "tools/ToolRotate.h"

namespace autoplay {

namespace {

// Pixels of sideways swipe per degree of heading still to turn, and per frame at most.
constexpr float kSwipePerDegree = 0.6f;
constexpr float kMaxStep = 24.0f;
// Share of the remaining height covered each frame: a smooth drag rather than a jump.
constexpr float kDragShare = 0.5f;
// The finger starts again from the middle before it gets this close to the screen's edge.
constexpr float kEdgeMargin = 0.08f;
// Pain at which the careful player lifts the finger, and at which it goes on, by tool.
constexpr float kFillPausePain = 0.6f;
constexpr float kGrindPausePain = 0.45f;
constexpr float kPullPausePain = 0.6f;
constexpr float kResumePain = 0.05f;
// How long a spot is worked before another is picked: while it still gives way, when it stopped giving way,
// and at most; how long the brush stays on one spot; how far the working end looks for spots.
constexpr double kSpotDwell = 0.15;
constexpr double kSpotPatience = 2.0;
constexpr double kPaintDwell = 0.12;
constexpr float kSpotReach = 1.5f;
// Spots a little outside the reachable heights still get touched at the band's end.
constexpr float kBandSlack = 0.03f;
constexpr float kSpotJitter = 0.04f;
// The pliers' drag: how far the finger travels from where it went down, per frame.
constexpr float kPullStep = 4.0f;

float degrees(float radians) { return radians * 57.2957795f; }

// The turn about the vertical axis that brings `from` onto `to`, both seen from the pivot, in degrees.
float headingTo(glm::vec3 from, glm::vec3 to) {
    return degrees(std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z));
}

// World height per pixel of vertical drag at the tool's depth, as the tool control maps the finger.
std::optional<float> heightPerPixel(const GameManager& gm, glm::vec2 at) {
    if (!gm.GamePlayCam || !gm.currentTool) return std::nullopt;
    const auto* camera = gm.GamePlayCam->getComponent<engine::Camera>();
    if (!camera) return std::nullopt;
    const engine::Plane plane(-camera->transform().forward(), gm.currentTool->transform().position());
    float d0 = 0.0f, d1 = 0.0f;
    const engine::Ray r0 = camera->ScreenPointToRay(at);
    const engine::Ray r1 = camera->ScreenPointToRay(at + glm::vec2(0.0f, 100.0f));
    if (!plane.Raycast(r0, d0) || !plane.Raycast(r1, d1)) return std::nullopt;
    const float perPixel = (r1.getPoint(d1).y - r0.getPoint(d0).y) / 100.0f;
    if (!(perPixel > 1e-6f)) return std::nullopt;
    return perPixel;
}

void logAim(const WorkingEnd& end, int tooth, glm::vec3 target, float turn, float rise) {
    std::optional<engine::RaycastHit> hit;
    if (glm::length(end.direction) > 0.0f)
        hit = engine::Physics::Raycast(end.origin, glm::normalize(end.direction), kSpotReach);
    const std::string meets = hit ? hit->gameObject->name() + " (" + hit->gameObject->tag() + ")" : "nothing";
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay: tooth %d, aim (%.2f %.2f %.2f), turn %.1f, rise %.2f, meets %s", tooth, target.x,
                  target.y, target.z, turn, rise, meets.c_str());
    engine::Log::info(line);
}

} // namespace

void AutoplayPlayer::reset() {
    finger_.release();
    stopped_ = false;
    screens_.newScene();
    target_.reset();
    painPause_ = false;
    spot_.reset();
    spotTooth_ = -1;
    random_.reseed(7);
}

std::vector<engine::InputEvent> AutoplayPlayer::poll(std::int64_t frame, double realTime) {
    think();
    return finger_.poll(frame, realTime);
}

glm::vec2 AutoplayPlayer::screenMiddle() const {
    return {0.5f * static_cast<float>(engine::Screen::width()),
            0.45f * static_cast<float>(engine::Screen::height())};
}

void AutoplayPlayer::think() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        finger_.release();
        return;
    }
    // The screens around the level first: ads, popups, the menu's play button, the level-end panels.
    if (screens_.act(finger_, stopped_)) return;
    if (stopped_ || !LevelRunning(*gm)) {
        finger_.release();
        return;
    }
    if (ToothBeingPulled(*gm)) {
        pull();
        return;
    }
    const std::optional<GPType> kind = RunningKind(*gm);
    if (!kind || !gm->currentTool || !gm->currentTool->activeInHierarchy()) {
        finger_.release();
        return;
    }
    play(*gm, *kind);
}

bool AutoplayPlayer::pausedForPain(GPType kind) {
    if (style_ == PlayStyle::Careless) return false;
    const float pain = Pain();
    float limit = 2.0f;
    if (kind == GPType::Fill) limit = kFillPausePain;
    if (kind == GPType::Shape) limit = kGrindPausePain;
    if (kind == GPType::Change) limit = kPullPausePain;
    if (pain >= limit) painPause_ = true;
    if (painPause_ && pain <= kResumePain) painPause_ = false;
    return painPause_;
}

void AutoplayPlayer::play(GameManager& gm, GPType kind) {
    const std::vector<OpenTooth> open = OpenTeeth(gm, kind);
    if (open.empty()) {
        finger_.release();
        target_.reset();
        return;
    }
    auto chosen =
        std::find_if(open.begin(), open.end(), [&](const OpenTooth& t) { return target_ == t.position; });
    if (chosen == open.end()) {
        chosen = open.begin();
        target_ = chosen->position;
    }
    if (pausedForPain(kind)) {
        finger_.release();
        return;
    }
    const std::optional<WorkingEnd> end = CurrentWorkingEnd(gm, kind);
    if (!end || !gm.toolParent) return;
    if (!finger_.down()) {
        finger_.press(screenMiddle());
        return;
    }

    glm::vec3 target = chosen->target;
    if (chosen->surface) {
        if (auto spot = pickSpot(gm, kind, *chosen, *end)) target = *spot;
    }
    glm::vec3 reach = end->origin;
    if (glm::length(end->direction) > 0.0f) {
        const glm::vec3 d = glm::normalize(end->direction);
        reach = end->origin + d * std::max(0.0f, glm::dot(target - end->origin, d));
    }
    const glm::vec3 pivot = gm.toolParent->transform().position();
    const float turn = headingTo(reach - pivot, target - pivot);
    const float rise = target.y - reach.y;

    // Twice a second in the debug log (--verbose): what the hand is after.
    if (engine::Time::frameCount() % 30 == 0) logAim(*end, chosen->position, target, turn, rise);
    glm::vec2 step{-kSwipePerDegree * turn, 0.0f};
    if (auto perPixel = heightPerPixel(gm, finger_.position())) step.y = kDragShare * rise / *perPixel;
    step = glm::clamp(step, glm::vec2(-kMaxStep), glm::vec2(kMaxStep));
    moveFinger(step);
}

std::optional<glm::vec3> AutoplayPlayer::pickSpot(const GameManager& gm, GPType kind, const OpenTooth& tooth,
                                                  const WorkingEnd& end) {
    const double now = engine::Time::time();
    const bool onSurface = [&] {
        if (glm::length(end.direction) == 0.0f) return false;
        auto hit = engine::Physics::Raycast(end.origin, glm::normalize(end.direction), kSpotReach);
        return hit && hit->gameObject == tooth.surface.get();
    }();
    if (onSurface) lastOnSurface_ = now;
    // Paint spreads only as the brush moves; dirt and grinding stay on a spot while it still gives way.
    const double dwell = kind == GPType::Color ? kPaintDwell : kSpotDwell;
    const bool stale = !spot_ || spotTooth_ != tooth.position || now - spotPickedAt_ > kSpotPatience ||
                       (kind == GPType::Color && now - spotPickedAt_ > dwell) ||
                       (kind != GPType::Color && now - spotPickedAt_ > dwell && now - lastOnSurface_ > dwell);
    if (!stale) return spot_;

    // The heights the working end can reach: the tool's band, shifted by where its tip sits on it.
    const float tipAbove = end.origin.y - gm.currentTool->transform().position().y;
    const float low = ToolRotate::minUp + tipAbove - kBandSlack;
    const float high = ToolRotate::maxUp + tipAbove + kBandSlack;
    std::vector<glm::vec3> spots = kind == GPType::Color
                                       ? UnpaintedSpots(gm, tooth, end.origin)
                                       : FacingSpots(*tooth.surface, end.origin, kSpotReach * 2.0f);
    std::erase_if(spots, [&](const glm::vec3& p) { return p.y < low || p.y > high; });
    spotPickedAt_ = now;
    spotTooth_ = tooth.position;
    lastOnSurface_ = now;
    if (spots.empty()) {
        spot_ = tooth.target;
        return spot_;
    }
    if (kind == GPType::Fill || kind == GPType::Bling) {
        // One place is enough: the one nearest the middle of what shows.
        spot_ = *std::min_element(spots.begin(), spots.end(), [&](const glm::vec3& a, const glm::vec3& b) {
            return glm::distance(a, tooth.target) < glm::distance(b, tooth.target);
        });
        return spot_;
    }
    // A little off the spot's centre each time, as a hand never lands twice on the same point.
    const glm::vec3 jitter(random_.unit() - 0.5f, random_.unit() - 0.5f, random_.unit() - 0.5f);
    spot_ =
        spots[static_cast<std::size_t>(random_.below(static_cast<int>(spots.size())))] + jitter * kSpotJitter;
    return spot_;
}

void AutoplayPlayer::pull() {
    const float pain = Pain();
    if (style_ == PlayStyle::Careful) {
        if (pain >= kPullPausePain) painPause_ = true;
        if (painPause_ && pain <= kResumePain) painPause_ = false;
        if (painPause_) {
            finger_.release();
            return;
        }
    }
    if (!finger_.down()) {
        finger_.press(screenMiddle());
        return;
    }
    moveFinger(pullDirection_ * kPullStep);
}

void AutoplayPlayer::moveFinger(glm::vec2 step) {
    const glm::vec2 size(static_cast<float>(engine::Screen::width()),
                         static_cast<float>(engine::Screen::height()));
    const glm::vec2 next = finger_.position() + step;
    const glm::vec2 low = size * kEdgeMargin;
    const glm::vec2 high = size * (1.0f - kEdgeMargin);
    if (next.x < low.x || next.y < low.y || next.x > high.x || next.y > high.y) {
        // Lift here; the next frame's touch begins in the middle again.
        finger_.release();
        return;
    }
    finger_.moveTo(next);
}

} // namespace autoplay
