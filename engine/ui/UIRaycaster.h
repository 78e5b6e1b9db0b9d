// Hit testing of the user interface: which object is drawn top-most at a screen point.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class GameObject;

// Drawing order, and so tap order: canvases by sort order (equal orders by hierarchy order), and inside a
// canvas, depth first in hierarchy order: a parent before its children, a child before its later siblings.
// The last drawn target under the point wins. Targets are objects active in the hierarchy with a rectangle
// and either a raycast-target graphic (image, label) or an enabled button. Inactive objects and disabled
// canvases are skipped with everything below them, and so is a masked subtree (RectMask) outside its mask.
class UIRaycaster {
  public:
    // The top-most target at the point in the loaded scenes, or nullptr.
    static GameObject* hit(glm::vec2 screenPoint);
    // Every target at the point, top-most first.
    static std::vector<GameObject*> hitAll(glm::vec2 screenPoint);
    // The active root canvases of the loaded scenes, in drawing order (bottom first).
    static std::vector<Canvas*> canvasesInDrawOrder();
};

} // namespace engine
