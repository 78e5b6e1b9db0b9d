// Draws an object's mesh with a list of the renderer's own material copies (slot 0 first).
#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Each renderer owns its material instances: changing one object's colour or alpha leaves every other
// renderer alone, even those given the same material.
class MeshRenderer : public Cloneable<MeshRenderer> {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(const Material& material) { setMaterial(material); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on an object active in the hierarchy: what a renderer draws.
    bool isVisible() const;

    // Slot 0, for editing. A renderer without materials gets a magenta slot 0 (logged) rather than failing.
    Material& material();
    const Material* material(std::size_t slot) const;
    const std::vector<Material>& materials() const { return materials_; }
    std::size_t materialCount() const { return materials_.size(); }

    // Copies the material into slot 0, keeping the other slots.
    void setMaterial(const Material& material);
    // Copies the whole list.
    void setMaterials(std::vector<Material> materials);
    // The name the material in a slot had when it was given, whatever its copy has become; empty past the
    // end.
    std::string sharedMaterialName(std::size_t slot = 0) const;

  private:
    bool enabled_ = true;
    std::vector<Material> materials_;
    std::vector<std::string> sharedNames_;
};

} // namespace engine
