// The brush: its ray's texture point on a "Color" tooth places that tooth's paint cursor; a finished paint
// area gives the tooth its colour and its faded design, which then fades in.
#include "tools/ColorToolScript.h"

#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/core/Log.h"
#include "engine/core/MoveTowards.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MaterialLibrary.h"
#include "flow/GameManager.h"
#include "flow/RenderTeethRef.h"
#include "flow/TeethIndicator.h"
#include "flow/TeethRef.h"
#include "screens/AudioManager.h"
#include "tools/ContactMarker.h"
#include "tools/GridMaskCounter.h"

#include <string>

using engine::Physics;

namespace {

// Turns brush contact into paint, and enough paint into a finished tooth. While the pointer is
// held, a ray from the tip yields a texture coordinate, and the point derived from it moves that
// tooth's cursor inside its paint area. GridMaskCounter counts the cells the cursor enters, and
// its event leads to FinalizeTeeth, which puts on the saved design, starts its fade and switches
// the paint area off. playParticle carries each update's outcome to the late update, which starts
// and stops the effect and the sound.
constexpr ContactMarker kMarker{ColorToolScript::kMarkerRayLength, ColorToolScript::kMarkerLayer,
                                ColorToolScript::kMarkerOffset};

// The signed size lets a negative index fail instead of wrapping: with 3 entries, 0 to 2 pass
// while -1 and 3 do not, and an empty list rejects every index.
template <typename T> bool InRange(const std::vector<T>& list, int i) {
    return i >= 0 && i < std::ssize(list);
}

} // namespace

void ColorToolScript::onCreate() {
    // The event is static and shared by all counters, so the tooth position it carries, not the
    // last brushed tooth, tells which tooth to finish.
    ListenWhileActive(GridMaskCounter::onTeethComplete, &ColorToolScript::FinalizeTeeth);
}

void ColorToolScript::onUpdate() {
    const glm::vec3 tip = transform().position();
    const glm::vec3 left = transform().transformDirection(glm::vec3(-1.0f, 0.0f, 0.0f));
    kMarker.Place(circle.get(), tip, left);

    if (engine::Input::pointerHeld()) {
        // The ray runs first because it may change getTeeth, which the range check and the cursor
        // lookup then use in this same frame.
        if (std::optional<glm::vec3> point = RayHitPoint(); point && InRange(brushCursor, getTeeth)) {
            if (engine::GameObject* cursor = brushCursor[static_cast<std::size_t>(getTeeth)].get()) {
                cursor->setActive(true);
                cursor->transform().setLocalPosition(*point);
            }
        }
    } else {
        // RayHitPoint is skipped while the pointer is up, so the flag has to be cleared here or
        // the brush effect would go on.
        playParticle = false;
    }
}

std::optional<glm::vec3> ColorToolScript::RayHitPoint() {
    const glm::vec3 left = transform().transformDirection(glm::vec3(-1.0f, 0.0f, 0.0f));
    std::optional<engine::RaycastHit> hit = Physics::Raycast(transform().position(), left, kPaintRayLength);
    if (!hit || !hit->gameObject->compareTag("Color")) {
        playParticle = false;
        return std::nullopt;
    }
    // Only a mesh collider with a mesh has a texture point; without one nothing changes.
    auto* meshCollider = dynamic_cast<engine::MeshCollider*>(hit->collider);
    if (!meshCollider || !meshCollider->mesh() || hit->triangleIndex < 0) return std::nullopt;
    if (!RT_Cam) {
        engine::Log::error("ColorToolScript: no RT_Cam to map the texture point");
        return std::nullopt;
    }

    engine::GameObject& copy = *hit->gameObject;
    engine::GameObject* position = copy.parent();
    if (position)
        if (auto* indicator = position->getComponent<TeethIndicator>()) indicator->enable = false;
    if (auto* renderer = copy.getComponent<engine::MeshRenderer>()) renderer->setEnabled(true);
    if (position)
        if (auto* ref = position->getComponent<TeethRef>()) getTeeth = ref->teethPos;
    colorteeth = &copy;

    const glm::vec2 uv = hit->textureCoord;
    const float s = RT_Cam->orthographicSize;
    playParticle = true;
    GameManager::isColor_teeth = true;
    // Subtracting the camera size moves the texture's origin: with a size of 0.5, uv (0.75, 0.25)
    // becomes (0.25, -0.25) and the middle of the texture lands on 0.
    return glm::vec3(uv.x - s, uv.y - s, 0.0f);
}

