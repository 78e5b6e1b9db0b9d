// Keeps the first menu object for the whole run; copies brought by later scene loads remove themselves.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class MenuSingleton : public engine::Cloneable<MenuSingleton, engine::Behaviour> {
  public:
    MenuSingleton() { setNoFrameCalls(); }

    // The surviving menu object; a destroyed one reads as none.
    static inline engine::Ref<engine::GameObject> instance;

  protected:
    void onStart() override;
};
