#include "engine/platform/web/WebStorage.h"

#include <utility>

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::function<void(bool)>& pendingReady() {
    static std::function<void(bool)> ready;
    return ready;
}

// clang-format off
EM_JS(void, mountStorage, (const char* folder), {
    var path = UTF8ToString(folder);
    Module.webStorage = {path : path, copies : 0, busy : false, again : false, failed : false, stamp : 0};
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.error("web storage: cannot mount " + path + ": " + e);
        Module._engine_web_storage_loaded(0);
        return;
    }
    FS.syncfs(
        true, function(error) {
            if (error) console.error("web storage: cannot load " + path + ": " + error);
            Module._engine_web_storage_loaded(error ? 0 : 1);
        });
});
// clang-format on

// clang-format off
// IDBFS copies a file when its time stamp differs from the stored copy's, in milliseconds: two commits in
// one millisecond, one before a copy read the files and one after, would look the same. Each commit
// therefore moves every file's stamp past the last one given.
EM_JS(void, syncStorage, (), {
    var state = Module.webStorage;
    if (!state) return;
    state.stamp = Math.max(Date.now(), state.stamp + 1);
    FS.readdir(state.path).forEach(function(name) {
        var file = state.path + "/" + name;
        if (name !== "." && name !== ".." && FS.isFile(FS.stat(file).mode)) FS.utime(file, state.stamp, state.stamp);
    });
    if (state.busy) {
        state.again = true;
        return;
    }
    state.busy = true;
    state.again = false;
    FS.syncfs(
        false, function(error) {
            if (error) {
                state.failed = true;
                console.error("web storage: cannot store the files: " + error);
            }
            state.copies++;
            state.busy = false;
            if (state.again) Module._engine_web_storage_sync_again();
        });
});
// clang-format on

} // namespace

void MountWebStorage(const std::string& folder, std::function<void(bool)> ready) {
    pendingReady() = std::move(ready);
    mountStorage(folder.c_str());
}

void SyncWebStorage() { syncStorage(); }

} // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void engine_web_storage_loaded(int stored) {
    if (!stored)
        engine::Log::error("web: the browser's storage is unavailable; progress lasts for this visit only");
    auto ready = std::move(engine::pendingReady());
    if (ready) ready(stored != 0);
}

EMSCRIPTEN_KEEPALIVE void engine_web_storage_sync_again() { engine::SyncWebStorage(); }

} // extern "C"
