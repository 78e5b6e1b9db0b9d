// What the game's house ads say: tips of the game, no real brand.
#pragma once

#include "engine/services/HouseAdView.h"

engine::HouseAdTexts GameHouseAdTexts();
