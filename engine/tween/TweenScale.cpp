// Applies the eased progress of a scale tween to its object's transform.
#include "engine/tween/TweenScale.h"

#include "engine/scene/Transform.h"

namespace engine {

glm::vec3 TweenScale::value() const { return transform().localScale(); }
void TweenScale::SetStartToCurrentValue() { from = value(); }
void TweenScale::SetEndToCurrentValue() { to = value(); }
void TweenScale::apply(float eased) { transform().setLocalScale(glm::mix(from, to, eased)); }

} // namespace engine
