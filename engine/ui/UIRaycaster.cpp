// The hit test walks every canvas in drawing order and keeps the targets under the point.
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool isTarget(const GameObject& o) {
    for (const Graphic* g : o.getComponents<Graphic>())
        if (g->enabled() && g->raycastTarget()) return true;
    const Button* b = o.getComponent<Button>();
    return b && b->enabled();
}

// Depth first in drawing order; appends the targets under the point, bottom first.
void collect(const GameObject& o, glm::vec2 point, std::vector<GameObject*>& out) {
    if (!o.activeSelf()) return;
    const RectTransform* rt = o.getComponent<RectTransform>();
    // Outside a mask nothing of its subtree shows, so nothing of it is tapped.
    if (const RectMask* mask = o.getComponent<RectMask>();
        mask && mask->enabled() && rt && !rt->containsScreenPoint(point))
        return;
    if (rt && isTarget(o) && rt->containsScreenPoint(point)) out.push_back(const_cast<GameObject*>(&o));
    for (int i = 0; i < o.childCount(); ++i) collect(*o.child(i), point, out);
}

} // namespace

std::vector<Canvas*> UIRaycaster::canvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    for (Scene* scene : LoadedScenes())
        for (GameObject* root : scene->roots())
            for (Canvas* c : root->getComponentsInChildren<Canvas>())
                if (c->enabled() && Canvas::rootCanvasOf(c->gameObject()) == c) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return canvases;
}

std::vector<GameObject*> UIRaycaster::hitAll(glm::vec2 screenPoint) {
    std::vector<GameObject*> all;
    for (Canvas* canvas : canvasesInDrawOrder()) collect(canvas->gameObject(), screenPoint, all);
    std::reverse(all.begin(), all.end());
    return all;
}

GameObject* UIRaycaster::hit(glm::vec2 screenPoint) {
    const auto all = hitAll(screenPoint);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
