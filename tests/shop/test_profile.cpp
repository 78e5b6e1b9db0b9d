// The player profile on the real game scene: the first start's name popup on its time, typing a name and
// the menu coming in after it, the profile page's name, gender and job title, and names that cannot be
// stored as typed.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "support/CharactersTestSupport.h"

using characters_test::CharactersFixture;

namespace {

// Starts the game scene without a stored name and follows the name from the popup's field through
// confirmName() into the store and on to the profile page. Time decides much of it: the popup and
// the menu's elements come in after set waits, so the tests run to just before and just after each
// one. The page also shows gender and job title, which are set here through its buttons and
// through the stored level. A test that wants a named player stores the username itself before
// menu().
class ProfileTest : public CharactersFixture {
  protected:
    void SetUp() override {
        CharactersFixture::SetUp();
        namedPlayer = false;
    }
    // menuIn() and menuOut() are not opposites: with some elements open and some closed both are
    // false, so a half-finished entry satisfies neither.
    bool menuIn() const {
        for (const auto& element : UIHandler::instance->mm_ui)
            if (!element->getComponent<engine::PanelAnimation>()->isOpen()) return false;
        return true;
    }
    bool menuOut() const {
        for (const auto& element : UIHandler::instance->mm_ui)
            if (element->getComponent<engine::PanelAnimation>()->isOpen()) return false;
        return true;
    }
    engine::GameObject& nameField() { return object("InputNamePopup/Card/NameField"); }
    void typeName(const std::string& typed) {
        tap(nameField());
        type(typed);
    }
    void confirmName() { tap(object("InputNamePopup/Card/OkButton")); }
    editprofile& page() { return *ui()._goProfilePanel->getComponent<editprofile>(); }
    void openProfile() { tapPath("MainScreenPanel/MenuPanel/ProfileButton"); }
};

} // namespace

TEST_F(ProfileTest, AFirstStartAsksTheNameAt3Point7SecondsAndTheMenuComesIn1Point2SecondsAfterIt) {
    // This is a cold start, not a reload. The checks fall at 3.6 s and 3.75 s, on either side of
    // the 3.7 s.
    afterReload = false;
    load();
    run(3.6);
    EXPECT_FALSE(ui().InputNamePopup->activeSelf());
    run(0.15);
    ASSERT_TRUE(ui().InputNamePopup->activeSelf()) << "about 3.7 s after the start";
    EXPECT_TRUE(menuOut()) << "the menu's elements wait for the name";
    // The splash and the loading bar are gone by the time the name is typed.
    run(3.0);
    typeName("Ada");
    EXPECT_TRUE(engine::InputField::focused() != nullptr);
    confirmName();
    EXPECT_FALSE(ui().InputNamePopup->activeSelf());
    EXPECT_EQ(store->GetString(SaveKeys::username), "Ada");
    // 1.1 s and then 1.25 s after the name is confirmed bracket the 1.2 s wait.
    run(1.1);
    EXPECT_TRUE(menuOut());
    run(0.15);
    EXPECT_TRUE(menuIn());

    // Registered: the next start skips the popup and the menu comes in with the check, 0.2 s after a reload.
    afterReload = true;
    load();
    // The same bracket for the reload: 0.15 s is before the 0.2 s check and 0.25 s after it.
    run(0.15);
    EXPECT_TRUE(menuOut());
    run(0.1);
    EXPECT_FALSE(ui().InputNamePopup->activeSelf());
    EXPECT_TRUE(menuIn());
}

TEST_F(ProfileTest, WithoutANameThePageSaysPlayer1AndTheGenderTicksFollowTheChoice) {
    menu();
    ASSERT_TRUE(ui().InputNamePopup->activeSelf());
    // The page shown under the popup, as its first visit shows it.
    ui()._goProfilePanel->setActive(true);
    EXPECT_EQ(page()._Name->text(), "Player_1");
    // No gender has been stored yet; the page treats that like the stored value 0, which the cases
    // below show to be female.
    EXPECT_TRUE(page()._goFemale->activeSelf());
    EXPECT_TRUE(page()._goFemaleTick->activeSelf());
    EXPECT_FALSE(page()._goMale->activeSelf());
    EXPECT_FALSE(page()._goMaleTick->activeSelf());
    ui()._goProfilePanel->setActive(false);
    typeName("Bo");
    confirmName();
    run(1.5);

    openProfile();
    EXPECT_EQ(page()._Name->text(), "Bo");
    struct Case {
        const char* button;
        int stored;
        bool male;
    } cases[] = {{"MaleButton", 1, true}, {"FemaleButton", 0, false}, {"MaleButton", 1, true}};
    // The cases end on male because that is not the default, so the reopened page can only show it
    // by reading the store.
    for (const Case& c : cases) {
        tapPath(std::string("ProfilePanel/Card/") + c.button);
        EXPECT_EQ(store->GetInt(SaveKeys::malefemale), c.stored) << c.button;
        EXPECT_EQ(page()._goMale->activeSelf(), c.male) << c.button;
        EXPECT_EQ(page()._goMaleTick->activeSelf(), c.male) << c.button;
        EXPECT_EQ(page()._goFemale->activeSelf(), !c.male) << c.button;
        EXPECT_EQ(page()._goFemaleTick->activeSelf(), !c.male) << c.button;
    }
    // Reopened, the page shows the stored choice.
    tapPath("ProfilePanel/Card/CloseButton");
    openProfile();
    EXPECT_TRUE(page()._goMale->activeSelf());
    EXPECT_TRUE(page()._goMaleTick->activeSelf());
}

