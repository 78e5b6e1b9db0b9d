// Runs the timed sequences of every behaviour, once per frame after the per-frame calls.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/sequence/Sequence.h"

namespace engine {

class SequenceScheduler {
  public:
    ~SequenceScheduler() { clear(); }

    // Runs the sequence at once up to its first wait; it belongs to owner from then on.
    SequenceHandle start(const void* owner, std::string name, Sequence sequence);
    // Resumes every sequence whose wait is over; sequences started during this walk wait for the next frame.
    void resumeDue();

    void stopOwner(const void* owner);
    void stop(const void* owner, std::string_view name);
    bool isRunning(const void* owner, std::string_view name) const;
    int runningCount() const;
    void clear();

  private:
    void step(SequenceRunner& runner);
    bool isDue(const SequenceRunner& runner) const;
    void finish(SequenceRunner& runner);
    void compact();

    std::vector<std::shared_ptr<SequenceRunner>> runners_;
    int walking_ = 0;
};

} // namespace engine
