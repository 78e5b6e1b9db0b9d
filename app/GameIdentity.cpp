// The data folder's places as the build configured them.
#include "app/GameIdentity.h"

engine::DataSearch GameDataSearch() {
    const engine::AppIdentity app = GameIdentity();
    return {.overrideVariable = app.dataVariable,
            .appFolder = app.dataFolder,
            .besideExecutable = SMILE_DATA_BESIDE_EXECUTABLE,
            .sourceTree = SMILE_SOURCE_DATA};
}