TEST_F(ProfileTest, TheJobTitleFollowsTheLevelAboutToBePlayed) {
    store->SetString(SaveKeys::username, "Cy");
    // The levels sit on the edges where titles change: 2 to 3, 9 to 10, 10 to 11 and 17 to 18. 0
    // and 29 are the first and last level.
    struct Case {
        int level;
        const char* title;
    } cases[] = {
        {0, "JOB: General Dentist"},  {2, "JOB: General Dentist"},    {3, "JOB: Family Dentist"},
        {9, "JOB: Cosmetic Dentist"}, {10, "JOB: Pediatric Dentist"}, {11, "JOB: Orthodontist"},
        {17, "JOB: Orthodontist"},    {18, "JOB: Specialty Dentist"}, {29, "JOB: Specialty Dentist"}};
    for (const Case& c : cases) {
        store->SetInt(SaveKeys::level, c.level);
        menu();
        openProfile();
        EXPECT_EQ(page()._txtJobDiscription->text(), c.title) << c.level;
        for (const auto& badge : page()._goDesignations) EXPECT_FALSE(badge->activeSelf());
    }

    // After the last level the index wraps to 0 and the title with it.
    GameManager& gm = startLevel();
    ASSERT_EQ(gm.currentLevel, 29);
    finishLevel(gm);
    EXPECT_EQ(store->GetInt(SaveKeys::level), 0);
    menu();
    openProfile();
    EXPECT_EQ(page()._txtJobDiscription->text(), "JOB: General Dentist");
}

TEST_F(ProfileTest, ATypedNameIsShownAsTextAndNamesThatCannotBeShownAsTypedAreCleaned) {
    menu();
    // A case fills either typed or inLabel. Typing "Abcdefghijklmnop" stops the field at 12
    // letters and logs nothing, while "Maximilianusss", 14 letters put straight into the label, is
    // cut to 12 on confirming, with a message. "Zo\xC3" ends in the first byte of a two-byte UTF-8
    // character whose second byte is absent, so that byte is dropped.
    struct Case {
        const char* name;
        std::string typed;   // through the keyboard
        std::string inLabel; // or put in the field's label by something other than typing
        std::string stored;
        const char* logged;
    } cases[] = {
        {"markup stays text", "<b>Bo</b>", "", "<b>Bo</b>", nullptr},
        {"typed controls dropped", "An\x01n\x1b", "", "Ann", nullptr},
        {"field stops at 12", "Abcdefghijklmnop", "", "Abcdefghijkl", nullptr},
        {"controls in the label", "", "Li\tz\nzy", "Lizzy", "control characters"},
        {"too long in the label", "", "Maximilianusss", "Maximilianus", "longer than 12 characters"},
        {"broken text in the label", "", "Zo\xC3", "Zo", "broken text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store has no username, which is what brings the name popup back for each case.
        store = engine::SaveStore::openInMemory();
        SavedProgress::use(store.get());
        menu();
        ASSERT_TRUE(ui().InputNamePopup->activeSelf());
        engine::LogCapture log;
        if (!c.typed.empty()) {
            typeName(c.typed);
        } else {
            // Writing to the label goes round the field's own filter and length limit, so the
            // cleaning has to happen when the name is confirmed.
            ui()._txtNAme->getComponent<engine::RichText>()->SetPlainText(c.inLabel);
        }
        confirmName();
        EXPECT_EQ(store->GetString(SaveKeys::username), c.stored);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << log.text();
        }
        run(1.5);
        openProfile();
        EXPECT_EQ(page()._Name->text(), c.stored);
        // A null cast shows that the page's label is not a RichText, so "<b>Bo</b>" appears with
        // its brackets.
        EXPECT_EQ(dynamic_cast<engine::RichText*>(page()._Name.get()), nullptr)
            << "a plain label, never markup";
        tapPath("ProfilePanel/Card/CloseButton");
    }
}

TEST_F(ProfileTest, ANameChangedFromTheProfileKeepsTheMenuIn) {
    // With a name stored the start does not ask for one, so the popup asserted below was opened by
    // the edit button.
    store->SetString(SaveKeys::username, "Di");
    menu();
    ASSERT_TRUE(menuIn());
    openProfile();
    tapPath("ProfilePanel/Card/EditNameButton");
    ASSERT_TRUE(ui().InputNamePopup->activeSelf());
    typeName("Dee");
    confirmName();
    EXPECT_EQ(page()._Name->text(), "Dee") << "the page shows the new name at once";
    run(1.5);
    EXPECT_TRUE(menuIn()) << "the entry animation does not send the menu away again";
}
