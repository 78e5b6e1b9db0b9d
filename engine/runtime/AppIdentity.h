// What the application running on the engine is called where the machine can see it. The engine has no
// name of its own: the application hands these in, and an empty name turns its use off.
#pragma once

#include <string>

namespace engine {

// Every member has an initialiser, so a designated list may leave any of them out.
struct AppIdentity {
    // The application's folder under the user's data directory ($XDG_DATA_HOME or ~/.local/share).
    std::string dataFolder{};
    // Environment variables that override defaults: the save file, a regular .ttf for the interface text,
    // the local ad provider's settings, the data folder.
    std::string saveVariable{};
    std::string fontVariable{};
    std::string adsVariable{};
    // The folder of the application's read-only data (see DataFiles.h).
    std::string dataVariable{};
};

} // namespace engine
