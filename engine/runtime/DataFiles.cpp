// Data look-up: override, beside the executable, the XDG data directories, the source tree.
#include "engine/runtime/DataFiles.h"

#include <cstdlib>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Unset and empty variables both come back as "".
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The base-directory rules ignore relative entries.
void addXdg(std::vector<fs::path>& places, const std::string& dir, const std::string& appFolder) {
    if (!dir.empty() && fs::path(dir).is_absolute()) places.push_back(fs::path(dir) / appFolder);
}

} // namespace

fs::path ExecutablePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

// Builds the candidate folders in order of precedence, then stops at the first that holds a
// regular file.
DataFileResult FindDataFile(const DataSearch& search, const std::string& name) {
    std::vector<fs::path> places;
    if (const std::string over = search.overrideVariable.empty() ? "" : env(search.overrideVariable.c_str());
        !over.empty()) {
        // With an override no other folder is added, so a file missing there is not found at all.
        places.push_back(over);
    } else {
        const fs::path executable = search.executable.empty() ? ExecutablePath() : search.executable;
        // For example /opt/bin/app with "../share/app" gives /opt/share/app; the ".." is folded as
        // text, without reading the disk.
        if (!executable.empty() && !search.besideExecutable.empty())
            places.push_back((executable.parent_path() / search.besideExecutable).lexically_normal());
        if (!search.appFolder.empty()) {
            const std::string dataHome = env("XDG_DATA_HOME"), home = env("HOME");
            // Tested here as well as in addXdg, so that a relative value falls through to HOME
            // instead of leaving no user folder.
            if (!dataHome.empty() && fs::path(dataHome).is_absolute())
                addXdg(places, dataHome, search.appFolder);
            else if (!home.empty())
                addXdg(places, (fs::path(home) / ".local" / "share").string(), search.appFolder);
            std::string dirs = env("XDG_DATA_DIRS");
            if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
            std::istringstream list(dirs);
            // Empty entries, as in "/a::/b", are dropped by addXdg.
            for (std::string dir; std::getline(list, dir, ':');) addXdg(places, dir, search.appFolder);
        }
        if (!search.sourceTree.empty()) places.push_back(search.sourceTree);
    }
    DataFileResult result;
    for (const fs::path& place : places) {
        const fs::path file = place / name;
        // Recorded before the test, so the list also ends with the file that was found.
        result.tried.push_back(file);
        std::error_code ec;
        // With the error code, a folder that cannot be read counts as a miss instead of throwing.
        if (fs::is_regular_file(file, ec)) {
            result.file = file;
            break;
        }
    }
    return result;
}

} // namespace engine
