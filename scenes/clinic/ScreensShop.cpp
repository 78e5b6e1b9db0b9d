// The design shop: a closed popup with its four tabs, the tooth-design and chair pages with their unlock
// buttons, the bling page, the rewarded-video offer and the help card over the shop, the buy popups for
// design 1 of each list, and the selected design's picture on the in-level bar.
#include <array>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/clinic/ClinicMaterials.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"
#include "shop/TeethDesignSprites.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

namespace {

// The shop is built as layers in one popup: design pages first, then the bling and patient pages,
// the tabs and the help card, with later layers lying over earlier ones. Objects are handed to the
// UIHandler as they are made, and the tab code reads some of them back, so the order of the steps
// in BuildShop matters. Clicks travel two ways: bindClick names a controller handler, while the
// small listener helpers act on objects directly. Picking a design needs the GameManager, so
// ConnectShop adds those listeners separately, after the item lists are filled.
constexpr int kColumns = 3;
// The distance from one tile to the next, both across and down. With tiles of 164 it leaves gaps
// of 20, and a row takes 3 * 164 + 2 * 20 = 532 of the page's 620.
constexpr float kCell = 184.0f;
constexpr float kTile = 164.0f;
// Centre of the first row below the page's top edge. The tiles then begin at 78, just under the
// title, which ends at 68.
constexpr float kFirstRow = -160.0f;
constexpr glm::vec4 kPopupTint{0.93f, 0.96f, 0.98f, 1.0f};
// Partly transparent, so the design can still be made out under its lock.
constexpr glm::vec4 kLockTint{0.25f, 0.28f, 0.36f, 0.62f};
constexpr glm::vec4 kMuted{0.70f, 0.72f, 0.78f, 1.0f};
// The wallet at the top of the screen stays clear of the shop's dimming.
constexpr float kWalletStrip = 128.0f;

// A click also runs `call`, for what the buttons do on the authored objects themselves.
void onClick(engine::GameObject& button, std::function<void()> call) {
    // Adds to the listeners already on the button instead of replacing them, so several actions
    // can be stacked on one click. They run in the order they were added.
    button.getComponent<engine::Button>()->onClick.AddListener(std::move(call));
}

// The state is fixed when the button is wired, so this sets the object on or off and does not
// toggle it; repeated clicks change nothing more. The object is held by a reference that is
// tested, in case it is gone by the time of the click.
void showOnClick(engine::GameObject& button, engine::GameObject& object, bool active) {
    onClick(button, [target = engine::Ref<engine::GameObject>(&object), active] {
        if (target) target->setActive(active);
    });
}

// For buttons that should click audibly whatever their handler does. Controller and sound are
// looked up at click time, so the sound may be assigned after the button is wired.
void clickSoundOnClick(engine::GameObject& button, UIHandler& ui) {
    onClick(button, [handler = engine::Ref<UIHandler>(&ui)] {
        if (handler && handler->click) handler->click->Play();
    });
}

// A tooth design's picture: its enamel pattern on a rounded tile.
void toothPicture(engine::Scene& scene, engine::GameObject& tile, int n) {
    engine::GameObject& picture =
        panel(scene, "Picture", tile, at({0.5f, 0.5f}, {118, 118}, {0, 8}), colour::kWhite, 40);
    picture.getComponent<engine::Image>()->setSprite(ToothDesignTextureName(n));
    // Designs are numbered from 0 in code and from 1 on screen: n = 0 reads "1".
    label(scene, "Number", picture, at({0.5f, 0.0f}, {60, 40}, {0, -14}), std::to_string(n + 1), 30);
}

// A chair design's picture: the chair seen from the side in its own colours.
void chairPicture(engine::Scene& scene, engine::GameObject& tile, int n) {
    // The parts are plain panels placed around the centre of a 118-unit square, made from the
    // headrest down to the base; where two overlap, the later one is in front. Upholstery, trim
    // and frame colours come from the design's own set, so a new chair needs no new drawing here.
    const art::ChairColours look = art::ChairColoursOf(n);
    engine::GameObject& picture = group(scene, "Picture", tile, at({0.5f, 0.5f}, {118, 118}, {0, 8}));
    panel(scene, "Headrest", picture, at({0.5f, 0.5f}, {44, 20}, {-26, 48}), look.upholstery, 10);
    panel(scene, "Back", picture, at({0.5f, 0.5f}, {26, 72}, {-30, 8}), look.upholstery, 12);
    panel(scene, "Seat", picture, at({0.5f, 0.5f}, {78, 22}, {6, -24}), look.upholstery, 10);
    panel(scene, "Trim", picture, at({0.5f, 0.5f}, {80, 6}, {6, -37}), look.trim, 3);
    panel(scene, "Arm", picture, at({0.5f, 0.5f}, {44, 10}, {8, -6}), look.trim, 5);
    panel(scene, "Post", picture, at({0.5f, 0.5f}, {12, 24}, {4, -50}), look.frame, 5);
    panel(scene, "Base", picture, at({0.5f, 0.5f}, {64, 10}, {4, -62}), look.frame, 5);
    label(scene, "Number", picture, at({0.0f, 1.0f}, {44, 36}, {4, -4}), std::to_string(n + 1), 28);
}

// A shop item: 0 the picture, 1 "lock", 2 "hover" (the selected highlight), 3 the selection mark; the lock,
// hover and mark start inactive and the list refresh shows them. The lock says how the design unlocks:
// design 1 for coins through its buy popup, the others by a video.
engine::GameObject& shopItem(engine::Scene& scene, engine::GameObject& page, const std::string& name, int n,
                             bool chair) {
    // The column, 0 to 2, is shifted by one so that the middle column lies at x = 0. For n = 4 the
    // column is 1 and the row is 1, which gives x = 0 and y = -160 - 184 = -344.
    const float x = (static_cast<float>(n % kColumns) - 1.0f) * kCell;
    const float y = kFirstRow - static_cast<float>(n / kColumns) * kCell;
    engine::GameObject& item =
        panel(scene, name, page, at({0.5f, 1.0f}, {kTile, kTile}, {x, y}), colour::kWhite, 28);
    // The button has no action yet; ConnectShop adds the click sound and the selection once the
    // GameManager is known.
    item.addComponent<engine::Button>();
    if (chair)
        chairPicture(scene, item, n);
    else
        toothPicture(scene, item, n);

    // Has to follow the picture directly to be child 1. The picture is one child however many
    // parts it has, so both kinds of item keep the same numbering. Anything new belongs after the
    // selection mark or inside one of the four.
    engine::GameObject& lock = panel(scene, "lock", item, stretch(), kLockTint, 28);
    engine::GameObject& padlock =
        panel(scene, "Padlock", lock, at({0.5f, 0.5f}, {56, 46}, {0, 4}), colour::kSun, 10);
    panel(scene, "Shackle", padlock, at({0.5f, 1.0f}, {34, 30}, {0, 14}), {0.85f, 0.66f, 0.22f, 1.0f}, 15);
    // n counts from 0, so the coin label goes on the tile whose picture is numbered 2. The first
    // tile gets the video label too, but it is seen only if its lock is shown.
    engine::GameObject& how = panel(scene, "How", lock, at({0.5f, 0.0f}, {112, 34}, {0, 24}),
                                    n == 1 ? colour::kSun : colour::kCoral, 17);
    label(scene, "Label", how, stretch(), n == 1 ? "COINS" : "\u25B6 VIDEO", 20, colour::kWhite);
    lock.setActive(false);

    engine::GameObject& hover = panel(scene, "hover", item, stretch(), {0.47f, 0.83f, 0.73f, 0.35f}, 28);
    hover.setActive(false);

    engine::GameObject& mark =
        panel(scene, "Selected", item, at({1.0f, 1.0f}, {44, 44}, {-14, -14}), colour::kMint, 22);
    label(scene, "Mark", mark, stretch(), "\u2713", 30, colour::kWhite);
    mark.setActive(false);
    return item;
}

// What sets the tooth page and the chair page apart in looks and naming. The item prefix is
// completed with the design's index, as in ChairItem_0, and the buy handler is the name of the
// controller call behind UNLOCK.
struct DesignPage {
    const char* name;
    const char* title;
    const char* itemPrefix;
    const char* buyHandler;
    bool chairs;
};

// A page of design items with its title and UNLOCK button; the disabled look covers the button.
engine::GameObject& designPage(engine::Scene& scene, engine::GameObject& parent, UIHandler& ui,
                               const DesignPage& look, int count, int firstPrice,
                               std::vector<engine::Ref<engine::GameObject>>& items,
                               engine::Ref<engine::GameObject>& unlock,
                               engine::Ref<engine::GameObject>& disabled,
                               engine::Ref<engine::Text>& caption) {
    // Both design pages use this same rectangle and so cover each other completely.
    engine::GameObject& page =
        panel(scene, look.name, parent, at({0.5f, 0.5f}, {620, 800}, {0, -60}), colour::kCard, 36);
    label(scene, "Title", page, at({0.5f, 1.0f}, {560, 56}, {0, -40}), look.title, 38);
    // Items are appended in design order, and ConnectShop later takes the list index as the design
    // number. The list therefore has to be empty when the page is built.
    for (int n = 0; n < count; ++n)
        items.emplace_back(&shopItem(scene, page, look.itemPrefix + std::to_string(n), n, look.chairs));

    // Put together from a panel, a Button and a label so that the label is at hand for the caption
    // reference, through which the price can be rewritten after a purchase.
    engine::GameObject& button =
        panel(scene, "UnlockButton", page, at({0.5f, 0.0f}, {400, 100}, {0, 70}), colour::kSun, 50);
    button.addComponent<engine::Button>();
    caption = &label(scene, "UnlockText", button, stretch(), "UNLOCK $" + std::to_string(firstPrice), 38,
                     colour::kWhite);
    // Created after the caption so that it greys out the text as well. It changes the look:
    // nothing here turns the Button itself off.
    engine::GameObject& cover = panel(scene, "Disabled", button, stretch(), {0.55f, 0.57f, 0.62f, 0.7f}, 50);
    cover.setActive(false);
    bindClick(button, ui.gameObject(), {look.buyHandler});
    label(scene, "Hint", page, at({0.5f, 0.0f}, {560, 34}, {0, 142}),
          "UNLOCK picks a locked design at random", 22, kMuted);
    unlock = &button;
    disabled = &cover;
    return page;
}

// Guards the empty list, where front() would be undefined behaviour; the button then reads "UNLOCK
// $0".
int firstPrice(const std::vector<int>& prices) { return prices.empty() ? 0 : prices.front(); }

// The four tabs; the pressed one is tinted. The chair tab also shows the chair page and hides the avatar
// page: its handler only hides the pages over the chair page.
void tabs(engine::Scene& scene, engine::GameObject& popup, UIHandler& ui) {
    struct Tab {
        const char* name;
        const char* caption;
        const char* handler;
    };
    constexpr Tab kTabs[] = {{"TeethTab", "TEETH", "Teeth"},
                             {"BlingTab", "BLING", "Bling"},
                             {"AvatarTab", "AVATAR", "Avatar"},
                             {"ChairTab", "CHAIR", "Chair"}};
    // References rather than pointers, because the listeners keep copies of this array after the
    // function has returned. The buttons array is needed during the wiring alone, so plain
    // pointers do there.
    std::array<engine::Ref<engine::Image>, 4> faces;
    std::array<engine::GameObject*, 4> buttons{};
    for (int i = 0; i < 4; ++i) {
        // Centres at -240, -80, 80 and 240; at a width of 150 the tabs stand 10 apart. The first
        // is tinted as pressed, matching the page that is visible when the shop first opens.
        engine::GameObject& tab =
            button(scene, kTabs[i].name, popup, at({0.5f, 1.0f}, {150, 72}, {-240.0f + 160.0f * i, -134}),
                   i == 0 ? colour::kMint : colour::kSky, kTabs[i].caption, 26);
        bindClick(tab, ui.gameObject(), {kTabs[i].handler});
        faces[static_cast<std::size_t>(i)] = tab.getComponent<engine::Image>();
        buttons[static_cast<std::size_t>(i)] = &tab;
    }
    // A second loop is needed because a listener copies the array when it is created. Wired in the
    // first loop, the TEETH tab would hold empty references to the three tabs made after it and
    // could not reset their colour.
    for (int i = 0; i < 4; ++i)
        onClick(*buttons[static_cast<std::size_t>(i)], [faces, i] {
            for (int k = 0; k < 4; ++k)
                if (faces[static_cast<std::size_t>(k)])
                    faces[static_cast<std::size_t>(k)]->setColor(k == i ? colour::kMint : colour::kSky);
        });
    // Index 3 is the chair entry of the tab table, so moving the entries means changing it here.
    // Both panels are dereferenced at once, so the pages have to be stored in the controller
    // before the tabs are built.
    showOnClick(*buttons[3], *ui.ChairPanel, true);
    showOnClick(*buttons[3], *ui.AvatarPanel, false);
}

// How designs unlock, scaled in by the help button and out by its own.
void helpCard(engine::Scene& scene, engine::GameObject& popup, UIHandler& ui) {
    engine::GameObject& open =
        button(scene, "HelpButton", popup, at({0.0f, 1.0f}, {72, 72}, {50, -50}), colour::kSky, "?", 40);
    bindClick(open, ui.gameObject(), {"OpenVideoPopup"});
    clickSoundOnClick(open, ui);

    // Stretched over the popup, not the screen, so its dim covers the shop's own area and leaves
    // the rest as it is.
    engine::GameObject& help = group(scene, "HowToUnlock", popup, stretch());
    panel(scene, "Dim", help, stretch(), colour::kDim, 48);
    engine::GameObject& card =
        panel(scene, "Card", help, at({0.5f, 0.5f}, {560, 520}, {0, 0}), colour::kCard, 40);
    label(scene, "Title", card, at({0.5f, 1.0f}, {500, 60}, {0, -60}), "New designs", 40);
    const char* lines[] = {"Design 1 is free.", "UNLOCK buys a random locked", "design; each one costs more.",
                           "Tap a design with \u25B6 VIDEO", "and watch a video to get it."};
    // The bound has to match the number of lines above. They run from -130 down to -330 in steps
    // of 50.
    for (int i = 0; i < 5; ++i)
        label(scene, "Line" + std::to_string(i), card, at({0.5f, 1.0f}, {500, 44}, {0, -130.0f - 50.0f * i}),
              lines[i], 28);
    engine::GameObject& ok =
        button(scene, "OkButton", card, at({0.5f, 0.0f}, {260, 90}, {0, 70}), colour::kMint, "GOT IT", 36);
    bindClick(ok, ui.gameObject(), {"CloseVideoPopup"});
    clickSoundOnClick(ok, ui);
    help.setActive(false);
    // RewardedPopup is this help card. The offer to watch a video is a different object, kept in
    // RewardedVideoPopup.
    ui.RewardedPopup = &help;
}

} // namespace

