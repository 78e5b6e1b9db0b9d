// Everything a camera's draw depends on, written down as words, so two frames can be compared exactly: a
// render texture whose inputs are the same as when it was last drawn already holds its picture.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

class DrawInputs {
  public:
    void add(std::uint64_t word) { words_.push_back(word); }
    void add(bool flag) { words_.push_back(flag ? 1u : 0u); }
    void add(int value) { words_.push_back(static_cast<std::uint32_t>(value)); }
    // Bits, not values: -0 and 0 count as different, which only ever costs one extra draw.
    void add(float value) { words_.push_back(std::bit_cast<std::uint32_t>(value)); }
    void add(const glm::vec2& v) { addFloats(&v.x, 2); }
    void add(const glm::vec3& v) { addFloats(&v.x, 3); }
    void add(const glm::vec4& v) { addFloats(&v.x, 4); }
    void add(const glm::ivec2& v) { add(v.x), add(v.y); }
    void add(const glm::ivec4& v) { add(v.x), add(v.y), add(v.z), add(v.w); }
    void add(const glm::mat4& m) {
        for (int c = 0; c < 4; ++c) add(m[c]);
    }

    // Something drawn changes every frame (particles, say): no two frames compare equal.
    void markVolatile() { volatile_ = true; }

    bool operator==(const DrawInputs& other) const {
        return !volatile_ && !other.volatile_ && words_ == other.words_;
    }

  private:
    void addFloats(const float* f, int n) {
        for (int i = 0; i < n; ++i) add(f[i]);
    }
    std::vector<std::uint64_t> words_;
    bool volatile_ = false;
};

} // namespace engine
