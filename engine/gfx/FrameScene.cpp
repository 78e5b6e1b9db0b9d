// A single depth-first walk, so a frame's draw order is the hierarchy order wherever nothing else decides.
#include "engine/gfx/FrameScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

namespace {

// Adds this object's components to the lists, then recurses into its children in order. An
// inactive object hides its whole subtree, and each component lands in at most one list.
void walk(const GameObject& object, bool insideCanvas, FrameScene& out) {
    if (!object.activeSelf()) return;
    bool canvasHere = false;
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
            if (renderer->enabled()) out.renderers.push_back(renderer);
        } else if (auto* camera = dynamic_cast<Camera*>(c)) {
            if (camera->enabled()) out.cameras.push_back(camera);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            // The first enabled directional light in walk order wins; later ones are ignored.
            if (!out.light && light->enabled() && light->type == LightType::Directional) out.light = light;
        } else if (auto* mask = dynamic_cast<SpriteMask*>(c)) {
            if (mask->enabled()) out.masks.push_back(mask);
        } else if (auto* effect = dynamic_cast<ParticleEffect*>(c)) {
            // Live particles decide here, not an enabled flag.
            if (!effect->particles().empty()) out.particles.push_back(effect);
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            // Nested canvases draw as part of their root's tree.
            if (!insideCanvas && !canvasHere && canvas->enabled()) out.canvases.push_back(canvas);
            // Set even when the canvas is disabled, so canvases below a disabled one are not
            // collected as roots of their own.
            canvasHere = true;
        }
    }
    for (int i = 0; i < object.childCount(); ++i) walk(*object.child(i), insideCanvas || canvasHere, out);
}

} // namespace

// Walks the scenes in loaded order, then sorts cameras and canvases. Renderers, masks and
// particles keep the walk order.
FrameScene FrameScene::collect(const SceneManager& scenes) {
    FrameScene out;
    for (Scene* scene : scenes.loadedScenes())
        for (int i = 0; i < scene->rootCount(); ++i) walk(*scene->root(i), false, out);
    // Stability matters for ties: cameras A, B and C with depths 1, 0 and 0 come out as B, C, A.
    std::stable_sort(out.cameras.begin(), out.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::stable_sort(out.canvases.begin(), out.canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return out;
}

} // namespace engine
