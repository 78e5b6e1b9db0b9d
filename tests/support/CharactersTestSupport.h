// The real game scene's patient lists, profile and tool panels, reached by a scripted finger: the level-end
// fixture (its services, house ads and taps) with the shop's avatar page, the lists dragged to an entry and
// typing into the focused text field.
#pragma once

#include <algorithm>
#include <string>

#include "content/SaveKeys.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/RectTransform.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "shop/CharacterSelection.h"
#include "shop/editprofile.h"
#include "support/LevelEndTestSupport.h"

namespace characters_test {

class CharactersFixture : public level_end_test::LevelEndFixture {
  protected:
    // The scene loaded as after a reload and its start-up over (the profile check at 0.2 s).
    UIHandler& menu() {
        load();
        run(1.0);
        return ui();
    }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = ui().mycanvas->gameObject().findChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    void tapPath(const std::string& path, double settle = 0.5) {
        tap(object(path));
        run(settle);
    }
    CharacterSelection& avatarPage() {
        tapPath(clinic_authoring::kStoreButtonPath);
        tapPath("ShopPanel/popUp/AvatarTab");
        return *ui().AvatarPanel->getComponent<CharacterSelection>();
    }
    CharacterSelection& characterScreen() { return *ui().charSelection->getComponent<CharacterSelection>(); }

    static float contentX(const CharacterSelection& list) {
        return list._trRect->transform().localPosition().x;
    }

    // Drags the list with a finger until entry n sits in the middle of its window (or as near as the ends
    // let it), holding still before the lift so it does not glide on.
    void showEntry(CharacterSelection& list, int n) {
        engine::GameObject& window = *list._trRect->gameObject().parent();
        const auto* windowRect = window.getComponent<engine::RectTransform>();
        const engine::UIRect view = windowRect->screenRect();
        const float unit = view.width() / windowRect->rect().width();
        const float pitch = list._trRect->rect().width() / static_cast<float>(list._goPlayers.size());
        const float half = 0.5f * (list._trRect->rect().width() - windowRect->rect().width());
        const float target = std::clamp(half - pitch * static_cast<float>(n - 2), -half, half);
        const float pixels = (target - contentX(list)) * unit;
        if (std::abs(pixels) < 1.0f) return;
        const glm::vec2 from = view.center();
        std::int64_t frameNo = engine::Time::frameCount() + 1;
        using Type = engine::InputEvent::Type;
        input.push(frameNo++, screen_input::event(Type::TouchDown, from));
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i)
            input.push(frameNo++,
                       screen_input::event(Type::TouchMove, from + glm::vec2(pixels * i / kSteps, 0)));
        frameNo += 30;
        input.push(frameNo, screen_input::event(Type::TouchUp, from + glm::vec2(pixels, 0)));
        run((kSteps + 34) / 60.0);
    }
    void tapEntry(CharacterSelection& list, int n) {
        showEntry(list, n);
        tap(*list._goPlayers[static_cast<std::size_t>(n - 1)]);
    }
    // The video offer's watch button, and the house video played to its end.
    void watchVideo() {
        tapPath("RewardedVideoPopup/Card/WatchButton", 0.0);
        run(level_end_test::kVideoSeconds + 0.5);
    }
    void type(const std::string& text) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Text;
        e.text = text;
        input.push(engine::Time::frameCount() + 1, e);
        run(2.0 / 60.0);
    }

    bool framed(const CharacterSelection& list, int n) const {
        return list._goSelectImg[static_cast<std::size_t>(n - 1)]->activeSelf();
    }
    bool trayShown(const CharacterSelection& list, int n) const {
        return list._goDataTray[static_cast<std::size_t>(n - 1)]->activeSelf();
    }
    int price(int n) const { return catalogue._EconomyData.CharacterPrice[static_cast<std::size_t>(n - 1)]; }
    static std::string characterKey(int n) { return SaveKeys::numbered(SaveKeys::CharacterPrefix, n); }
};

} // namespace characters_test
