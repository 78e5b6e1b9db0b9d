// The patient lists on the real game scene, pressed through taps: what a fresh install shows, which press
// offers a video and which a purchase, the exact price, the hint flag, the list's start on every visit, the
// menu's fade into the character screen, the chosen patient in the chair after the next load, and presses
// the lists cannot honour.
#include <gtest/gtest.h>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/tween/PanelAnimation.h"
#include "flow/CharacterManager.h"
#include "support/CharactersTestSupport.h"

using characters_test::CharactersFixture;

namespace {

// Opens the patient lists on the game scene, taps entries and popup buttons, and checks both what
// the screen shows and what the save store holds. A press runs from the entry's name to a patient
// number, then to a choice, a video offer or a buy popup; an unlock writes the patient's key, the
// selected player and the Buy2Character flag. The shop's avatar page and the menu's character
// screen are two lists over the same store, so a choice made in one has to show in the other.
// Tests that need earlier progress store it before menu() or load().
class CharacterSelectionTest : public CharactersFixture {};

} // namespace

TEST_F(CharacterSelectionTest, AFreshInstallShowsPatientOneChosenAndEveryOtherLocked) {
    menu();
    CharacterSelection& list = avatarPage();
    EXPECT_EQ(store->GetInt(characterKey(1)), 1) << "written whenever the list opens";
    ASSERT_EQ(list._goPlayers.size(), 18u);
    // Patients count from 1 and the lists' vectors from 0, so patient n is entry n - 1 and
    // _txtPrice[4] below belongs to patient 5.
    for (int n = 1; n <= 18; ++n) {
        EXPECT_EQ(framed(list, n), n == 1) << n;
        EXPECT_EQ(trayShown(list, n), n != 1) << n;
        // The name is more than a label: a press reads the patient's number from what follows
        // "Char_".
        EXPECT_EQ(list._goPlayers[static_cast<std::size_t>(n - 1)]->name(), "Char_" + std::to_string(n));
    }
    // The trays say how each one unlocks: a video for 1 to 9 but 2, the catalogue's price for the others.
    EXPECT_EQ(list._txtPrice[4]->text(), "\u25B6 WATCH");
    // Built with append: GCC 12's -Wrestrict misfires on a literal plus a string at -O2.
    auto dollars = [](int amount) { return std::string("$").append(std::to_string(amount)); };
    EXPECT_EQ(list._txtPrice[1]->text(), dollars(price(2)));
    EXPECT_EQ(list._txtPrice[11]->text(), dollars(price(12)));
    // This index counts from 0, so patient 1 is 0 here while the store holds 1 for the same
    // choice.
    EXPECT_EQ(GameManager::CurrentSelectedplayer, 0);
}

TEST_F(CharacterSelectionTest, ALockedVideoCharacterOffersTheVideoAndALockedCoinCharacterTheBuyPopup) {
    menu();
    CharacterSelection& list = avatarPage();
    struct Case {
        int n;
        bool video;
    } cases[] = {{5, true}, {2, false}, {12, false}};
    // The cases share one list, so each closes the popup it opened before the next entry is
    // tapped. Cancelling the video also has to return enumType to none, or the pending unlock
    // would outlive the popup.
    for (const Case& c : cases) {
        tapEntry(list, c.n);
        EXPECT_EQ(ui().RewardedVideoPopup->activeSelf(), c.video) << c.n;
        EXPECT_EQ(list._goBuyCharacterPopup->activeSelf(), !c.video) << c.n;
        EXPECT_EQ(list.SelectedCharacter, c.n);
        if (c.video) {
            EXPECT_EQ(ui().rewardedText->text(), "Watch Rewarded Video To Unlock Character");
            EXPECT_EQ(UIHandler::enumType, myEnumtype::Avatar);
            tapPath("RewardedVideoPopup/Card/CancelButton");
            EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
        } else {
            EXPECT_EQ(list.CurrentCharacterPrice, price(c.n));
            tap(*list._goBuyCharacterPopup->findChild("Card/NoButton"));
            EXPECT_FALSE(list._goBuyCharacterPopup->activeSelf());
        }
        EXPECT_EQ(store->GetInt(characterKey(c.n)), 0) << "nothing unlocked by the press";
        // The default of 1 makes a missing key read as patient 1, so the check fails only if the
        // press stored some other patient. HasKey below is stricter: even a stored 0 would fail
        // it.
        EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer, 1), 1);
        EXPECT_FALSE(store->HasKey(SaveKeys::Buy2Character));
    }
}

