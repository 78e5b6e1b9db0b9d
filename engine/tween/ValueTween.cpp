// Starts value tweens on a target's tween host and reaches them through handles that know when they are gone.
#include "engine/tween/ValueTween.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/TweenHost.h"

namespace engine {

namespace {
// Builds RunningTween records whose read and write closures hide the animated property behind a
// vec4, and gives them to a TweenHost on the target. The public starters differ in their closures
// and all lead to start; the host does the timing. A handle holds only a reference to the host and
// an id. Ids begin at 1 and are shared across targets, so the id 0 of a default handle matches no
// started tween.
std::uint64_t nextTweenId = 1;

// Reuses the host already on the target, so that Kill and RunningCount reach the object's tweens
// through one component.
TweenHost& hostOf(GameObject& target) {
    if (auto* host = target.getComponent<TweenHost>()) return *host;
    return target.addComponent<TweenHost>();
}
} // namespace

TweenHandle::TweenHandle(TweenHost& host, std::uint64_t id) : host_(&host), id_(id) {}

// Looked up at each use rather than kept as a pointer, because the host frees a tween when it
// compacts.
RunningTween* TweenHandle::state() const {
    TweenHost* host = host_.get();
    return host ? host->find(id_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(EaseType ease) {
    // Takes effect in mid-run too: the next update applies the new curve to the time already
    // elapsed, so the value may jump.
    if (auto* t = state()) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Once the tween has begun, its delay is spent and its start value read, so a late change is
    // ignored.
    if (auto* t = state(); t && !t->begun) t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (auto* t = state()) t->realTime = realTime;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    // Replaces an earlier callback; a tween holds only one.
    if (auto* t = state()) t->onComplete = std::move(callback);
    return *this;
}
void TweenHandle::Kill(bool complete) {
    if (TweenHost* host = host_.get()) host->kill(id_, complete);
}

TweenHandle Tween::start(GameObject& target, std::function<glm::vec4()> read,
                         std::function<void(glm::vec4)> write, glm::vec4 to, float seconds) {
    auto tween = std::make_unique<RunningTween>();
    tween->id = nextTweenId++;
    tween->duration = seconds;
    tween->ease = kDefaultEase;
    tween->read = std::move(read);
    tween->write = std::move(write);
    tween->to = to;
    TweenHost& host = hostOf(target);
    // add takes ownership and leaves the local pointer empty, so the id is read from the reference
    // it returns.
    std::uint64_t id = host.add(std::move(tween)).id;
    return TweenHandle(host, id);
}

TweenHandle Tween::Scale(GameObject& target, glm::vec3 to, float seconds) {
    // The closures hold a bare pointer to the transform, which relies on the host living on the
    // same object. The fourth component is padding, dropped again on writing.
    Transform* tr = &target.transform();
    return start(
        target, [tr] { return glm::vec4(tr->localScale(), 0); },
        [tr](glm::vec4 v) { tr->setLocalScale(glm::vec3(v)); }, glm::vec4(to, 0), seconds);
}

TweenHandle Tween::LocalMove(GameObject& target, glm::vec3 to, float seconds) {
    Transform* tr = &target.transform();
    return start(
        target, [tr] { return glm::vec4(tr->localPosition(), 0); },
        [tr](glm::vec4 v) { tr->setLocalPosition(glm::vec3(v)); }, glm::vec4(to, 0), seconds);
}

TweenHandle Tween::Move(GameObject& target, glm::vec3 to, float seconds) {
    Transform* tr = &target.transform();
    return start(
        target, [tr] { return glm::vec4(tr->position(), 0); },
        [tr](glm::vec4 v) { tr->setPosition(glm::vec3(v)); }, glm::vec4(to, 0), seconds);
}

TweenHandle Tween::Alpha(GameObject& target, std::function<float()> get, std::function<void(float)> set,
                         float to, float seconds) {
    // Only x carries the alpha. get is called when the tween begins, not here, so a change made
    // during the delay moves the starting point.
    return start(
        target, [get = std::move(get)] { return glm::vec4(get(), 0, 0, 0); },
        [set = std::move(set)](glm::vec4 v) { set(v.x); }, glm::vec4(to, 0, 0, 0), seconds);
}

TweenHandle Tween::Alpha(GameObject& target, float to, float seconds) {
    auto* alpha = target.getComponent<AlphaTarget>();
    if (!alpha) {
        Log::error("Tween::Alpha: " + target.name() + " has no alpha target");
        return {};
    }
    // The alpha component may go before its object; the tween then stops touching it.
    Ref<Component> component(dynamic_cast<Component*>(alpha));
    // component is tested before each use of alpha, which is a plain pointer to the same component
    // through its other base.
    return Alpha(
        target, [component, alpha]() { return component ? alpha->alpha() : 0.0f; },
        [component, alpha](float a) {
            if (component) alpha->setAlpha(a);
        },
        to, seconds);
}

void Tween::Kill(GameObject& target, bool complete) {
    if (auto* host = target.getComponent<TweenHost>()) host->killAll(complete);
}

int Tween::RunningCount(const GameObject& target) {
    // Asking does not add a host; a target without one counts 0.
    auto* host = target.getComponent<TweenHost>();
    return host ? host->runningCount() : 0;
}

} // namespace engine