// Expects the menu and the in-level bar to be on the canvas already, since it looks up the store
// button and the bar's strip there. The catalogue supplies the prices and the number of tooth
// designs; the number of chairs comes from the art code.
void BuildShop(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui,
               const LevelManager& catalogue) {
    // Active, with both halves closed: opening the shop only plays their animations.
    engine::GameObject& shop = group(scene, "ShopPanel", canvas, stretch());
    ui.ShopPanel = &shop;
    // Shortened by the strip's 128 and moved down by half of that, so the lower edge stays on the
    // bottom of the screen and the whole gap opens at the top. On a canvas 1280 high it is 1152
    // high and its centre sits 64 lower.
    panelAnimation(panel(scene, "Overlay", shop,
                         {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -kWalletStrip}, {0.0f, -kWalletStrip * 0.5f}},
                         colour::kDim, 0),
                   false);
    // Between the wallet strip at the top and the banner strip along the bottom edge.
    engine::GameObject& popup =
        panel(scene, "popUp", shop, at({0.5f, 0.5f}, {680, 1040}, {0, -14}), kPopupTint, 48);
    panelAnimation(popup, false);
    label(scene, "Title", popup, at({0.5f, 1.0f}, {400, 70}, {0, -50}), "SHOP", 54);
    // The same two plays that opened the shop close it.
    engine::GameObject& close =
        button(scene, "CloseButton", popup, at({1.0f, 1.0f}, {72, 72}, {-50, -50}), colour::kCoral, "X", 36);
    bindClick(close, ui.gameObject(), {"StoreBtn"});

    // The chair page lies under the others: the chair tab only hides the pages above it.
    const EconomyData& prices = catalogue._EconomyData;
    ui.ChairPanel = &designPage(scene, popup, ui, {"ChairPanel", "Chairs", "ChairItem_", "BuyChair", true},
                                art::kChairDesignCount, firstPrice(prices.ChairPrices), ui.ChairDesignsShop,
                                ui.ChairUnlockButton, ui.ChairUnlockDisabledBtn, ui.ChairUnlockText);
    // Left active and made after the chair page, so it hides that page and is the one seen first.
    ui.TeethPanel = &designPage(
        scene, popup, ui, {"TeethPanel", "Tooth designs", "TeethItem_", "BuyTeeth", false},
        static_cast<int>(catalogue._teethDesigns.teethDesigns.size()), firstPrice(prices.teethPrices),
        ui.teethDesignsShop, ui.TeethUnlockButton, ui.TeethUnlockDisabledBtn, ui.TeethUnlockText);
    // Hidden at once: it is created above the design pages and would otherwise cover them until a
    // tab is pressed.
    engine::GameObject& bling = BuildBlingPage(scene, popup);
    bling.setActive(false);
    ui.BlingPanel = &bling;
    engine::GameObject& avatars =
        panel(scene, "AvatarPanel", popup, at({0.5f, 0.5f}, {620, 800}, {0, -60}), colour::kCard, 36);
    label(scene, "Title", avatars, at({0.5f, 1.0f}, {560, 56}, {0, -40}), "Patients", 38);
    BuildAvatarPage(scene, avatars, canvas, ui, catalogue);
    avatars.setActive(false);
    ui.AvatarPanel = &avatars;
    tabs(scene, popup, ui);

