// What a component offers so that alpha tweens and fading panels can read and set its opacity.
#pragma once

namespace engine {

// Implemented by components with an opacity (images, renderers' materials), found with getComponent.
class AlphaTarget {
  public:
    virtual ~AlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;
};

} // namespace engine
