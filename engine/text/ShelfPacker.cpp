// Shelf packing: glyphs of one size have similar heights, so rows waste little and placing is cheap.
#include "engine/text/ShelfPacker.h"

namespace engine {

std::optional<PackedRect> ShelfPacker::insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // The lowest shelf that holds it without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < h || shelf.height * 2 > h * 3 || shelf.usedWidth + w > width_) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        // The newest shelf may still grow taller while nothing sits below it.
        if (!shelves_.empty()) {
            Shelf& last = shelves_.back();
            if (last.usedWidth + w <= width_ && last.y + h <= height_ && last.height < h &&
                last.height * 3 >= h * 2) {
                last.height = h;
                nextShelfY_ = last.y + h;
                best = &last;
            }
        }
        if (!best) {
            if (nextShelfY_ + h > height_) return std::nullopt;
            shelves_.push_back({nextShelfY_, h, 0});
            nextShelfY_ += h;
            best = &shelves_.back();
        }
    }
    PackedRect placed{best->usedWidth, best->y};
    best->usedWidth += w;
    return placed;
}

void ShelfPacker::resize(int width, int height) {
    if (width > width_) width_ = width;
    if (height > height_) height_ = height;
}

} // namespace engine
