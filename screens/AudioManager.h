// The game's one audio manager: background music and the numbered sound effects, under the saved switches.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "screens/SoundEffects.h"

class AudioManager : public engine::Cloneable<AudioManager, engine::Behaviour> {
  public:
    // How fast SoundLerpOn/SoundLerpOff move a pitch: this much per second of game time.
    static constexpr float kPitchRampPerSecond = 70.0f;

    // The live manager, taken at creation when no live one exists.
    static inline engine::Ref<AudioManager> instance;

    // Authored: one source per effect index, indices 0 to 17 used.
    std::vector<engine::Ref<engine::AudioSource>> sounds;
    // Authored: the background music.
    engine::Ref<engine::AudioSource> music;

    AudioManager() { setNoFrameCalls(); }

    // Plays the music when asked to and "Music" is 1; otherwise stops it.
    void Music(bool on);
    // Volume 1 or 0 on every effect source (authored events call it).
    void SFX(bool on);
    // The rest wait on "Sound" being 1, except StopSFX, which always stops.
    void PlaySFX(int i);
    void PlaySFXOneShot(int i);
    void SoundLerpOn(int i);
    void SoundLerpOff(int i);
    void StopSFX(int i);

    // The named effects through the live manager, for the tools and the flow: each does nothing while no
    // manager exists, and otherwise does what the instance operation of the same kind does.
    static void Play(Sfx sound);
    static void PlayOneShot(Sfx sound);
    static void LerpOn(Sfx sound);
    static void LerpOff(Sfx sound);
    static void Stop(Sfx sound);
    // Switches the effect's source off, so it ignores every later play (the pull creak of a failed level).
    static void SwitchOff(Sfx sound);

    void remapReferences(const engine::CloneMap& map) override;

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    // Runs the instance operation on the live manager, if there is one.
    static void onLive(void (AudioManager::*operation)(int), Sfx sound);
    static bool soundOn();
    // Source i, or nullptr (with an error line) when the index is outside the list or its source is gone.
    engine::AudioSource* effect(int i) const;
    void rampPitch(int i, float target);
};
