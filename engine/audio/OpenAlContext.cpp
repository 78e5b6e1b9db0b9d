// Opening and closing of one OpenAL context, and making it current on demand.
#include "engine/audio/OpenAlContext.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace engine {

namespace {
std::uint64_t nextContextId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

OpenAlContext::OpenAlContext(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback), id_(nextContextId()) {
    makeCurrent();
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
}

OpenAlContext::~OpenAlContext() {
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    // Destroying the context frees its sources; closing the device frees the buffers still cached by clips.
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

void OpenAlContext::makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

} // namespace engine
