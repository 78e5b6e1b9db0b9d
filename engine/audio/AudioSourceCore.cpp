// Playback state of one logical source over its OpenAL sources, with the pitch-0 hold and the one-shot pool.
#include "engine/audio/AudioSourceCore.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlContext.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <iterator>

#include <algorithm>

namespace engine {

// Without a device or a free source, main_.source stays 0 and Play() does nothing. One-shot
// sources are created later, as they are needed.
AudioSourceCore::AudioSourceCore(AudioDevice& device, int oneShotVoices)
    : device_(device.context()), oneShotCapacity_(std::max(oneShotVoices, 1)) {
    if (this->device()) main_.source = createSource();
}

AudioSourceCore::~AudioSourceCore() {
    auto context = device();
    if (!context) return; // the device took its sources with it
    auto release = [](Voice& voice) {
        if (!voice.source) return;
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
        voice.source = 0;
        voice.clip.reset(); // only now may the clip free its buffer
    };
    release(main_);
    for (Voice& voice : oneShots_) release(voice);
}

// Null once the device is closed; otherwise its context is now current, as the al* calls that
// follow require. The private helpers (start, stop, applyGain, isActive and the like) do not call
// this themselves, so whoever uses them must have done so first.
std::shared_ptr<OpenAlContext> AudioSourceCore::device() const {
    auto context = device_.lock();
    if (context) context->makeCurrent();
    return context;
}

unsigned int AudioSourceCore::createSource() const {
    // Reading the error also clears it, so the check below sees only what alGenSources reports.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::error("audio: out of sound sources; this one stays silent");
        return 0;
    }
    // Game sounds are flat 2-D: at the listener, no distance attenuation.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

// Compares pointers, so setting the same clip again does not interrupt it. The source keeps the
// old buffer until the next Play() attaches the new one.
void AudioSourceCore::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (device()) stop(main_);
    clip_ = std::move(clip);
}

void AudioSourceCore::setVolume(float volume) {
    // NaN is the one value that differs from itself; std::clamp would let it through.
    volume_ = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (!device()) return;
    applyGain(main_);
    for (const Voice& voice : oneShots_) applyGain(voice);
}

void AudioSourceCore::setMute(bool mute) {
    mute_ = mute;
    if (!device()) return;
    applyGain(main_);
    for (const Voice& voice : oneShots_) applyGain(voice);
}

void AudioSourceCore::applyGain(const Voice& voice) const {
    if (!voice.source) return;
    // A volume of 0.5 with a scale of 3 gives 1.5, clamped to 1. Muting leaves volume_ alone, so
    // unmuting brings the old level back.
    const float gain = mute_ ? 0.0f : std::clamp(volume_ * voice.volumeScale, 0.0f, 1.0f);
    alSourcef(voice.source, AL_GAIN, gain);
}

void AudioSourceCore::setPitch(float pitch) {
    if (pitch != pitch) return;
    // Only crossing zero pauses or resumes: 1 to 0 holds the voices, 0 to 2 resumes them, 1 to 2
    // just changes the speed.
    const float previous = pitch_;
    pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
    if (!device()) return;
    auto each = [this](auto&& action) {
        action(main_);
        for (Voice& voice : oneShots_) action(voice);
    };
    if (pitch_ > 0.0f) {
        // Never hand OpenAL a pitch of 0: held sources keep their last real pitch while paused.
        each([this](Voice& voice) {
            // Set before resuming, so that a held voice does not start at its old pitch.
            if (voice.source) alSourcef(voice.source, AL_PITCH, pitch_);
        });
        if (previous <= 0.0f) each([this](Voice& voice) { resume(voice); });
    } else if (previous > 0.0f) {
        each([this](Voice& voice) { hold(voice); });
    }
}