TEST_F(CharacterSelectionTest, AWatchedVideoUnlocksAndSelectsTheCharacterPressed) {
    menu();
    CharacterSelection& list = avatarPage();
    tapEntry(list, 5);
    watchVideo();
    EXPECT_FALSE(ui().RewardedVideoPopup->activeSelf());
    EXPECT_EQ(store->GetInt(characterKey(5)), 1);
    EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer), 5);
    EXPECT_EQ(store->GetInt(SaveKeys::Buy2Character), 1);
    // Patient 5 is stored as 5 but held by the manager as 4, the index into characters.
    EXPECT_EQ(GameManager::CurrentSelectedplayer, 4);
    EXPECT_EQ(GameManager::instance->CurrentCharacter(), 4);
    EXPECT_TRUE(framed(list, 5));
    EXPECT_FALSE(framed(list, 1));
    EXPECT_FALSE(trayShown(list, 5));
    EXPECT_TRUE(GameManager::instance->characterManager->characters[4]->activeSelf()) << "shown in the menu";
    EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
}

TEST_F(CharacterSelectionTest, BuyingWithTheExactPriceLeavesNothingAndOneCoinLessBuysNothing) {
    for (bool enough : {true, false}) {
        SCOPED_TRACE(enough ? "exact price" : "one coin less");
        // Each pass needs a store without the other's coins and unlocks. SavedProgress has to be
        // pointed at the new one before menu() reads it, since the assignment lets go of the store
        // it used until then.
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        // The two passes sit on either side of the limit: price(2) coins must buy and leave 0,
        // price(2) - 1 must buy nothing and stay as they are.
        store->SetInt(SaveKeys::coins, price(2) - (enough ? 0 : 1));
        menu();
        CharacterSelection& list = avatarPage();
        tapEntry(list, 2);
        tap(*list._goBuyCharacterPopup->findChild("Card/YesButton"));
        if (enough) {
            EXPECT_EQ(store->GetInt(SaveKeys::coins), 0);
            EXPECT_EQ(ui().coinText->text(), "0");
            EXPECT_EQ(store->GetInt(characterKey(2)), 1);
            EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer), 2);
            EXPECT_EQ(store->GetInt(SaveKeys::Buy2Character), 1);
            EXPECT_FALSE(list._goBuyCharacterPopup->activeSelf());
            EXPECT_FALSE(list._goPopup_NotEnoughCoins->activeSelf());
            EXPECT_TRUE(framed(list, 2));
            // A second tap on the same buy costs nothing more.
            tapEntry(list, 2);
            EXPECT_FALSE(list._goBuyCharacterPopup->activeSelf()) << "owned: chosen, not offered again";
        } else {
            EXPECT_EQ(store->GetInt(SaveKeys::coins), price(2) - 1);
            EXPECT_TRUE(list._goPopup_NotEnoughCoins->activeSelf());
            EXPECT_TRUE(list._goBuyCharacterPopup->activeSelf()) << "the buy popup stays open under it";
            EXPECT_EQ(store->GetInt(characterKey(2)), 0);
            EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer, 1), 1);
            tap(*list._goPopup_NotEnoughCoins->findChild("Card/OkButton"));
            EXPECT_FALSE(list._goPopup_NotEnoughCoins->activeSelf());
        }
    }
}

TEST_F(CharacterSelectionTest, OnlyAnUnlockBySomeWayOrAVideoCharacterPressSetsBuy2Character) {
    // Unlocked before: the coin character 2, the video character 3.
    store->SetInt(characterKey(2), 1);
    store->SetInt(characterKey(3), 1);
    menu();
    CharacterSelection& list = avatarPage();
    tapEntry(list, 2);
    EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer), 2);
    EXPECT_FALSE(store->HasKey(SaveKeys::Buy2Character)) << "an owned coin character is only chosen";
    EXPECT_TRUE(framed(list, 2));
    struct Case {
        int n;
    } videoCharacters[] = {{1}, {3}};
    for (const Case& c : videoCharacters) {
        // Both the flag and the hint are put back before each press, so the second case cannot
        // pass on what the first one left behind.
        store->SetInt(SaveKeys::Buy2Character, 0);
        ui().hint_img->setActive(true);
        tapEntry(list, c.n);
        EXPECT_EQ(store->GetInt(SaveKeys::Buy2Character), 1) << c.n;
        EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer), c.n);
        EXPECT_FALSE(ui().hint_img->activeSelf()) << "the hint is done";
    }
}