#ifndef NDEBUG
    // A test control of debug builds.
    engine::GameObject& add = button(scene, "Add10000CoinsButton", popup,
                                     at({0.0f, 1.0f}, {130, 60}, {170, -50}), kMuted, "+10000", 26);
    bindClick(add, ui.gameObject(), {"Add10000Coins"});
#endif
    // Built after the pages, the tabs and the close button so that the open help card lies over
    // them.
    helpCard(scene, popup, ui);

    // Without a store button on the canvas the shop is still built, but this way of opening it is
    // not wired.
    if (engine::GameObject* store = canvas.findChild(kStoreButtonPath))
        bindClick(*store, ui.gameObject(), {"StoreBtn"});
    BuildDesignBadge(scene, canvas, static_cast<int>(catalogue._teethDesigns.teethDesigns.size()));
}

namespace {

// Shared by the tooth and chair popups, which differ in name, question and handler. The name
// doubles as the lookup path, so it has to be that of a direct child of the canvas.
engine::GameObject& buyPopup(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui,
                             const char* name, const std::string& question, const char* buyHandler) {
    engine::GameObject& root = group(scene, name, canvas, stretch());
    panel(scene, "Dim", root, stretch(), colour::kDim, 0);
    engine::GameObject& card =
        panel(scene, "Card", root, at({0.5f, 0.5f}, {580, 520}, {0, 0}), colour::kCard, 44);
    label(scene, "Question", card, at({0.5f, 1.0f}, {520, 60}, {0, -80}), question, 36);
    label(scene, "Detail", card, at({0.5f, 1.0f}, {520, 44}, {0, -140}), "UNLOCK picks one of the", 28);
    label(scene, "Detail2", card, at({0.5f, 1.0f}, {520, 44}, {0, -184}), "locked designs for coins.", 28);
    engine::GameObject& buy =
        button(scene, "BuyButton", card, at({0.5f, 0.0f}, {360, 100}, {0, 180}), colour::kMint, "UNLOCK");
    // The shop's UNLOCK button, shown again under the popup: its flash (or its disabled look) is seen.
    bindClick(buy, ui.gameObject(), {buyHandler});
    // Added after the buy handler and independent of its result, so the popup also closes when
    // nothing could be bought.
    showOnClick(buy, root, false);
    engine::GameObject& close =
        button(scene, "CloseButton", card, at({0.5f, 0.0f}, {260, 80}, {0, 70}), kMuted, "Close", 32);
    clickSoundOnClick(close, ui);
    showOnClick(close, root, false);
    root.setActive(false);
    return root;
}

} // namespace

