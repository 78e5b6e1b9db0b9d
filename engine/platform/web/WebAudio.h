// The browser's side of the sound: emscripten's OpenAL plays through Web Audio, whose contexts browsers keep
// suspended until the player touches the page.
#pragma once

namespace engine {

// Resumes every OpenAL context on the first touch, click or key of the page (touchend and pointerup are
// what mobile browsers accept as a gesture, not touchstart); the listeners go once sound runs.
void UnlockWebAudioOnFirstTouch();
// The page went to the background: every context is suspended.
void PauseWebAudio();
// Back in front: the contexts that were playing play again.
void ResumeWebAudio();

} // namespace engine
