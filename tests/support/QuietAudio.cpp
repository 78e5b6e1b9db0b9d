// The tests never reach a sound card: a test that asks for the system output (the fallback test, a window
// run) gets OpenAL's null backend, so no sound server is started or written to by a test run.
#include <cstdlib>

namespace {
const bool kQuietAudio = [] { return ::setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();
} // namespace
