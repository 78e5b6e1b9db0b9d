// Keeps the GL driver libraries that a context loaded in memory until the process ends.
#pragma once

namespace engine {

// Call with a context current. Closing the last window otherwise unloads the driver, and the next window
// (tests, a fallback from a window to offscreen) reloads it; its caches then also read as leaks to
// LeakSanitizer.
void keepGlDriverLoaded();

} // namespace engine
