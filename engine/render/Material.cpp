// The fallback material for missing content.
#include "engine/render/Material.h"

namespace engine {

Material Material::missing(std::string name) { return Material(std::move(name), kMissingColor); }

} // namespace engine
