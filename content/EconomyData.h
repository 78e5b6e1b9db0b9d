// Coins the levels pay per treated tooth, and the prices of the shop and the patients.
#pragma once

#include <vector>

// Coins per treated tooth of a task, by kind. A Bling tooth pays 1 coin whatever blingReward holds.
struct RewardData {
    int dirtReward = 0;
    int fillReward = 0;
    int colorReward = 0;
    int changeReward = 0;
    int shapeReward = 0;
    int bracesReward = 0;
    int blingReward = 0;
};

struct EconomyData {
    std::vector<int> teethPrices;    // price of the n-th tooth design bought with coins
    std::vector<int> ChairPrices;    // the same for chairs
    std::vector<int> CharacterPrice; // price of each patient, by patient index from 0
};
