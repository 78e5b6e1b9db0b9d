// The patient lists: the shop's avatar page and the menu's character screen, each a scrolling row of the
// patients' pictures with its own CharacterSelection, buy popup and not-enough-coins popup; the avatar page's
// first-time hints; and the menu's buttons that come in once the player is named.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/art/PortraitArt.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"
#include "shop/CharacterSelection.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

namespace {

// The visible window of a list and its entries' pitch: 18 patients fill 3600 units, so the row's start
// (the first patient at the window's left edge) is the content at x = ContentOffsetStart, 1500.
constexpr float kWindowWidth = 600.0f;
constexpr float kListHeight = 290.0f;
// With 18 patients the pitch is 200 units, which leaves a gap of 24 between neighbouring pictures.
constexpr float kPicture = 176.0f;
// Partly transparent, so a locked patient's portrait still shows through the tray.
constexpr glm::vec4 kLockTint{0.20f, 0.22f, 0.30f, 0.62f};
constexpr glm::vec4 kMuted{0.70f, 0.72f, 0.78f, 1.0f};

// Adds a listener beside those already there. The object must carry a Button, since the pointer is
// used unchecked.
void onClick(engine::GameObject& button, std::function<void()> call) {
    button.getComponent<engine::Button>()->onClick.AddListener(std::move(call));
}

// Both objects are held by Ref and tested at the moment of the click, so a popup or handler that
// is gone by then is skipped. The sound and the hiding are independent: without a click sound the
// target still closes.
void hideOnClick(engine::GameObject& button, engine::GameObject& target, UIHandler& ui) {
    onClick(button, [target = engine::Ref<engine::GameObject>(&target), ui = engine::Ref<UIHandler>(&ui)] {
        if (ui && ui->click) ui->click->Play();
        if (target) target->setActive(false);
    });
}

// A list's buttons call its own CharacterSelection, which may sit on an object not created yet.
void callOnClick(engine::GameObject& button, CharacterSelection& list, void (CharacterSelection::*handler)(),
                 UIHandler& ui) {
    // The handler is fixed when the button is built, while the list is looked up on each click, so
    // nothing is called once the list is gone.
    onClick(button,
            [list = engine::Ref<CharacterSelection>(&list), handler, ui = engine::Ref<UIHandler>(&ui)] {
                if (ui && ui->click) ui->click->Play();
                if (CharacterSelection* live = list.get()) (live->*handler)();
            });
}

// A row can be longer than the catalogue, so an index past its end is expected here. Such an
// entry, or one whose record has no name, is numbered from one: index 3 becomes "Patient 4".
std::string patientName(const LevelManager& catalogue, int index) {
    const auto& records = catalogue._CharacterData._characters;
    // The range test has to stay first, as it keeps the name from being read past the end of the
    // records.
    if (index < static_cast<int>(records.size()) && !records[static_cast<std::size_t>(index)].name.empty())
        return records[static_cast<std::size_t>(index)].name;
    return "Patient " + std::to_string(index + 1);
}

// Entry "Char_n": the picture itself is the button; child 0 the data tray (the lock and, three levels down,
// the price label), child 1 the selected frame, then the name under the picture.
engine::GameObject& entry(engine::Scene& scene, engine::GameObject& content, int index, float x,
                          const LevelManager& catalogue) {
    // The index counts from zero and the object's name from one, so index 0 is "Char_1". The
    // picture sits 28 units above the row's middle to leave room for the name below it.
    engine::GameObject& picture = group(scene, "Char_" + std::to_string(index + 1), content,
                                        at({0.5f, 0.5f}, {kPicture, kPicture}, {x, 28}));
    // Both page builders call EnsurePatientPortraits before they build a row, so that call comes
    // ahead of any use of these texture names.
    picture.addComponent<engine::Image>(art::PortraitTextureName(index));
    picture.addComponent<engine::Button>();

    // Children are numbered in the order they are made, so the tray must be created before the
    // frame and nothing may be added ahead of them. The radius of half the picture's size makes
    // the tray a circle.
    engine::GameObject& tray = panel(scene, "DataTray", picture, stretch(), kLockTint, kPicture * 0.5f);
    // Made before the lock's parts, which keeps the price label at the first child of the tray's
    // first child.
    engine::GameObject& tag =
        panel(scene, "PriceTag", tray, at({0.5f, 0.0f}, {138, 44}, {0, 12}), colour::kSun, 22);
    label(scene, "Price", tag, stretch(), "", 26, colour::kWhite);
    // The shackle first, so the body covers its lower half.
    panel(scene, "Shackle", tray, at({0.5f, 0.5f}, {32, 36}, {0, 40}), {0.85f, 0.66f, 0.22f, 1.0f}, 16);
    // The body spans y = 3 to 41 and the shackle 22 to 58, so only the shackle's upper part, from
    // 41 to 58, stays visible as the bow.
    panel(scene, "Padlock", tray, at({0.5f, 0.5f}, {50, 38}, {0, 22}), colour::kSun, 9);
    tray.setActive(false);

    engine::GameObject& frame = group(scene, "SelectImg", picture, stretch());
    // Has the same place and size as the price tag and is drawn after it, so it would hide the
    // price if tray and frame were both active.
    engine::GameObject& chosen =
        panel(scene, "Chosen", frame, at({0.5f, 0.0f}, {138, 44}, {0, 12}), colour::kMint, 22);
    label(scene, "Label", chosen, stretch(), "CHOSEN", 24, colour::kWhite);
    engine::GameObject& tick =
        panel(scene, "Tick", frame, at({1.0f, 1.0f}, {48, 48}, {-18, -18}), colour::kMint, 24);
    label(scene, "Mark", tick, stretch(), "\u2713", 32, colour::kWhite);
    frame.setActive(false);

    // A child of the picture itself and not of the tray or the frame, so the name shows whichever
    // of those two is on.
    label(scene, "Name", picture, at({0.5f, 0.0f}, {190, 40}, {0, -30}), patientName(catalogue, index), 28);
    return picture;
}

// The scrolling row of every patient, wired to `list`.
void patientRow(engine::Scene& scene, engine::GameObject& parent, glm::vec2 position,
                CharacterSelection& list, UIHandler& ui, const LevelManager& catalogue) {
    engine::GameObject& window =
        panel(scene, "Scroll", parent, at({0.5f, 0.5f}, {kWindowWidth, kListHeight}, position),
              colour::kCardShade, 30);
    // Clips the content, which is several times wider than the window, to the visible part.
    window.addComponent<engine::RectMask>();
    auto& scroll = window.addComponent<engine::ScrollView>();

    // Takes the larger of the two numbers, so neither a portrait without a record nor a record
    // beyond the portraits is dropped from the row.
    const int count =
        std::max<int>(art::kPatientArtCount, static_cast<int>(catalogue._CharacterData._characters.size()));
    // The content's width is fixed by the window and the scroll offset, and the patients share it
    // evenly. With an offset of 1500 it is 600 + 2 * 1500 = 3600: 18 patients get 200 units each,
    // 20 get 180, which still clears the 176-unit pictures.
    const float pitch = (kWindowWidth + 2.0f * list.ContentOffsetStart) / static_cast<float>(count);
    const float width = pitch * static_cast<float>(count);
    // Starting at the offset puts the content's left edge on the window's: 1500 - 1800 = -300,
    // half the window's width to the left. At x = -1500 the right edges meet in the same way.
    engine::GameObject& content =
        group(scene, "Content", window, at({0.5f, 0.5f}, {width, kListHeight}, {list.ContentOffsetStart, 0}));
    auto* rect = content.getComponent<engine::RectTransform>();
    scroll.setContent(rect);
    // The list and the scroll view hold the same rectangle, so both act on one scroll position.
    list._trRect = rect;

    for (int i = 0; i < count; ++i) {
        // The middle of slot i, measured from the content's centre. For 18 patients the first is
        // at -1800 + 100 = -1700, which the starting offset brings to -200 in the window; the last
        // is at 1700.
        const float x = -0.5f * width + pitch * (static_cast<float>(i) + 0.5f);
        engine::GameObject& person = entry(scene, content, i, x, catalogue);
        // Added in index order, so a place in this list is also the patient's index in the
        // catalogue.
        list._goPlayers.emplace_back(&person);
        // Passes the pressed object and not its index, so the list has to find out which patient
        // it is. Both references are tested at the click.
        onClick(person,
                [listRef = engine::Ref<CharacterSelection>(&list),
                 personRef = engine::Ref<engine::GameObject>(&person), uiRef = engine::Ref<UIHandler>(&ui)] {
                    if (uiRef && uiRef->click) uiRef->click->Play();
                    if (listRef && personRef) listRef->OnCharaterSelect(*personRef);
                });
    }
    // Follows the window's position: its centre is 145 + 22 = 167 units below the window's, which
    // leaves a gap of 5 between the two.
    label(scene, "SwipeHint", parent,
          at({0.5f, 0.5f}, {kWindowWidth, 34}, {position.x, position.y - kListHeight * 0.5f - 22.0f}),
          "\u25C0  swipe for more patients  \u25B6", 22, {0.45f, 0.48f, 0.56f, 1.0f});
    // Only the address is kept, so the catalogue must outlive the list. The two calls below come
    // last, when the catalogue is set and every entry has its tray and frame.
    list._lm = &catalogue;
    list.AssignSelectImgAndTray();
    list.AssignCharacterPrices();
}

// The list's two popups over `parent` (the whole screen): buy (yes or no) and not enough coins (over it).
void listPopups(engine::Scene& scene, engine::GameObject& parent, CharacterSelection& list, UIHandler& ui,
                const std::string& prefix) {
    // The prefix tells the popups of the two lists apart, as in "AvatarBuyCharacterPopup". The
    // dimming is made before the card so that the card is drawn over it.
    engine::GameObject& buy = group(scene, prefix + "BuyCharacterPopup", parent, stretch());
    panel(scene, "Dim", buy, stretch(), colour::kDim, 0);
    engine::GameObject& card =
        panel(scene, "Card", buy, at({0.5f, 0.5f}, {580, 480}, {0, 0}), colour::kCard, 44);
    label(scene, "Question", card, at({0.5f, 1.0f}, {520, 60}, {0, -80}), "A new patient?", 40);
    label(scene, "Detail", card, at({0.5f, 1.0f}, {520, 44}, {0, -140}), "Buy this patient with coins:", 28);
    label(scene, "Detail2", card, at({0.5f, 1.0f}, {520, 44}, {0, -184}), "the price is on its picture.", 28);
    engine::GameObject& yes =
        button(scene, "YesButton", card, at({0.5f, 0.0f}, {240, 100}, {-130, 80}), colour::kMint, "BUY", 40);
    // Yes and no go to the list these popups were built for, so an answer never reaches the other
    // page's list. No hiding is bound here; that is left to the list's own handlers.
    callOnClick(yes, list, &CharacterSelection::YesBuyCharacter, ui);
    engine::GameObject& no =
        button(scene, "NoButton", card, at({0.5f, 0.0f}, {240, 100}, {130, 80}), kMuted, "NO", 40);
    callOnClick(no, list, &CharacterSelection::NoBuyChar, ui);
    buy.setActive(false);
    list._goBuyCharacterPopup = &buy;

    // A later sibling of the buy popup, which is what puts it on top when both are open.
    engine::GameObject& poor = group(scene, prefix + "NotEnoughCoinsPopup", parent, stretch());
    panel(scene, "Dim", poor, stretch(), colour::kDim, 0);
    engine::GameObject& note =
        panel(scene, "Card", poor, at({0.5f, 0.5f}, {560, 420}, {0, 0}), colour::kCard, 44);
    engine::GameObject& coin =
        panel(scene, "Coin", note, at({0.5f, 1.0f}, {90, 90}, {0, -80}), colour::kSun, 45);
    label(scene, "Sign", coin, stretch(), "$", 50, colour::kWhite);
    label(scene, "Title", note, at({0.5f, 1.0f}, {500, 56}, {0, -170}), "Not enough coins", 38);
    label(scene, "Detail", note, at({0.5f, 1.0f}, {500, 44}, {0, -220}), "Treat more patients to earn them!",
          26);
    engine::GameObject& ok =
        button(scene, "OkButton", note, at({0.5f, 0.0f}, {260, 96}, {0, 70}), colour::kMint, "OK", 40);
    // There is nothing to decide here, so the button closes the popup directly without going
    // through the list.
    hideOnClick(ok, poor, ui);
    poor.setActive(false);
    list._goPopup_NotEnoughCoins = &poor;
}

} // namespace

