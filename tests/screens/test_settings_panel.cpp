// The settings popup on the real game scene, pressed at its buttons' rectangles: the four switches stored at
// once and shown as saved after a reload, the music silenced in the mix at once, the click on every switch
// but one, and the privacy-policy link.
#include <gtest/gtest.h>

#include "content/SaveKeys.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/services/WebLink.h"
#include "engine/tween/PanelAnimation.h"
#include "support/AudioTestSupport.h"
#include "support/MenuTestSupport.h"

namespace {

using menu_test::MenuFixture;

// One row of the popup. The indicator is a pointer to member, so the constant table can outlive a
// scene load: it is resolved against whichever UIHandler the test holds at that moment.
struct Switch {
    const char* row;
    std::string_view key;
    engine::Ref<engine::GameObject> UIHandler::*offIndicator;
};
// The order matters: the saved[] columns of the start-up test run parallel to it, and the music
// test takes the music row as kSwitches[0].
const Switch kSwitches[] = {
    {"Music", SaveKeys::Music, &UIHandler::MusicOffBtn},
    {"Sound", SaveKeys::Sound, &UIHandler::SoundOffBtn},
    {"Vibration", SaveKeys::Vibration, &UIHandler::VibrationOffBtn},
    {"Bell", SaveKeys::Notification, &UIHandler::BellOffBtn},
};

class SettingsPanel : public MenuFixture {
  protected:
    bool popupOpen() {
        return object(menu_test::kSettingsPopup).getComponent<engine::PanelAnimation>()->isOpen();
    }
    // Builds the path from the row name, so "Music" gives "MusicRow/MusicOnBtn". The on face is
    // the one pressed to switch off: pressing it stores 0, pressing the off face stores 1.
    engine::GameObject& onFace(const Switch& s) {
        return settingsObject(std::string(s.row) + "Row/" + s.row + "OnBtn");
    }
    engine::GameObject& offFace(const Switch& s) {
        return settingsObject(std::string(s.row) + "Row/" + s.row + "OffBtn");
    }
    bool indicatorShown(UIHandler& ui, const Switch& s) { return (ui.*s.offIndicator)->activeSelf(); }
    // What the mix holds over the next stretch, rendered fresh.
    static float heard(float seconds) {
        return audio_test::energy(engine::AudioSystem::device().renderSeconds(seconds));
    }
};

} // namespace

TEST_F(SettingsPanel, EachSavedSwitchShowsItsOffObjectAtStartUpTheBellToo) {
    struct Case {
        const char* name;
        // Columns follow kSwitches: music, sound, vibration, bell.
        int saved[4]; // -1: never saved
    };
    const Case cases[] = {
        {"nothing saved", {-1, -1, -1, -1}}, {"all on", {1, 1, 1, 1}},
        {"all off", {0, 0, 0, 0}},           {"music off", {0, 1, 1, 1}},
        {"sound off", {1, 0, 1, 1}},         {"vibration off", {1, 1, 0, 1}},
        {"bell off", {1, 1, 1, 0}},          {"bell alone saved, off", {-1, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps an earlier case's keys from leaking in. SavedProgress is
        // handed a raw pointer, so it has to be given the new store before menu() reads the
        // settings.
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        for (int i = 0; i < 4; ++i)
            if (c.saved[i] >= 0) store->SetInt(kSwitches[i].key, c.saved[i]);
        UIHandler& ui = menu();
        // A missing key counts as on: -1 == 0 is false, so the off object has to stay hidden, just
        // as for a saved 1.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(indicatorShown(ui, kSwitches[i]), c.saved[i] == 0) << kSwitches[i].row;
        EXPECT_EQ(AudioManager::instance->music->isPlaying(), c.saved[0] != 0);
    }
}

TEST_F(SettingsPanel, EachSwitchStoresAtOnceAndClicksExceptMusicOn) {
    UIHandler& ui = menu();
    ASSERT_FALSE(popupOpen());
    openSettings();
    ASSERT_TRUE(popupOpen()) << "the SETTINGS button opens the popup";
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.row);
        // Stopping the click first means that a playing click further down can come from this
        // press alone.
        ui.click->Stop();
        tapNow(onFace(s));
        // The fallback of -1 is neither on nor off, so a key that was not written fails the check
        // instead of passing as 0.
        EXPECT_EQ(store->GetInt(s.key, -1), 0);
        EXPECT_TRUE(indicatorShown(ui, s));
        EXPECT_TRUE(ui.click->isPlaying()) << "switching off clicks";

        ui.click->Stop();
        tapNow(offFace(s));
        EXPECT_EQ(store->GetInt(s.key, -1), 1);
        EXPECT_FALSE(indicatorShown(ui, s));
        // For the music row the comparison yields false, so the click must be still; for the other
        // three it yields true.
        EXPECT_EQ(ui.click->isPlaying(), s.key != SaveKeys::Music) << "only turning the music on is silent";
    }
    tap(settingsObject("CloseButton"));
    EXPECT_FALSE(popupOpen());
}

TEST_F(SettingsPanel, MusicOffIsSilentAtOnceAndAfterAReload) {
    UIHandler& ui = menu();
    ASSERT_TRUE(AudioManager::instance->music->isPlaying());
    // Proves that the mix can be heard at all. Without this the silence checks below would also
    // pass on a device that renders nothing.
    EXPECT_GT(heard(0.5f), audio_test::kSilence) << "the music plays in the menu";
    openSettings();
    tap(onFace(kSwitches[0]));
    run(0.5); // the click dies away
    EXPECT_FALSE(AudioManager::instance->music->isPlaying());
    EXPECT_LT(heard(0.5f), audio_test::kSilence);
    (void)ui;

    // The store is kept while the scene is loaded again, so the silence that follows has to come
    // from the saved value. The new handler is used from here on.
    UIHandler& reloaded = menu();
    EXPECT_TRUE(reloaded.MusicOffBtn->activeSelf());
    EXPECT_FALSE(AudioManager::instance->music->isPlaying());
    EXPECT_LT(heard(1.0f), audio_test::kSilence) << "the music does not start with the scene";

    openSettings();
    tap(offFace(kSwitches[0]));
    EXPECT_TRUE(AudioManager::instance->music->isPlaying()) << "and comes back at once";
    EXPECT_GT(heard(0.5f), audio_test::kSilence);
}

TEST_F(SettingsPanel, ThePrivacyLinkOpensOnlyAsAWebPage) {
    engine::RecordingLinkOpener opener;
    // The call hands back the opener that was in place, kept so that the last line can restore it.
    engine::LinkOpener* previous = engine::SetLinkOpener(&opener);
    UIHandler& ui = menu();
    openSettings();
    ui.click->Stop();
    tapNow(settingsObject("PrivacyPolicyButton"));
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0], catalogue.privacyPolicyUrl);
    EXPECT_TRUE(ui.click->isPlaying());

    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "https://a b.example", ""}) {
        SCOPED_TRACE(refused);
        opener.clear();
        // Written straight into the handler over the catalogue's address, so the refusal is tested
        // at the moment of the press.
        ui.privacyPolicyLink = refused;
        // Made anew in each pass, so the refusal line found below belongs to this address and not
        // to the one before.
        engine::LogCapture log;
        tap(settingsObject("PrivacyPolicyButton"));
        EXPECT_TRUE(opener.opened().empty());
        EXPECT_TRUE(log.contains("web link refused")) << log.text();
    }

    // No button offers the cross-promotion yet; its handler opens nothing.
    opener.clear();
    ui.OpenCrossPromotion();
    EXPECT_TRUE(opener.opened().empty());
    engine::SetLinkOpener(previous);
}
