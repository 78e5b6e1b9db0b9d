// Opening the real or loopback OpenAL device, and rendering the loopback mix.
#include "engine/audio/AudioDevice.h"

#include "engine/audio/OpenAlContext.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
// Emscripten's OpenAL (the browser build) has no extension header and no loopback device.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {

namespace {

// A stalled frame clock (a debugger stop) must not ask for an absurd buffer.
constexpr float kMaxRenderSeconds = 60.0f;

// OpenAL Soft starts its backends once per process, at the first device call: every one that
// ALSOFT_DRIVERS names, all of them by default. Starting PulseAudio's client alone writes ~/.config/pulse and
// a pulse-* folder in the temporary directory, even when nothing is ever played. A process that opens the
// loopback device first only mixes in memory, so it asks for the null backend alone, and puts the
// variable back once the backends are chosen.
bool& backendsChosen() {
    static bool chosen = false;
    return chosen;
}

class NullBackendsWhileChoosing {
  public:
    NullBackendsWhileChoosing() : active_(!backendsChosen()) {
        if (!active_) return;
        if (const char* old = std::getenv(kVariable)) old_ = old;
        ::setenv(kVariable, "null", 1);
    }
    ~NullBackendsWhileChoosing() {
        if (!active_) return;
        backendsChosen() = true;
        if (old_)
            ::setenv(kVariable, old_->c_str(), 1);
        else
            ::unsetenv(kVariable);
    }
    NullBackendsWhileChoosing(const NullBackendsWhileChoosing&) = delete;
    NullBackendsWhileChoosing& operator=(const NullBackendsWhileChoosing&) = delete;

  private:
    static constexpr const char* kVariable = "ALSOFT_DRIVERS";
    bool active_;
    std::optional<std::string> old_;
};

#ifdef ALC_SOFT_loopback
// The loopback entry points are extension functions: look them up instead of linking to them.
struct LoopbackFunctions {
    // All three pointers stay null when the extension is missing.
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT isFormatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    // The lookup runs once, on the first call, and its result is shared from then on.
    static const LoopbackFunctions& get() {
        static const LoopbackFunctions functions = [] {
            LoopbackFunctions f;
            if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return f;
            f.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            f.isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
                alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
            f.render =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
            return f;
        }();
        return functions;
    }
    // The format check is left out because it is optional: openLoopbackContext skips it when the
    // pointer is null.
    bool available() const { return open && render; }
};

#else
struct LoopbackFunctions {
    void (*render)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
    static const LoopbackFunctions& get() {
        static const LoopbackFunctions none;
        return none;
    }
};
#endif

std::shared_ptr<OpenAlContext> makeContext(ALCdevice* device, const ALCint* attributes, bool loopback) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_shared<OpenAlContext>(device, context, loopback);
}

#ifdef ALC_SOFT_loopback
std::shared_ptr<OpenAlContext> openLoopbackContext() {
    const NullBackendsWhileChoosing nullBackends;
    const LoopbackFunctions& loopback = LoopbackFunctions::get();
    if (!loopback.available()) {
        Log::error("audio: this OpenAL has no loopback device; sound is off");
        return nullptr;
    }
    ALCdevice* device = loopback.open(nullptr);
    if (!device) {
        Log::error("audio: cannot open the loopback device; sound is off");
        return nullptr;
    }
    if (loopback.isFormatSupported &&
        !loopback.isFormatSupported(device, AudioDevice::kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Log::error("audio: the loopback device cannot mix stereo float; sound is off");
        alcCloseDevice(device);
        return nullptr;
    }
    // No HRTF and no output limiter: what the tests measure is the plain sum of the sources.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 AudioDevice::kSampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    auto context = makeContext(device, attributes, true);
    if (!context) Log::error("audio: cannot create a context on the loopback device; sound is off");
    return context;
}

#else
std::shared_ptr<OpenAlContext> openLoopbackContext() {
    Log::error("audio: this OpenAL has no loopback device; sound is off");
    return nullptr;
}
#endif

} // namespace

// The context may be null, which is how a failed open is represented; the methods below then do
// nothing or return zeros.
AudioDevice::AudioDevice(std::shared_ptr<OpenAlContext> context) : context_(std::move(context)) {}

