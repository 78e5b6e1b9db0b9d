// The game's names where the machine sees them: its data folder and the environment variables of its
// settings. The engine has none of its own and is handed these.
#pragma once

#include "engine/runtime/AppIdentity.h"
#include "engine/runtime/DataFiles.h"

inline engine::AppIdentity GameIdentity() {
    return {.dataFolder = "smileclinic",
            .saveVariable = "SMILECLINIC_SAVE",
            .fontVariable = "SMILECLINIC_FONT",
            .adsVariable = "SMILECLINIC_ADS",
            .dataVariable = "SMILECLINIC_DATA"};
}

// The shipped catalogue's name in the data folder.
inline constexpr const char* kCatalogueFile = "levels.json";

// Where the data folder is: beside the installed executable, the XDG data directories, the source tree of a
// developer build (the build gives the first and the last).
engine::DataSearch GameDataSearch();
