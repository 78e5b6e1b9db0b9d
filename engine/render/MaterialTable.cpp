// Named material lookups with a visible fallback for missing names.
#include "engine/render/MaterialTable.h"

#include "engine/core/Log.h"

namespace engine {

// A replacement is assigned into the existing map entry, so a pointer from find() stays valid and
// then shows the later material.
void MaterialTable::add(Material material) {
    auto it = materials_.find(material.name);
    if (it != materials_.end()) {
        Log::info("material \"" + material.name + "\" defined twice; the later one wins");
        it->second = std::move(material);
        return;
    }
    // The key is a copy because the stored material keeps its name too; moving the name out first
    // would leave the material without it.
    std::string key = material.name;
    materials_.emplace(std::move(key), std::move(material));
}

const Material* MaterialTable::find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

Material MaterialTable::instantiate(std::string_view name) const {
    if (const Material* m = find(name)) return *m;
    // emplace reports an insertion just the first time a name is seen, so repeated requests log
    // once until clear() forgets the names.
    if (reportedMissing_.emplace(name).second)
        Log::error("missing material \"" + std::string(name) + "\": drawn magenta");
    return Material::missing(std::string(name));
}

std::vector<std::string> MaterialTable::names() const {
    std::vector<std::string> out;
    out.reserve(materials_.size());
    for (const auto& [name, material] : materials_) out.push_back(name);
    return out;
}

void MaterialTable::clear() {
    materials_.clear();
    reportedMissing_.clear();
}

} // namespace engine
