// The coin purchase's random unlock: which designs can still be unlocked, the flashes among them and the
// design it unlocks.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/save/SaveStore.h"

namespace shop {

// Every design from 1 to count - 1, ascending, whose unlock key (prefix + n) is not 1. Design 0 is free and
// never a candidate.
std::vector<int> LockedDesigns(const engine::SaveStore& store, std::string_view unlockPrefix, int count);

struct RandomUnlock {
    // The design each flash shows, one flash per candidate; repeats allowed.
    std::vector<int> flashes;
    // The design unlocked; drawn after the flashes, so it need not be the last one shown.
    int pick = -1;
};

// One uniform draw among the candidates per flash and one more for the pick. No candidates, no unlock
// (pick -1, no draw).
RandomUnlock DrawRandomUnlock(const std::vector<int>& candidates, engine::Random& random);

// A coin purchase already paid and stored, waiting for its animation to show it.
struct PaidUnlock {
    RandomUnlock unlock;
    // The design selected before the purchase, whose highlight the animation moves to the pick.
    int previous = 0;
};

} // namespace shop
