// What the autoplay players read off the screen the way a player looks at it: the real clock and whether
// an object is on screen at a size a finger can find.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace autoplay {

// The players wait on real time: popups and ads keep running while the game's time scale is 0.
inline double now() { return engine::Time::realtimeSinceStartup(); }

// Shown and drawn at a size a finger can find (a closed panel animation draws it at scale 0).
inline bool visible(const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    const auto* rect = object->getComponent<engine::RectTransform>();
    return rect && rect->screenRect().size().x > 10.0f && rect->screenRect().size().y > 10.0f;
}

inline bool visible(const engine::Ref<engine::GameObject>& object) { return visible(object.get()); }

} // namespace autoplay
