// --frame-times: one line per frame, so a benchmark (or a person) can see which frames of a run were long.
#pragma once

#include <fstream>
#include <string>

namespace engine {
class Runtime;
}

class FrameTimeLog {
  public:
    // Not open() when the file cannot be written.
    explicit FrameTimeLog(const std::string& path);
    bool open() const { return static_cast<bool>(out_); }

    // "<end of the frame on the steady clock, ns> <work in ms> <active scene>"; the steady clock is the
    // system's monotonic one, so another process can compare it with its own.
    void frameDone(engine::Runtime& runtime, double workSeconds);

  private:
    std::ofstream out_;
};
