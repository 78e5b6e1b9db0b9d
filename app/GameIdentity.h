// The game's names where the machine sees them: its data folder and the environment variables of its
// settings. The engine has none of its own and is handed these.
#pragma once

#include "engine/runtime/AppIdentity.h"

inline engine::AppIdentity GameIdentity() {
    return {.dataFolder = "smileclinic",
            .saveVariable = "SMILECLINIC_SAVE",
            .fontVariable = "SMILECLINIC_FONT",
            .adsVariable = "SMILECLINIC_ADS"};
}
