// The all-tools panel's entry: available or not yet, by the level number shown to the player.
#include "shop/toolIdsAndAvailibilty.h"

#include "engine/core/Log.h"

namespace {

// Switches an entry's four looks by comparing a level number with its own. SetRefrencasde finds
// the looks among the children and CheckAndSet turns them on or off, skipping a missing one.
void show(const engine::Ref<engine::GameObject>& look, bool on) {
    if (look) look->setActive(on);
}

engine::GameObject* childOf(engine::GameObject* parent, int index) {
    return parent && index < parent->childCount() ? parent->child(index) : nullptr;
}

} // namespace

// With levelNo 5, a _no of 4 shows the two unavailable looks and 5 the two available ones.
void toolIdsAndAvailibilty::CheckAndSet(int _no) {
    const bool available = _no >= levelNo;
    show(_goAvailable, available);
    show(_goThumbAvailable, available);
    show(_goNotAvailable, !available);
    show(_goThumbNotAvailable, !available);
}

// The lookup depends on child order, so reordering the entry's children changes which look is
// which.
void toolIdsAndAvailibilty::SetRefrencasde() {
    engine::GameObject& entry = gameObject();
    engine::GameObject* looks = childOf(&entry, 0);
    _goAvailable = childOf(looks, 0);
    _goNotAvailable = childOf(looks, 1);
    _goThumbAvailable = childOf(&entry, 1);
    _goThumbNotAvailable = childOf(&entry, 2);
    if (!_goAvailable || !_goNotAvailable || !_goThumbAvailable || !_goThumbNotAvailable)
        engine::Log::error("toolIdsAndAvailibilty: the entry '" + entry.name() +
                           "' lacks one of its four looks (children 0/0, 0/1, 1 and 2)");
}

// Gives a cloned entry its own looks, so switching the copy leaves the source alone.
void toolIdsAndAvailibilty::remapReferences(const engine::CloneMap& map) {
    _goAvailable = map.remap(_goAvailable);
    _goNotAvailable = map.remap(_goNotAvailable);
    _goThumbAvailable = map.remap(_goThumbAvailable);
    _goThumbNotAvailable = map.remap(_goThumbNotAvailable);
}
