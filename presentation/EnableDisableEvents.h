// Runs one authored event list whenever its object is activated and another whenever it is deactivated.
#pragma once

#include "engine/scene/Behaviour.h"
#include "presentation/AuthoredEvent.h"

class EnableDisableEvents : public engine::Cloneable<EnableDisableEvents, engine::Behaviour> {
  public:
    EnableDisableEvents() { setNoFrameCalls(); }

    // Authored.
    AuthoredEvent _onEnableEvent;
    AuthoredEvent _onDisableEvent;

    void remapReferences(const engine::CloneMap& map) override;

  protected:
    void onActivate() override;
    void onDeactivate() override;
};