AudioDevice AudioDevice::openDefault(const std::string& deviceName) {
    backendsChosen() = true;
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device) {
        const ALCint attributes[] = {ALC_FREQUENCY, kSampleRate, 0};
        if (auto context = makeContext(device, attributes, false)) {
            Log::info("audio: opened output device");
            return AudioDevice(std::move(context));
        }
    }
    Log::error("audio: no sound output device could be opened; mixing through the loopback device instead");
    return openLoopback();
}

AudioDevice AudioDevice::openLoopback(const std::string& recordWavPath) {
    AudioDevice device(openLoopbackContext());
    if (device.isOpen() && !recordWavPath.empty()) device.startRecording(recordWavPath);
    return device;
}

AudioDevice::~AudioDevice() { close(); }

// Moving the pointer leaves the other device without a context, so its destructor does not release
// the one taken here. The fraction of a frame still owed moves along too.
AudioDevice::AudioDevice(AudioDevice&& other) noexcept
    : context_(std::move(other.context_)), mix_(std::move(other.mix_)),
      recording_(std::move(other.recording_)), pendingFrames_(other.pendingFrames_) {}

AudioDevice& AudioDevice::operator=(AudioDevice&& other) noexcept {
    // Without this check a self-move would close the device's own context and recording. Otherwise
    // the old ones are closed before the new ones take their place.
    if (this != &other) {
        close();
        context_ = std::move(other.context_);
        mix_ = std::move(other.mix_);
        recording_ = std::move(other.recording_);
        pendingFrames_ = other.pendingFrames_;
    }
    return *this;
}

bool AudioDevice::isLoopback() const { return context_ && context_->isLoopback(); }

void AudioDevice::close() {
    recording_.close();
    // Drops only this object's share; the context lives on while another shared pointer holds it.
    context_.reset();
}

bool AudioDevice::startRecording(const std::string& path) {
    // Uses the same rate and channel count as the mix, so rendered samples can be appended
    // unchanged.
    return recording_.open(path, kSampleRate, kChannels);
}

// The span points into mix_, so the next render overwrites or invalidates it; copy the samples to
// keep them.
std::span<const float> AudioDevice::renderSamples(int frames) {
    frames = std::max(frames, 0);
    // A frame holds one sample per channel, so the buffer has frames * kChannels floats. Zeros are
    // what the caller gets when the device is not a loopback one, and nothing is recorded then.
    mix_.assign(static_cast<std::size_t>(frames) * kChannels, 0.0f);
    if (frames == 0 || !isLoopback()) return mix_;
    LoopbackFunctions::get().render(context_->device(), mix_.data(), frames);
    recording_.append(mix_);
    return mix_;
}

std::span<const float> AudioDevice::renderSeconds(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, also renders nothing.
    if (!(seconds > 0.0f)) return renderSamples(0);
    seconds = std::min(seconds, kMaxRenderSeconds);
    // Rounds instead of truncating: at 48000 Hz, 0.01f seconds comes to just under 480 frames and
    // would otherwise lose one.
    return renderSamples(static_cast<int>(std::lround(static_cast<double>(seconds) * kSampleRate)));
}

void AudioDevice::advance(float seconds) {
    // Only a loopback device has to be asked for its samples; a real one plays on its own.
    if (!isLoopback() || !(seconds > 0.0f)) return;
    // Carries the fraction of a frame to the next call. At 44100 Hz, steps of 0.0125 seconds are
    // 551.25 frames each, so four calls render 551, 551, 551 and 552. Without the carry the mix
    // would slowly fall behind game time.
    pendingFrames_ += static_cast<double>(std::min(seconds, kMaxRenderSeconds)) * kSampleRate;
    const int frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
    if (frames > 0) renderSamples(frames);
}

void AudioDevice::setMasterGain(float gain) {
    if (!context_) return;
    // Listener gain belongs to the current context, so this device's must be made current first.
    context_->makeCurrent();
    // gain == gain is false only for NaN, which std::clamp would pass through; it becomes 0. Other
    // values are limited, so 1.7 gives 1.
    alListenerf(AL_GAIN, gain == gain ? std::clamp(gain, 0.0f, 1.0f) : 0.0f);
}

} // namespace engine
