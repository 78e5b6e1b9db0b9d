// Graphic visibility, shared by images and labels.
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"

namespace engine {

bool Graphic::isVisible() const { return enabled_ && gameObject().activeInHierarchy(); }

} // namespace engine