void AudioSourceCore::setLoop(bool loop) {
    loop_ = loop;
    if (device() && main_.source) alSourcei(main_.source, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioSourceCore::setEnabled(bool enabled) {
    // Stops only on the change to disabled. Enabling again does not bring the stopped sounds back.
    if (enabled_ && !enabled) Stop();
    enabled_ = enabled;
}

void AudioSourceCore::attach(Voice& voice, std::shared_ptr<const AudioClip> clip,
                             const std::shared_ptr<OpenAlContext>& device) {
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
    // Replaying the same clip keeps the buffer already attached.
    alSourceStop(voice.source);
    if (voice.clip != clip) {
        // Detach before the old clip may go: a buffer still attached to a source cannot be freed.
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.clip = std::move(clip);
        const unsigned int buffer = voice.clip ? voice.clip->bufferFor(device) : 0;
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    // Back to the initial state, so the sound begins at its first sample whether start() plays it
    // now or resume() does later.
    alSourceRewind(voice.source);
}

// Expects attach() to have run and volumeScale to be set, because the gain is applied here before
// the sound begins.
void AudioSourceCore::start(Voice& voice) {
    voice.playing = true;
    // Grows with each start, so the smallest number among the one-shots marks the oldest.
    voice.startedAt = ++startCounter_;
    applyGain(voice);
    if (pitch_ > 0.0f) {
        alSourcef(voice.source, AL_PITCH, pitch_);
        voice.held = false;
        alSourcePlay(voice.source);
    } else {
        voice.held = true; // waits at its start until the pitch rises
    }
}

void AudioSourceCore::Play() {
    auto context = device();
    if (!context || !main_.source || !enabled_) return;
    // With nothing to play, the main sound still stops, as a restart would have cut it off.
    if (!clip_ || clip_->empty()) {
        stop(main_);
        return;
    }
    attach(main_, clip_, context);
    alSourcei(main_.source, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    start(main_);
}

// Prefers a finished voice, then a new one up to the capacity, then the oldest: with four busy
// voices started as 3, 6, 5 and 8, the one numbered 3 is taken. If no new source can be had, it
// falls through to the oldest, or to null when there are no voices. The pointer is good only until
// the vector next grows.
AudioSourceCore::Voice* AudioSourceCore::freeOneShotVoice() {
    for (Voice& voice : oneShots_)
        if (voice.source && !isActive(voice)) return &voice;
    if (std::ssize(oneShots_) < oneShotCapacity_) {
        if (const unsigned int source = createSource()) {
            oneShots_.push_back({});
            oneShots_.back().source = source;
            return &oneShots_.back();
        }
    }
    // All busy: cut off the one that started first.
    Voice* oldest = nullptr;
    for (Voice& voice : oneShots_)
        if (voice.source && (!oldest || voice.startedAt < oldest->startedAt)) oldest = &voice;
    return oldest;
}

void AudioSourceCore::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    auto context = device();
    if (!context || !enabled_ || !clip || clip->empty()) return;
    Voice* voice = freeOneShotVoice();
    if (!voice) return;
    attach(*voice, std::move(clip), context);
    alSourcei(voice->source, AL_LOOPING, AL_FALSE);
    // Negative and NaN scales become 0. There is no upper limit here because applyGain() clamps
    // the product: a scale of 4 at volume 0.25 gives exactly 1.
    voice->volumeScale = volumeScale == volumeScale ? std::max(volumeScale, 0.0f) : 0.0f;
    start(*voice);
}

void AudioSourceCore::Stop() {
    if (!device()) return;
    stop(main_);
    for (Voice& voice : oneShots_) stop(voice);
}

// The clip stays attached, which lets attach() skip the buffer change if it is played again.
void AudioSourceCore::stop(Voice& voice) {
    if (voice.source) alSourceStop(voice.source);
    voice.playing = false;
    voice.held = false;
}

bool AudioSourceCore::isActive(const Voice& voice) const {
    if (!voice.playing || !voice.source) return false;
    // Asked before OpenAL is, since a held source is paused or not yet started and would otherwise
    // count as ended.
    if (voice.held) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioSourceCore::hold(Voice& voice) {
    if (!voice.playing || voice.held) return;
    if (!isActive(voice)) {
        voice.playing = false; // it ended on its own; resuming must not restart it
        return;
    }
    alSourcePause(voice.source);
    voice.held = true;
}

void AudioSourceCore::resume(Voice& voice) {
    if (!voice.playing || !voice.held) return;
    voice.held = false;
    alSourcePlay(voice.source); // a paused source resumes; one started at pitch 0 begins now
}

bool AudioSourceCore::isPlaying() const {
    if (!device()) return false;
    // Nothing reports the end of a sound, so it is noticed here, when somebody asks; main_ is
    // mutable for this.
    if (main_.playing && !isActive(main_)) main_.playing = false;
    return main_.playing;
}

int AudioSourceCore::oneShotsPlaying() const {
    if (!device()) return 0;
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [this](const Voice& voice) { return isActive(voice); }));
}

float AudioSourceCore::time() const {
    // This call also makes the context current for the query below. A held sound reports the place
    // where it waits.
    if (!isPlaying()) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(main_.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

} // namespace engine
