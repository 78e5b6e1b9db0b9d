// The audio manager's operations: each effect request reads "Sound" as it comes, the music reads "Music".
#include "screens/AudioManager.h"

#include <iterator>
#include <string>

#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/core/Log.h"
#include "engine/core/MoveTowards.h"
#include "engine/core/Time.h"

// Plays the music and the numbered effects through authored audio sources, with the saved switches
// deciding what may sound. Static calls go through onLive to the live manager, then to the
// operation taking an index, which finds its source with effect(). The switches are read at each
// request, so there is no cached copy to refresh. onCreate claims the instance before onStart
// compares against it to decide whether to start the music.
void AudioManager::onCreate() {
    if (!instance) instance = this;
}

void AudioManager::onStart() {
    // A second manager that did not take over stays quiet: nobody could switch its music off.
    if (instance == this) Music(true);
}

void AudioManager::Music(bool on) {
    engine::AudioSource* source = music.get();
    if (!source) {
        engine::Log::error("AudioManager: no music source");
        return;
    }
    // A changed setting takes effect at the next call to Music, so whoever saves it must call this
    // again.
    if (on && SavedProgress::store().GetInt(SaveKeys::Music, SaveKeys::MusicDefault) == 1)
        source->Play();
    else
        source->Stop();
}

void AudioManager::SFX(bool on) {
    // This sets volume alone and does not read or write the saved "Sound" value.
    for (const auto& sound : sounds)
        if (engine::AudioSource* source = sound.get()) source->setVolume(on ? 1.0f : 0.0f);
}

void AudioManager::PlaySFX(int i) {
    if (!soundOn()) return;
    if (engine::AudioSource* source = effect(i)) source->Play();
}

void AudioManager::PlaySFXOneShot(int i) {
    if (!soundOn()) return;
    if (engine::AudioSource* source = effect(i)) source->PlayOneShot(source->clip);
}

void AudioManager::SoundLerpOn(int i) { rampPitch(i, 1.0f); }

void AudioManager::SoundLerpOff(int i) { rampPitch(i, 0.0f); }

void AudioManager::StopSFX(int i) {
    // There is no switch check, so an effect already playing can be stopped after sound is turned
    // off.
    if (engine::AudioSource* source = effect(i)) source->Stop();
}

void AudioManager::Play(Sfx sound) { onLive(&AudioManager::PlaySFX, sound); }

void AudioManager::PlayOneShot(Sfx sound) { onLive(&AudioManager::PlaySFXOneShot, sound); }

void AudioManager::LerpOn(Sfx sound) { onLive(&AudioManager::SoundLerpOn, sound); }

void AudioManager::LerpOff(Sfx sound) { onLive(&AudioManager::SoundLerpOff, sound); }

void AudioManager::Stop(Sfx sound) { onLive(&AudioManager::StopSFX, sound); }

void AudioManager::SwitchOff(Sfx sound) {
    const auto i = static_cast<std::size_t>(sound);
    // The list is checked directly rather than through effect(), so a missing source is passed
    // over without an error line.
    if (instance && i < instance->sounds.size() && instance->sounds[i])
        instance->sounds[i]->setEnabled(false);
}

void AudioManager::remapReferences(const engine::CloneMap& map) {
    // A cloned manager must point at the cloned sources, not at those of the original.
    for (auto& sound : sounds) sound = map.remap(sound);
    music = map.remap(music);
}

void AudioManager::onLive(void (AudioManager::*operation)(int), Sfx sound) {
    if (AudioManager* manager = instance.get()) (manager->*operation)(static_cast<int>(sound));
}

bool AudioManager::soundOn() {
    return SavedProgress::store().GetInt(SaveKeys::Sound, SaveKeys::SoundDefault) == 1;
}

engine::AudioSource* AudioManager::effect(int i) const {
    engine::AudioSource* source =
        i >= 0 && i < std::ssize(sounds) ? sounds[static_cast<std::size_t>(i)].get() : nullptr;
    if (!source) engine::Log::error("AudioManager: no sound source " + std::to_string(i));
    return source;
}

void AudioManager::rampPitch(int i, float target) {
    // With sound off the pitch stays where it was.
    if (!soundOn()) return;
    // One call moves the pitch by one frame's step, so a ramp needs repeated calls. At 60 frames a
    // second the step is 70 / 60, about 1.17, enough to go from 0 to 1 at once.
    if (engine::AudioSource* source = effect(i))
        source->setPitch(
            engine::MoveTowards(source->pitch(), target, kPitchRampPerSecond * engine::Time::deltaTime()));
}
