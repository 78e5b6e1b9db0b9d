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

// Sane bounds for what the file may hold, so that no sum or product of its numbers can leave int's range
// and a runaway list is one fault instead of thousands.
inline constexpr int kMaxLevels = 10'000;
// A task treats distinct teeth of the mouth, so a level treats at most 16 (12, and 4 Shape teeth).
inline constexpr int kMaxTeethPerTask = kMouthTeethCount;
// A level pays at most 16 teeth times this: far inside int.
inline constexpr int kMaxRewardPerTooth = 100'000;
inline constexpr int kMaxPrice = 1'000'000'000;
// Price lists and the design and particle lists.
inline constexpr int kMaxListEntries = 1'000;