// The returned roots are not kept in the controller; the path constants they are named with are
// the way to find them again.
void BuildBuyPopups(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui) {
    buyPopup(scene, canvas, ui, kBuyTeethPopupPath, "A new tooth design?", "BuyTeeth");
    buyPopup(scene, canvas, ui, kBuyChairPopupPath, "A new chair?", "BuyChair");
}

// One popup serves different offers: its caption goes to rewardedText so that the controller can
// say what the video is for.
void BuildRewardedVideoPopup(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui) {
    engine::GameObject& root = group(scene, "RewardedVideoPopup", canvas, stretch());
    ui.RewardedVideoPopup = &root;
    panel(scene, "Dim", root, stretch(), colour::kDim, 0);
    engine::GameObject& card =
        panel(scene, "Card", root, at({0.5f, 0.5f}, {600, 520}, {0, 0}), colour::kCard, 44);
    engine::GameObject& icon =
        panel(scene, "VideoIcon", card, at({0.5f, 1.0f}, {110, 110}, {0, -90}), colour::kCoral, 55);
    label(scene, "Play", icon, stretch(), "\u25B6", 56, colour::kWhite);
    engine::Text& caption =
        label(scene, "Caption", card, at({0.5f, 1.0f}, {540, 110}, {0, -210}), "Watch Rewarded Video", 32);
    ui.rewardedText = &caption;
    engine::GameObject& watch =
        button(scene, "WatchButton", card, at({0.5f, 0.0f}, {360, 100}, {0, 180}), colour::kMint, "WATCH");
    // This button adds no hiding of its own, unlike Cancel below, so closing the popup after WATCH
    // is left to the handler.
    bindClick(watch, ui.gameObject(), {"WatchVideShow"});
    clickSoundOnClick(watch, ui);
    engine::GameObject& cancel =
        button(scene, "CancelButton", card, at({0.5f, 0.0f}, {260, 80}, {0, 70}), kMuted, "Cancel", 32);
    bindClick(cancel, ui.gameObject(), {"CancelRewardedVideo"});
    clickSoundOnClick(cancel, ui);
    // Runs after CancelRewardedVideo, so the handler still finds the popup open.
    showOnClick(cancel, root, false);
    root.setActive(false);
}

