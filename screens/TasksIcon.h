// The two authored references of a task-bar icon: its done mark and its remaining-teeth counter.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class TasksIcon : public engine::Cloneable<TasksIcon, engine::Behaviour> {
  public:
    TasksIcon() { setNoFrameCalls(); }

    // Inactive at scene start; shown when the icon's task is finished.
    engine::Ref<engine::GameObject> Tick;
    // The teeth still to treat, written as the count followed by "x".
    engine::Ref<engine::Text> teethNoX;

    void remapReferences(const engine::CloneMap& map) override {
        Tick = map.remap(Tick);
        teethNoX = map.remap(teethNoX);
    }
};
