// The scene's named materials, from which renderers take their own copies.
#pragma once

#include "engine/render/Material.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MaterialTable {
  public:
    // A later material of the same name replaces the earlier one (logged).
    void add(Material material);
    // The table's own material, or nullptr for an unknown name.
    const Material* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // A copy to edit. An unknown name gives the magenta fallback under that name; it is logged once per name.
    Material instantiate(std::string_view name) const;

    std::size_t size() const { return materials_.size(); }
    std::vector<std::string> names() const;
    void clear();

  private:
    std::map<std::string, Material, std::less<>> materials_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

} // namespace engine
