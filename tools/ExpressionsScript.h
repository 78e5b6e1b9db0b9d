// The close-up patient's two faces, switched by the treatment's events.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ExpressionsScript : public engine::Cloneable<ExpressionsScript, engine::Behaviour> {
  public:
    // The two expressions laid over the face; one shows at a time.
    engine::Ref<engine::GameObject> Sad;
    engine::Ref<engine::GameObject> Happy;

    // The live expression behaviour.
    static inline engine::Ref<ExpressionsScript> instance;

    // Shows one face and hides the other; the last call wins.
    void SadFace();
    void HappyFace();

    void remapReferences(const engine::CloneMap& map) override {
        Sad = map.remap(Sad);
        Happy = map.remap(Happy);
    }

  protected:
    void onCreate() override;
};
