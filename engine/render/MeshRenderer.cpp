// Per-renderer material instances and the renderer's enabled flag.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool MeshRenderer::isVisible() const { return enabled_ && gameObject().activeInHierarchy(); }

Material& MeshRenderer::material() {
    if (materials_.empty()) {
        Log::error("renderer on \"" + gameObject().name() + "\" has no material: drawn magenta");
        // Fills slot 0 for good, so front() below is valid and the next call finds a material and
        // logs nothing.
        setMaterial(Material::missing(""));
    }
    return materials_.front();
}

const Material* MeshRenderer::material(std::size_t slot) const {
    return slot < materials_.size() ? &materials_[slot] : nullptr;
}

void MeshRenderer::setMaterial(const Material& material) {
    if (materials_.empty()) {
        materials_.push_back(material);
        // sharedNames_ runs parallel to materials_, one name per slot. It is kept apart because
        // material() lets callers rename the copy itself.
        sharedNames_.push_back(material.name);
        return;
    }
    materials_.front() = material;
    sharedNames_.front() = material.name;
}

void MeshRenderer::setMaterials(std::vector<Material> materials) {
    materials_ = std::move(materials);
    sharedNames_.clear();
    // Reads from materials_, as the parameter has been moved from. An empty list leaves no slots,
    // and the next material() call adds the magenta one.
    for (const Material& m : materials_) sharedNames_.push_back(m.name);
}

std::string MeshRenderer::sharedMaterialName(std::size_t slot) const {
    return slot < sharedNames_.size() ? sharedNames_[slot] : std::string();
}

} // namespace engine
