// The game's one saved-progress store, owned by the executable (or a test) and reached by the behaviours.
#pragma once

#include "engine/save/SaveStore.h"

class SavedProgress {
  public:
    // The store in use; a memory-only store when none was set, so nothing ever reads a null store.
    static engine::SaveStore& store();
    // Installs a store (not owned); nullptr goes back to the memory-only one.
    static void use(engine::SaveStore* store);
};