// Stacks one picture per tooth design on a badge in the in-level bar and gives them to
// TeethDesignSprites, which then has one place to switch the visible design. If the strip is not
// on the canvas yet, nothing is built and no error is raised.
void BuildDesignBadge(engine::Scene& scene, engine::GameObject& canvas, int designCount) {
    engine::GameObject* strip = canvas.findChild(kGamePlayStripPath);
    if (!strip) return;
    engine::GameObject& badge =
        panel(scene, "DesignBadge", *strip, at({0.0f, 1.0f}, {76, 76}, {58, -44}), colour::kCardShade, 38);
    auto& sprites = badge.addComponent<TeethDesignSprites>();
    // The list index is again the design number. The pictures lie on one spot and start hidden, so
    // the badge shows its bare background until one is activated.
    for (int n = 0; n < designCount; ++n) {
        engine::GameObject& picture = panel(scene, "Design_" + std::to_string(n), badge,
                                            at({0.5f, 0.5f}, {62, 62}, {0, 0}), colour::kWhite, 31);
        picture.getComponent<engine::Image>()->setSprite(ToothDesignTextureName(n));
        picture.setActive(false);
        sprites.designSprites.emplace_back(&picture);
    }
}

namespace {

// Searches depth first and tests the object itself before its children, so the first match in
// hierarchy order wins and a second object of that name is not reached. Gives null if the name
// does not occur.
engine::GameObject* findDescendant(engine::GameObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (int i = 0; i < object.childCount(); ++i)
        if (engine::GameObject* found = findDescendant(*object.child(i), name)) return found;
    return nullptr;
}

} // namespace