// The list component sits on the page, but its popups are made under the canvas so that they can
// cover the whole screen. They are therefore not hidden by switching the page off.
void BuildAvatarPage(engine::Scene& scene, engine::GameObject& page, engine::GameObject& canvas,
                     UIHandler& ui, const LevelManager& catalogue) {
    art::EnsurePatientPortraits(catalogue._CharacterData);
    auto& list = page.addComponent<CharacterSelection>();
    label(scene, "Subtitle", page, at({0.5f, 1.0f}, {560, 40}, {0, -88}), "Who sits in the chair next?", 28,
          {0.45f, 0.48f, 0.56f, 1.0f});
    patientRow(scene, page, {0, 60}, list, ui, catalogue);
    label(scene, "HowTo", page, at({0.5f, 0.0f}, {560, 80}, {0, 200}),
          "\u25B6 WATCH: a video unlocks the patient.\n$: buy the patient with coins.", 26);

    // The second level's hint: a bubble over the list, an arrow at it and a line under it.
    engine::GameObject& bubble =
        panel(scene, "HintBubble", page, at({0.5f, 1.0f}, {460, 60}, {0, -150}), colour::kSun, 30);
    label(scene, "Label", bubble, stretch(), "New patients are waiting!", 28, colour::kWhite);
    // The bubble is only a hint, so taps pass through it; its label lets them through already.
    bubble.getComponent<engine::Image>()->setRaycastTarget(false);
    // At x = -190 the arrow points down almost onto the first patient, who stands at -200 while
    // the row is at its start.
    engine::Text& arrow = label(scene, "HintHand", page, at({0.5f, 1.0f}, {80, 60}, {-190, -200}), "\u25BC",
                                48, colour::kCoral);
    engine::Text& line = label(scene, "HintBuyChar", page, at({0.5f, 0.0f}, {560, 44}, {0, 130}),
                               "Tap a locked patient to unlock it.", 28, colour::kCoral);
    // The handler receives the objects and not the texts, since the hints are shown and hidden as
    // a whole.
    ui.hint_img = &bubble;
    ui.hint_hand = &arrow.gameObject();
    ui.hint_buy_char = &line.gameObject();
    for (engine::GameObject* hint : {&bubble, &arrow.gameObject(), &line.gameObject()})
        hint->setActive(false);

    // Over the whole shop.
    listPopups(scene, canvas, list, ui, "Avatar");
}

