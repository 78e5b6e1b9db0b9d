// The game scene's audio objects: the audio manager with one source per numbered effect, the music and the
// click.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "scenes/sounds/GameSounds.h"

namespace engine {
class Scene;
}

namespace audio_authoring {

inline constexpr std::string_view kManagerName = "AudioManager";
inline constexpr std::string_view kMusicName = "Music";
// The button click: played by the screen controller directly, so it is not one of the manager's sources.
inline constexpr std::string_view kClickName = "Click";
// The music sits about 7 dB under the effects, which are authored at full volume: measured over the moments
// the effects sound in five recorded levels (tests/app/test_mix_balance.cpp). At 12 dB under, it was lost
// whenever a tool worked; at 7 dB it carries under a working tool and the effects still lead.
inline constexpr float kMusicVolume = 0.75f;

// The child holding effect i's source: "SFX" + i.
std::string effectObjectName(int index);

} // namespace audio_authoring

// The game's synthesised sounds, built on first use and kept for the rest of the process.
const sounds::GameSounds& CachedGameSounds();

// Creates "AudioManager" under parent (or as a root) with its effect, music and click sources as children,
// the effects and music wired into the manager.
engine::GameObject& BuildAudioManager(engine::Scene& scene, engine::GameObject* parent);
