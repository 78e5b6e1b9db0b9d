// The fixed sizes of the authored scene that the level catalogue has to agree with.
#pragma once

#include <array>

// Numbered teeth in the authored mouth (GameManager.teethPositions); every teethPosition indexes them.
inline constexpr int kMouthTeethCount = 12;

// The only teeth whose authored model carries the "shaped" child a Shape task needs.
inline constexpr std::array<int, 4> kShapeTeethPositions = {0, 5, 6, 11};

// Patient objects in the authored clinic (CharacterManager.characters), one catalogue record each.
inline constexpr int kPatientCount = 18;

// The shop reads teethPrices and ChairPrices at indices 0 to 7 (while the bought count is below 8).
inline constexpr int kShopPricesRead = 8;
