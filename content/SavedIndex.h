// Reading stored values so that they always lie in their range, even after a list shrank or a file was
// edited.
#pragma once

#include "engine/save/SaveStore.h"

#include <string_view>

// Reads `key` (or `def` when missing) and clamps it into [0, count - 1], logging an error line with
// the key, the stored and the clamped value when it had to. The stored value is left as it is.
// With count <= 0 there is no valid index: it returns 0 and logs.
int ReadClampedIndex(const engine::SaveStore& store, std::string_view key, int def, int count);

// Reads `key` (or `def` when missing) clamped into [lo, hi] (lo <= hi), logging like ReadClampedIndex.
int ReadClampedInt(const engine::SaveStore& store, std::string_view key, int def, int lo, int hi);

// The same for a float; a NaN reads as lo, an infinity as the end it points to.
float ReadClampedFloat(const engine::SaveStore& store, std::string_view key, float def, float lo, float hi);
