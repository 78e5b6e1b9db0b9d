/*
 * Walks emscripten's table of OpenAL contexts from JavaScript and resumes or suspends the Web
 * Audio context behind each. Pausing leaves a wasRunning mark on the context and resuming reads
 * it, so the two calls work as a pair. Unlocking only installs page listeners, which then act by
 * themselves.
 */
#include "engine/platform/web/WebAudio.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// AL is emscripten's OpenAL state; it exists once the first context is created.
// clang-format off
EM_JS(void, unlockAudio, (), {
    var events = [ "touchend", "pointerup", "mousedown", "keydown", "click" ];
    var unlock = function() {
        if (typeof AL === "undefined" || document.hidden) return;
        var waiting = false;
        for (var id in AL.contexts) {
            var context = AL.contexts[id].audioCtx;
            if (context.state !== "running") {
                waiting = true;
                // resume() finishes later, so the listeners stay until a further event finds no
                // context waiting.
                context.resume();
            }
        }
        if (!waiting) events.forEach(function(e) { document.removeEventListener(e, unlock, true); });
    };
    events.forEach(function(e) { document.addEventListener(e, unlock, true); });
});
// clang-format on

// clang-format off
EM_JS(void, suspendAudio, (), {
    if (typeof AL === "undefined") return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id].audioCtx;
        // Has to be read before suspend(), which changes the state.
        context.wasRunning = context.state === "running";
        context.suspend();
    }
});
// clang-format on

// clang-format off
EM_JS(void, resumeAudio, (), {
    if (typeof AL === "undefined") return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id].audioCtx;
        if (context.wasRunning) context.resume();
    }
});
// clang-format on

} // namespace

void UnlockWebAudioOnFirstTouch() { unlockAudio(); }
void PauseWebAudio() { suspendAudio(); }
void ResumeWebAudio() { resumeAudio(); }

} // namespace engine
