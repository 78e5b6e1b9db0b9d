// Reading a stored list index so that it always lies inside the list, even after the list shrank.
#pragma once

#include "engine/save/SaveStore.h"

#include <string_view>

// Reads `key` (or `def` when missing) and clamps it into [0, count - 1], logging an error line with
// the key, the stored and the clamped value when it had to. The stored value is left as it is.
// With count <= 0 there is no valid index: it returns 0 and logs.
int ReadClampedIndex(const engine::SaveStore& store, std::string_view key, int def, int count);
