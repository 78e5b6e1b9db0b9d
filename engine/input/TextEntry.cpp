// One process-wide request: one field has the focus at a time.
#include "engine/input/TextEntry.h"

namespace engine {

namespace {
struct Wanted {
    bool on = false;
    UIRect area;
};
Wanted& current() {
    static Wanted wanted;
    return wanted;
}
} // namespace

void TextEntry::Request(const UIRect& area) { current() = {true, area}; }
void TextEntry::Release() { current() = {}; }
bool TextEntry::requested() { return current().on; }
UIRect TextEntry::area() { return current().area; }

} // namespace engine