// Unlike the avatar page, this screen holds its own popups as children, so switching it off takes
// an open popup with it.
void BuildCharacterScreen(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui,
                          const LevelManager& catalogue) {
    art::EnsurePatientPortraits(catalogue._CharacterData);
    // The clinic shows through the middle: the chosen patient stands in it.
    engine::GameObject& screen = group(scene, "CharacterScreen", canvas, stretch());
    auto& list = screen.addComponent<CharacterSelection>();
    engine::GameObject& top =
        panel(scene, "TitleCard", screen, at({0.5f, 1.0f}, {640, 120}, {0, -190}), colour::kCard, 40);
    label(scene, "Title", top, at({0.5f, 0.5f}, {600, 60}, {0, 14}), "Choose your patient", 44);
    label(scene, "Subtitle", top, at({0.5f, 0.5f}, {600, 40}, {0, -30}),
          "They sit in the chair from your next level.", 24, {0.45f, 0.48f, 0.56f, 1.0f});

    // Low on the screen, so the patient in the chair shows above it.
    engine::GameObject& card =
        panel(scene, "ListCard", screen,
              {{0.5f, 0.0f}, {0.5f, 0.0f}, {660, 380}, {0, kBannerClearance + 190.0f}}, colour::kCard, 44);
    patientRow(scene, card, {0, 16}, list, ui, catalogue);
    engine::GameObject& back = button(scene, "BackButton", screen, at({0.0f, 1.0f}, {200, 92}, {120, -64}),
                                      colour::kSky, "BACK", 36);
    // Sent by name to the UIHandler's object, which also plays the part of closing the screen; the
    // button hides nothing itself.
    bindClick(back, ui.gameObject(), {"CloseCharacterSelect"});

    listPopups(scene, screen, list, ui, "");
    // Switched off only after the row and the popups are complete. The handler keeps the
    // reference, as the object is inactive from the start.
    screen.setActive(false);
    ui.charSelection = &screen;
}

