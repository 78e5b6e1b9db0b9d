// Where an application's read-only data (its catalogue and the like) is found at run time, so that a build
// tree, an installed copy and a relocated one all start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DataSearch {
    // The folder the variable of this name gives, when set and not empty, is the only place looked in.
    std::string overrideVariable{};
    // The data folder's name under the XDG data directories ("<dir>/<appFolder>/").
    std::string appFolder{};
    // The data folder relative to the executable's folder ("../share/<appFolder>" once installed).
    std::filesystem::path besideExecutable{};
    // A developer build's own data, read when nothing else has the file; empty for none.
    std::filesystem::path sourceTree{};
    // The running executable; empty means look it up (ExecutablePath()).
    std::filesystem::path executable{};
};

struct DataFileResult {
    std::optional<std::filesystem::path> file;
    // Every place looked in, in order, for the message when nothing was found.
    std::vector<std::filesystem::path> tried;
};

// Looks for `name` in: the override folder (alone when set); beside the executable; $XDG_DATA_HOME
// (else ~/.local/share) and each of $XDG_DATA_DIRS (else /usr/local/share:/usr/share), under appFolder; the
// source tree.
DataFileResult FindDataFile(const DataSearch& search, const std::string& name);

// The running program's file, or empty where the system does not say (no /proc).
std::filesystem::path ExecutablePath();

} // namespace engine
