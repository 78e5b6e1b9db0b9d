// File-system side of the save store: where the file lives, and moving a damaged file aside.
#pragma once

#include <string>
#include <string_view>

namespace engine::save_files {

// The file the variable named `overrideVariable` gives (when set and not empty), else
// $XDG_DATA_HOME/<appFolder>/save.db, else $HOME/.local/share/<appFolder>/save.db, else save.db in the
// working folder. An empty variable name is never read.
std::string defaultPath(std::string_view overrideVariable, std::string_view appFolder);

// Creates the folders above `file`; false (and an error line) when they cannot be made.
bool ensureParentFolder(const std::string& file);

// True when `file` exists (a file of any kind, also a folder or a dangling link).
bool exists(const std::string& file);

// Renames `file` to "<file>.corrupt-YYYYMMDD-HHMMSS" (a "-N" suffix when that name is taken), and its
// -wal, -shm and -journal siblings to the same name plus their suffix, so the set still opens together.
// Returns the new name of the main file, or "" when the place is not clean for a fresh file (the main
// file or one of its siblings could not be moved).
std::string moveAside(const std::string& file);

} // namespace engine::save_files
