// Applies the eased progress of a rotation tween to its object's transform.
#include "engine/tween/TweenRotation.h"

#include "engine/scene/Transform.h"

namespace engine {

glm::vec3 TweenRotation::value() const { return transform().localEulerAngles(); }
void TweenRotation::SetStartToCurrentValue() { from = value(); }
void TweenRotation::SetEndToCurrentValue() { to = value(); }
void TweenRotation::apply(float eased) { transform().setLocalEulerAngles(glm::mix(from, to, eased)); }

} // namespace engine
