// The shop's bling page: a slowly swinging close-up of the gem the gem wand sets, shown alone and on each
// kind of tooth, browsed with two arrows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BlingPreview : public engine::Cloneable<BlingPreview, engine::Behaviour> {
  public:
    // The preview's 3-D stage with its camera; it only draws while the page shows.
    engine::Ref<engine::GameObject> stage;
    // What swings; each view is one of its children.
    engine::Ref<engine::GameObject> turntable;
    std::vector<engine::Ref<engine::GameObject>> views;
    // The name of each view, and the dot per view that marks the one shown.
    std::vector<std::string> captions;
    engine::Ref<engine::Text> caption;
    std::vector<engine::Ref<engine::Image>> dots;
    float swingDegrees = 35.0f;
    float swingSeconds = 5.0f;

    void NextLook();
    void PreviousLook();
    int shownLook() const { return shown_; }

  protected:
    void onCreate() override;
    void onActivate() override;
    void onUpdate() override;
    void onDeactivate() override;

  private:
    void show(int look);

    int shown_ = 0;
    double swingStart_ = 0.0;
};
