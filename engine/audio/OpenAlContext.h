// One OpenAL device with its context: the shared handle that clips and sources check before touching OpenAL.
#pragma once

#include <cstdint>

// OpenAL's own tags for ALCdevice and ALCcontext, so this header need not pull in alc.h.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

// Owned by AudioDevice through a shared_ptr; clips and sources keep weak_ptrs, so once the device is
// closed they see it gone and do nothing instead of calling into a dead context.
class OpenAlContext {
  public:
    OpenAlContext(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback);
    ~OpenAlContext();
    OpenAlContext(const OpenAlContext&) = delete;
    OpenAlContext& operator=(const OpenAlContext&) = delete;

    // OpenAL's al* calls go to the current context; several devices may be open (tests), so every user
    // makes its own context current first. Cheap when it already is.
    void makeCurrent() const;

    ALCdevice_struct* device() const { return device_; }
    bool isLoopback() const { return loopback_; }
    // Distinguishes devices in the clips' buffer caches.
    std::uint64_t id() const { return id_; }
    // Whether buffers may be uploaded as 32-bit float (AL_EXT_FLOAT32).
    bool hasFloatBuffers() const { return floatBuffers_; }

  private:
    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    bool loopback_;
    bool floatBuffers_ = false;
    std::uint64_t id_;
};

} // namespace engine
