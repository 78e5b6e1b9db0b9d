// The scene's named materials as a component, so behaviours can resolve a material by the name content gives.
#pragma once

#include <string_view>

#include "engine/render/MaterialTable.h"
#include "engine/scene/Component.h"

namespace engine {

class MaterialLibrary : public Cloneable<MaterialLibrary> {
  public:
    MaterialTable table;

    // A copy of the named material to give a renderer; magenta (logged once) for an unknown name.
    Material instantiate(std::string_view name) const { return table.instantiate(name); }
    bool contains(std::string_view name) const { return table.contains(name); }

    // The first library in the loaded scenes (inactive objects included), or null when none is loaded.
    static MaterialLibrary* current();
};

} // namespace engine
