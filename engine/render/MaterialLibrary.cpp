// Finds the loaded scenes' material library.
#include "engine/render/MaterialLibrary.h"

#include "engine/scene/World.h"

namespace engine {

MaterialLibrary* MaterialLibrary::current() { return FindObjectOfType<MaterialLibrary>(true); }

} // namespace engine
