/*
 * Holds the process's one audio device in a static slot that the open calls replace, close()
 * empties and device() fills on demand.
 */
#include "engine/audio/AudioSystem.h"

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
std::unique_ptr<AudioDevice>& current() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
} // namespace

// The new device is built before the old one is destroyed, so both exist briefly; references from
// device() die with the old one.
void AudioSystem::openOutput() { current() = std::make_unique<AudioDevice>(AudioDevice::openDefault()); }
void AudioSystem::openLoopback(const std::string& wav) {
    current() = std::make_unique<AudioDevice>(AudioDevice::openLoopback(wav));
}
void AudioSystem::openSilent() { current() = std::make_unique<AudioDevice>(); }
void AudioSystem::close() { current().reset(); }
bool AudioSystem::isOpen() { return current() != nullptr; }

AudioDevice& AudioSystem::device() {
    // After openSilent() the slot is not null, so a silent run stays silent here.
    if (!current()) openLoopback();
    return *current();
}

void AudioSystem::advance(float realSeconds) {
    if (current() && current()->isLoopback()) current()->advance(realSeconds);
}

} // namespace engine
