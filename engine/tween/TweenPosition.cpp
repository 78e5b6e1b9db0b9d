// Applies the eased progress of a position tween to its object's transform.
#include "engine/tween/TweenPosition.h"

#include "engine/scene/Transform.h"

namespace engine {

glm::vec3 TweenPosition::value() const { return transform().localPosition(); }
void TweenPosition::SetStartToCurrentValue() { from = value(); }
void TweenPosition::SetEndToCurrentValue() { to = value(); }
void TweenPosition::apply(float eased) { transform().setLocalPosition(glm::mix(from, to, eased)); }

} // namespace engine