// Each row of the table becomes a button bound by name to the UIHandler's object; a further button
// needs only a further row.
void BuildMenuButtons(engine::Scene& scene, engine::GameObject& menu, UIHandler& ui) {
    // They come in (and only then take taps) when the player is named.
    struct MenuButton {
        const char* name;
        const char* caption;
        Place place;
        glm::vec4 colour;
        const char* handler;
    };
    const MenuButton kButtons[] = {
        {"ProfileButton", "PROFILE", at({0.0f, 1.0f}, {230, 92}, {140, -64}), colour::kLilac, "OpenProfile"},
        {"PatientsButton", "PATIENTS", at({0.0f, 1.0f}, {230, 92}, {140, -410}), colour::kCoral,
         "OpenCharacterSelect"},
        {"ToolsButton", "TOOLS", at({1.0f, 1.0f}, {230, 92}, {-140, -410}), colour::kMint, "ShowAllTools"},
    };
    for (const MenuButton& b : kButtons) {
        engine::GameObject& object = button(scene, b.name, menu, b.place, b.colour, b.caption, 34);
        bindClick(object, ui.gameObject(), {b.handler});
        // Puts the button into its closed pose at once, so it is not seen until its animation
        // opens it.
        panelAnimation(object, false);
        // The handler reaches these buttons only through this list, in the table's order.
        ui.mm_ui.emplace_back(&object);
    }
}

} // namespace clinic_authoring::screens
