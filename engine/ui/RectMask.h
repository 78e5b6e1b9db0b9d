// Clips what lies below an object to its rectangle: children outside it are neither drawn nor tapped (the
// window of a scroll view, so the entries scrolled out of it do not show beside it).
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Cloneable<RectMask> {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

  private:
    bool enabled_ = true;
};

} // namespace engine