// The chairs belong to the room, not the canvas, so every root of the scene is searched until one
// contains "Chairs". Its children are entered in hierarchy order, which makes their order in the
// scene the chair index. If no root has it, the list stays as it was.
void WireChairObjects(engine::Scene& scene, UIHandler& ui) {
    for (engine::GameObject* root : scene.roots())
        if (engine::GameObject* chairs = findDescendant(*root, "Chairs")) {
            for (int i = 0; i < chairs->childCount(); ++i) ui.chairopen.emplace_back(chairs->child(i));
            return;
        }
}

// Call it after BuildShop, which fills the item lists, and once per shop: listeners add up, so a
// second call would select and click twice per tap.
void ConnectShop(UIHandler& ui, GameManager& gameManager, engine::Scene& scene) {
    const engine::Ref<GameManager> target(&gameManager);
    for (int n = 0; n < static_cast<int>(ui.teethDesignsShop.size()); ++n)
        if (engine::GameObject* item = ui.teethDesignsShop[static_cast<std::size_t>(n)].get()) {
            clickSoundOnClick(*item, ui);
            // The index is copied into the listener, so a tile keeps its own number after the loop
            // has moved on. The GameManager is tested at click time, and a tap after it is gone
            // does nothing but click.
            onClick(*item, [target, n] {
                if (target) target->TeethDesignSelect(n);
            });
        }
    for (int n = 0; n < static_cast<int>(ui.ChairDesignsShop.size()); ++n)
        if (engine::GameObject* item = ui.ChairDesignsShop[static_cast<std::size_t>(n)].get()) {
            clickSoundOnClick(*item, ui);
            onClick(*item, [target, n] {
                if (target) target->ChairDesignSelect(n);
            });
        }
    // Searches only if the chair list is still empty, which keeps a list filled earlier and avoids
    // entering the same chairs twice.
    if (ui.chairopen.empty()) WireChairObjects(scene, ui);
}

} // namespace clinic_authoring::screens