void ColorToolScript::materialChange_COLOR() {
    GameManager* gm = GameManager::instance.get();
    engine::MeshRenderer* renderer = colorteeth ? colorteeth->getComponent<engine::MeshRenderer>() : nullptr;
    if (!gm || !renderer) return;
    mats = renderer->materials();
    // A copy without materials still gets the colour in its first slot.
    if (mats.empty())
        mats.push_back(gm->colorMAt);
    else
        mats[0] = gm->colorMAt;
    renderer->setMaterials(mats);
    // The tooth position takes the copy's whole list, not just the first slot: a copy holding A
    // and B leaves both renderers with the colour and B.
    if (engine::GameObject* position = colorteeth->parent())
        if (auto* positionRenderer = position->getComponent<engine::MeshRenderer>())
            positionRenderer->setMaterials(mats);
}

void ColorToolScript::FinalizeTeeth(int referenceTeeth) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (!InRange(gm->teethPositions, referenceTeeth)) {
        engine::Log::error("ColorToolScript: finished tooth " + std::to_string(referenceTeeth) +
                           " is not a teeth position");
        return;
    }
    const auto index = static_cast<std::size_t>(referenceTeeth);

    engine::GameObject* position = gm->teethPositions[index].get();
    engine::GameObject* tooth = position ? position->findChild("Color_Tooth") : nullptr;
    engine::MeshRenderer* renderer = tooth ? tooth->getComponent<engine::MeshRenderer>() : nullptr;
    engine::MaterialLibrary* library = engine::MaterialLibrary::current();
    if (renderer && gm->levelManager && library) {
        // Read now, so a design bought in the shop between levels shows at the next completion.
        const auto& faded = gm->levelManager->_teethDesignsFaded.teethDesignsFaded;
        // A saved design past the list is read as the nearest one.
        const int n = ReadClampedIndex(SavedProgress::store(), SaveKeys::TeethDesign, 0,
                                       static_cast<int>(faded.size()));
        // An empty design list ends in the error branch too, since no index is in range; the paint
        // area below is switched off either way.
        if (InRange(faded, n)) {
            renderer->setMaterial(library->instantiate(faded[static_cast<std::size_t>(n)]));
            StartSequence("fadingTeeth", fadingTeeth(renderer));
        } else {
            engine::Log::error("ColorToolScript: saved tooth design " + std::to_string(n) +
                               " has no faded design");
        }
    }

    if (gm->renderTeethRef && InRange(gm->renderTeethRef->renderTeethObjects, referenceTeeth))
        if (engine::GameObject* area = gm->renderTeethRef->renderTeethObjects[index].get())
            area->setActive(false);
}

// Each step waits a moment and raises the alpha by up to 2 per second, ending at the first step past 0.9.
engine::Sequence ColorToolScript::fadingTeeth(engine::Ref<engine::MeshRenderer> m) {
    while (true) {
        co_await engine::WaitGame(0.001f);
        // The renderer may be gone after the wait, so it is tested on every resume before its
        // material is touched.
        if (!m) co_return;
        glm::vec4& colour = m->material().color;
        colour.a = engine::MoveTowards(colour.a, 1.0f, 2.0f * engine::Time::deltaTime());
        // With frames of 0.02 s the alpha grows by 0.04, so from 0 it passes 0.88 and stops at
        // 0.92: the first value at or above the limit stays, without being set back to 0.9.
        if (colour.a >= kDesignAlpha) {
            co_await engine::NextFrame();
            co_return;
        }
    }
}

void ColorToolScript::onLateUpdate() {
    if (playParticle) {
        if (!playedOnce) {
            playedOnce = true;
            stoppedOnce = false;
            if (particle) particle->Play();
            AudioManager::Play(Sfx::Brush);
        }
    } else {
        // Sent in every idle frame, whereas the particle effect is stopped only in the first frame
        // of an idle run.
        AudioManager::Stop(Sfx::Brush);
        if (!stoppedOnce) {
            stoppedOnce = true;
            playedOnce = false;
            if (particle) particle->Stop();
        }
    }
}

void ColorToolScript::onDeactivate() { AudioManager::Stop(Sfx::Brush); }
