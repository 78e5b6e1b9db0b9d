// The game's own title splash: shows for three and a half seconds of game time, then loads the game scene.
#pragma once

#include "engine/scene/Behaviour.h"

class Splash_Screen : public engine::Cloneable<Splash_Screen, engine::Behaviour> {
  public:
    static constexpr int kGameSceneIndex = 1;
    static constexpr float kShowSeconds = 3.5f; // game time

  protected:
    void onStart() override;

  private:
    engine::Sequence ScreenLoad();
};
