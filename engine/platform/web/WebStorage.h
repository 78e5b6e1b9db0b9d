// Lasting files in the browser: a folder of emscripten's file system kept in IndexedDB (IDBFS). Files are
// written in memory; SyncWebStorage copies them to IndexedDB, so a reload or a closed tab finds them again.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Mounts `folder` (made when missing) on IndexedDB and loads what was stored there; `ready` is called once
// the files are in place (with false, and an error logged, when IndexedDB is unavailable: the folder then
// lasts for this visit only).
void MountWebStorage(const std::string& folder, std::function<void(bool stored)> ready);
// Copies the mounted folder's changes to IndexedDB. A call while a copy runs makes one more copy after it,
// so the last write is always stored. The page's Module.webStorage tells {copies, busy} (for tests).
void SyncWebStorage();

} // namespace engine
