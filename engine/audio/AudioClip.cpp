// Clip storage and its per-device OpenAL buffers.
#include "engine/audio/AudioClip.h"

#include "engine/audio/OpenAlContext.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// Emscripten's OpenAL takes float buffers (AL_EXT_float32) but has no extension header.
#define AL_FORMAT_MONO_FLOAT32 0x10010
#endif

#include <algorithm>

namespace engine {

// Keeps a clip's samples and hands out one OpenAL buffer per device, uploaded on demand. A request
// first searches the cached entries; on a miss it uploads the samples, regenerating them if they
// were dropped, and caches the new buffer. The entries hold devices weakly, so a clip never keeps
// a device open, and the destructor deletes buffers only on devices still alive.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, Remake remake)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate),
      remake_(std::move(remake)) {
    // Dropping remake_ too leaves a clip of zero frames, which bufferFor() turns away before any
    // OpenAL call.
    if (sampleRate_ <= 0) {
        samples_.clear();
        sampleRate_ = 0;
        remake_ = {};
    }
    // Fixed here because samples_ may be emptied later; length(), empty() and the check on
    // regenerated samples rely on this count.
    frames_ = static_cast<int>(samples_.size());
}

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                int sampleRate) {
    std::vector<float> floats(samples.size());
    std::transform(samples.begin(), samples.end(), floats.begin(), pcm16ToFloat);
    return std::make_shared<AudioClip>(std::move(name), std::move(floats), sampleRate);
}

AudioClip::~AudioClip() {
    for (const DeviceBuffer& entry : buffers_) {
        // A closed device has already freed its buffers.
        if (auto device = entry.device.lock()) {
            device->makeCurrent();
            alDeleteBuffers(1, &entry.buffer);
        }
    }
}

float AudioClip::length() const {
    return sampleRate_ > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate_) : 0.0f;
}

unsigned int AudioClip::bufferFor(const std::shared_ptr<OpenAlContext>& device) const {
    if (!device || empty()) return 0;
    // Forget devices that have closed, so a long-lived clip does not collect dead entries.
    std::erase_if(buffers_, [](const DeviceBuffer& entry) { return entry.device.expired(); });
    for (const DeviceBuffer& entry : buffers_)
        if (entry.deviceId == device->id()) return entry.buffer;

    device->makeCurrent();
    // Clears any earlier error, so the check below reports only alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::error("audio: cannot create a buffer for clip \"" + name_ + "\"");
        return 0;
    }
    // A clip that let its samples go makes them again for this device.
    if (samples_.empty() && remake_) samples_ = remake_();
    if (static_cast<int>(samples_.size()) != frames_) {
        Log::error("audio: clip \"" + name_ + "\" was made again with another length");
        alDeleteBuffers(1, &buffer);
        samples_.clear();
        return 0;
    }
    // This is the sample count, scaled to bytes at each upload: 44100 samples give 176400 bytes as
    // floats or 88200 as 16-bit.
    const auto bytes = static_cast<ALsizei>(samples_.size());
    if (device->hasFloatBuffers()) {
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples_.data(), bytes * 4, sampleRate_);
    } else {
        std::vector<std::int16_t> pcm(samples_.size());
        std::transform(samples_.begin(), samples_.end(), pcm.begin(), floatToPcm16);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), bytes * 2, sampleRate_);
    }
    // alBufferData has already copied the data. Swapping with an empty vector frees the memory,
    // where clear() would keep the capacity. Spans from samples() dangle after this.
    if (remake_ && releasesAfterUpload()) std::vector<float>().swap(samples_);
    if (alGetError() != AL_NO_ERROR) {
        Log::error("audio: cannot upload clip \"" + name_ + "\"");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Cached only after a successful upload, so a failed one is tried again on the next call.
    buffers_.push_back({device, device->id(), buffer});
    return buffer;
}

} // namespace engine