TEST_F(CharacterSelectionTest, EveryVisitStartsTheListAtTheSamePlace) {
    menu();
    CharacterSelection& list = avatarPage();
    EXPECT_FLOAT_EQ(contentX(list), 1500.0f);
    // Scrolling to patient 12 takes the content below 0, so finding 1500 again after the change of
    // tabs shows that the list was reset and had not simply stayed put.
    showEntry(list, 12);
    EXPECT_LT(contentX(list), 0.0f);
    tapPath("ShopPanel/popUp/TeethTab");
    tapPath("ShopPanel/popUp/AvatarTab");
    EXPECT_FLOAT_EQ(contentX(list), 1500.0f);
    tapPath("ShopPanel/popUp/CloseButton");

    // The menu's character screen, after its 3.5 s of fades.
    CharacterSelection& screen = characterScreen();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // The 0.0 keeps the tap from adding time of its own. The checks then fall at 3.4 s, just
        // before the 3.5 s of fades end, and at 3.55 s, just after.
        tapPath("MainScreenPanel/MenuPanel/PatientsButton", 0.0);
        run(3.4);
        EXPECT_FALSE(ui().charSelection->activeSelf());
        EXPECT_TRUE(ui().loading->activeSelf());
        run(0.15);
        EXPECT_TRUE(ui().charSelection->activeSelf());
        EXPECT_FALSE(ui().loading->activeSelf());
        EXPECT_FALSE(ui().MenuPanel->activeSelf());
        EXPECT_FLOAT_EQ(contentX(screen), 1500.0f);
        run(2.0);
        showEntry(screen, 16);
        EXPECT_LT(contentX(screen), 0.0f);
        tapPath("CharacterScreen/BackButton");
        EXPECT_TRUE(ui().MenuPanel->activeSelf());
        EXPECT_FALSE(ui().charSelection->activeSelf());
    }
}

TEST_F(CharacterSelectionTest, TheChoiceSitsInTheChairFromTheNextLoad) {
    store->SetInt(characterKey(7), 1);
    menu();
    // The 5.5 s cover the 3.5 s of fades and about 2 s more, the same margin the visits test
    // leaves before it uses the list.
    tapPath("MainScreenPanel/MenuPanel/PatientsButton", 5.5);
    CharacterSelection& screen = characterScreen();
    tapEntry(screen, 7);
    EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer), 7);
    // The avatar page shows the same choice.
    CharacterSelection& page = *ui().AvatarPanel->getComponent<CharacterSelection>();
    EXPECT_TRUE(framed(page, 7));

    // The chair is checked on the manager that load() returns. Patient 7 becomes index 6 there,
    // and the loop below makes sure that no other patient is left active beside it.
    GameManager& gm = load();
    run(2.5);
    EXPECT_EQ(gm.CurrentCharacter(), 6);
    EXPECT_EQ(store->GetInt(SaveKeys::character), 6);
    const auto& patients = gm.characterManager->characters;
    for (std::size_t i = 0; i < patients.size(); ++i) EXPECT_EQ(patients[i]->activeSelf(), i == 6) << i;
    EXPECT_EQ(patients[6]->getComponent<engine::AnimatorStateMachine>()->currentStateName(), "Sit");
}

TEST_F(CharacterSelectionTest, AVideoAskedForOnTheMenusScreenUnlocksTheCharacterPressedThere) {
    menu();
    tapPath("MainScreenPanel/MenuPanel/PatientsButton", 5.5);
    CharacterSelection& screen = characterScreen();
    tapEntry(screen, 8);
    ASSERT_TRUE(ui().RewardedVideoPopup->activeSelf());
    watchVideo();
    EXPECT_EQ(store->GetInt(characterKey(8)), 1);
    EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer), 8);
    // Two lists could take the reward, so the frame is checked on the one whose entry was pressed.
    EXPECT_TRUE(framed(screen, 8)) << "the list on screen shows it";
}

