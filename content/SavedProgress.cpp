/*
 * Hands out the installed store, or a scratch one built on first need and reused after that.
 */
#include "content/SavedProgress.h"

namespace {
engine::SaveStore* g_store = nullptr;
}

engine::SaveStore& SavedProgress::store() {
    if (g_store) return *g_store;
    static std::unique_ptr<engine::SaveStore> scratch = engine::SaveStore::openInMemory();
    return *scratch;
}

void SavedProgress::use(engine::SaveStore* store) { g_store = store; }
