// Places rectangles in rows ("shelves") inside a bin that can be made larger without moving what is placed.
#pragma once

#include <optional>
#include <vector>

namespace engine {

struct PackedRect {
    int x = 0;
    int y = 0;
};

class ShelfPacker {
  public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // A free place for a w x h rectangle, or nothing when the bin is full.
    std::optional<PackedRect> insert(int w, int h);
    // Enlarges the bin; placed rectangles stay where they are.
    void resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    int width_;
    int height_;
    int nextShelfY_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace engine