TEST_F(CharacterSelectionTest, PressesTheListsCannotHonourChangeNothingAndSaySo) {
    menu();
    CharacterSelection& list = avatarPage();
    // The names fail in two ways. "Char_x", "Char_" and "Char_5b" do not read as a whole number,
    // and 99999999999 is refused in the same way because it is too large for a 32-bit int. 19 and
    // 0 do read as numbers but lie outside 1 to 18, which gives the other message.
    struct Case {
        const char* name;
        std::string entryName;
        const char* logged;
    } cases[] = {
        {"not a number", "Char_x", "names no character number"},
        {"empty number", "Char_", "names no character number"},
        {"trailing text", "Char_5b", "names no character number"},
        {"beyond the list", "Char_19", "is not in the list of 18"},
        {"zero", "Char_0", "is not in the list of 18"},
        {"far beyond", "Char_99999999999", "names no character number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& entry = *list._goPlayers[0];
        // Every case renames the same first entry, so the tap lands on an entry that is really
        // there and only its name is wrong.
        entry.setName(c.entryName);
        const int before = list.SelectedCharacter;
        engine::LogCapture log;
        tap(entry);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        EXPECT_EQ(list.SelectedCharacter, before);
        EXPECT_FALSE(ui().RewardedVideoPopup->activeSelf());
        EXPECT_FALSE(list._goBuyCharacterPopup->activeSelf());
        EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer, 1), 1);
        EXPECT_FALSE(store->HasKey(SaveKeys::Buy2Character));
        EXPECT_FALSE(store->HasKey(characterKey(19)));
    }

    // A stored choice beyond the list frames nothing and is left as it is.
    store->SetInt(SaveKeys::SelectedPlayer, 40);
    engine::LogCapture log;
    tapPath("ShopPanel/popUp/TeethTab");
    tapPath("ShopPanel/popUp/AvatarTab");
    EXPECT_TRUE(log.contains("the chosen character 40 is not in the list")) << log.text();
    for (int n = 1; n <= 18; ++n) EXPECT_FALSE(framed(list, n)) << n;
    EXPECT_EQ(store->GetInt(SaveKeys::SelectedPlayer), 40);
}

TEST_F(CharacterSelectionTest, TheSecondLevelsHintsShowOnTheAvatarTabUntilAPatientIsUnlocked) {
    // Levels are stored from 0, so 1 is the second level.
    store->SetInt(SaveKeys::level, 1);
    menu();
    EXPECT_TRUE(ui().storeOpenHint->activeSelf()) << "the menu points at the shop";
    CharacterSelection& list = avatarPage();
    for (const auto* hint : {&ui().hint_img, &ui().hint_hand, &ui().hint_buy_char})
        EXPECT_TRUE((*hint)->activeSelf());
    tapEntry(list, 4);
    watchVideo();
    for (const auto* hint : {&ui().hint_img, &ui().hint_hand, &ui().hint_buy_char})
        EXPECT_FALSE((*hint)->activeSelf());
    EXPECT_EQ(store->GetInt(SaveKeys::Buy2Character), 1);
    // The next load shows neither the shop's hint nor the avatar tab's.
    menu();
    EXPECT_FALSE(ui().storeOpenHint->activeSelf());
    avatarPage();
    EXPECT_FALSE(ui().hint_img->activeSelf());
}

TEST_F(CharacterSelectionTest, TheBackKeyClosesTheTopPopupFirst) {
    menu();
    CharacterSelection& page = avatarPage();
    tapEntry(page, 2);
    ASSERT_TRUE(page._goBuyCharacterPopup->activeSelf());
    backKey();
    EXPECT_FALSE(page._goBuyCharacterPopup->activeSelf());
    EXPECT_TRUE(ui().AvatarPanel->activeInHierarchy()) << "the shop stays open under it";
    backKey();
    run(0.5);
    // The panel's own open state is read here, as the first back press has already shown that the
    // page under the popup stays active.
    EXPECT_FALSE(ui().ShopPanel->findChild("popUp")->getComponent<engine::PanelAnimation>()->isOpen())
        << "then the shop";
    tapPath("MainScreenPanel/MenuPanel/PatientsButton", 5.5);
    ASSERT_TRUE(ui().charSelection->activeSelf());
    backKey();
    EXPECT_FALSE(ui().charSelection->activeSelf());
    EXPECT_TRUE(ui().MenuPanel->activeSelf());
    tapPath("MainScreenPanel/MenuPanel/ToolsButton");
    backKey();
    run(0.6);
    EXPECT_FALSE(ui()._goAllToolPanel->activeSelf());
    tapPath("MainScreenPanel/MenuPanel/ProfileButton");
    backKey();
    EXPECT_FALSE(ui()._goProfilePanel->activeSelf());
    // The check also holds when there is no BackButton instance; it fails only if one exists and
    // its panel was shown.
    EXPECT_FALSE(BackButton::instance && BackButton::instance->panelShowed()) << "no exit dialog on the way";
}
