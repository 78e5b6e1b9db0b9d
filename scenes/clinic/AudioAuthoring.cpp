// Authors the audio manager's object tree and hands it the cached synthesised clips.
#include "scenes/clinic/AudioAuthoring.h"

#include <future>

#include "engine/audio/AudioSource.h"
#include "engine/core/Background.h"
#include "engine/scene/Scene.h"
#include "screens/AudioManager.h"

namespace audio_authoring {

// The number is the effect's index with no padding, so index 3 gives "SFX3".
std::string effectObjectName(int index) { return "SFX" + std::to_string(index); }

} // namespace audio_authoring

namespace {
// Synthesis is slow enough to notice on every scene reload; the clips never change. It runs on its own
// thread from the first ask, so a launch that asks early (PrepareGameSounds) does not wait for it later.
std::shared_future<sounds::GameSounds>& gameSounds() {
    static std::shared_future<sounds::GameSounds> future =
        engine::RunInBackground(sounds::buildGameSounds).share();
    return future;
}
} // namespace

void PrepareGameSounds() { (void)gameSounds(); }

const sounds::GameSounds& CachedGameSounds() { return gameSounds().get(); }

namespace {

// BuildAudioManager loops up to kEffectCount, so a differing count of named effects must stop the
// build.
static_assert(sounds::kEffectCount == kSfxCount, "one synthesised clip for every named effect");

engine::AudioSource& addSource(engine::Scene& scene, std::string name, engine::GameObject& parent,
                               std::shared_ptr<const engine::AudioClip> clip, bool loops) {
    engine::GameObject& object = scene.createObject(std::move(name), &parent);
    auto& source = object.addComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    // Loading the scene must not start a sound, not even the looping music.
    source.playOnAwake = false;
    source.setLoop(loops);
    return source;
}

} // namespace

engine::GameObject& BuildAudioManager(engine::Scene& scene, engine::GameObject* parent) {
    using namespace audio_authoring;
    const sounds::GameSounds& clips = CachedGameSounds();
    const auto& descriptions = sounds::effectDescriptions();

    engine::GameObject& root = scene.createObject(std::string(kManagerName), parent);
    auto& manager = root.addComponent<AudioManager>();
    for (int i = 0; i < sounds::kEffectCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Appending in index order keeps the manager's list in the same order as the clips and
        // their loop flags.
        manager.sounds.emplace_back(
            addSource(scene, effectObjectName(i), root, clips.effects[index], descriptions[index].loops));
    }

    engine::AudioSource& music = addSource(scene, std::string(kMusicName), root, clips.music, true);
    music.setVolume(kMusicVolume);
    manager.music = music;

    // The click is not handed to the manager here; its object name under the root identifies it.
    addSource(scene, std::string(kClickName), root, clips.click, false);
    return root;
}
