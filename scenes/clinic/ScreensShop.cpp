// The design shop: a closed popup with the tooth-design and chair pages and their unlock buttons, and the
// buy popups for design 1 of each list.
#include <string>

#include "engine/ui/Button.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/clinic/ScreensAuthoring.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

namespace {

constexpr int kColumns = 3;
constexpr float kCell = 184.0f;
constexpr float kTile = 164.0f;

glm::vec4 designTint(int n) {
    static constexpr glm::vec4 kTints[] = {
        {0.97f, 0.96f, 0.92f, 1.0f}, {0.99f, 0.85f, 0.40f, 1.0f}, {0.60f, 0.85f, 0.98f, 1.0f},
        {0.98f, 0.66f, 0.78f, 1.0f}, {0.62f, 0.90f, 0.70f, 1.0f}, {0.78f, 0.68f, 0.96f, 1.0f},
        {0.98f, 0.62f, 0.45f, 1.0f}, {0.80f, 0.84f, 0.88f, 1.0f}, {0.55f, 0.70f, 0.95f, 1.0f},
    };
    return kTints[n % 9];
}

// A shop item: 0 the picture, 1 "lock", 2 "hover" (the selected highlight), 3 the selection mark; the lock,
// hover and mark start inactive and the list refresh shows them.
engine::GameObject& shopItem(engine::Scene& scene, engine::GameObject& page, const std::string& name, int n,
                             float top) {
    const float x = (static_cast<float>(n % kColumns) - 1.0f) * kCell;
    const float y = top - static_cast<float>(n / kColumns) * kCell;
    engine::GameObject& item =
        panel(scene, name, page, at({0.5f, 1.0f}, {kTile, kTile}, {x, y}), colour::kWhite, 28);
    item.addComponent<engine::Button>();

    engine::GameObject& picture =
        panel(scene, "Picture", item, at({0.5f, 0.5f}, {110, 110}, {0, 8}), designTint(n), 40);
    label(scene, "Number", picture, stretch(), std::to_string(n + 1), 40);

    engine::GameObject& lock = panel(scene, "lock", item, stretch(), {0.25f, 0.28f, 0.36f, 0.62f}, 28);
    engine::GameObject& padlock =
        panel(scene, "Padlock", lock, at({0.5f, 0.5f}, {56, 46}, {0, -6}), colour::kSun, 10);
    panel(scene, "Shackle", padlock, at({0.5f, 1.0f}, {34, 30}, {0, 14}), {0.85f, 0.66f, 0.22f, 1.0f}, 15);
    lock.setActive(false);

    engine::GameObject& hover = panel(scene, "hover", item, stretch(), {0.47f, 0.83f, 0.73f, 0.35f}, 28);
    hover.setActive(false);

    engine::GameObject& mark =
        panel(scene, "Selected", item, at({1.0f, 1.0f}, {44, 44}, {-14, -14}), colour::kMint, 22);
    label(scene, "Mark", mark, stretch(), "\u2713", 30, colour::kWhite);
    mark.setActive(false);
    return item;
}

// A page of design items with its title and UNLOCK button; the disabled look covers the button.
engine::GameObject& designPage(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               const std::string& title, int count, const std::string& itemPrefix,
                               int firstPrice, std::vector<engine::Ref<engine::GameObject>>& items,
                               engine::Ref<engine::GameObject>& unlock,
                               engine::Ref<engine::GameObject>& disabled,
                               engine::Ref<engine::Text>& caption) {
    engine::GameObject& page =
        panel(scene, name, parent, at({0.5f, 0.5f}, {620, 800}, {0, -60}), colour::kCard, 36);
    label(scene, "Title", page, at({0.5f, 1.0f}, {560, 56}, {0, -40}), title, 38);
    for (int n = 0; n < count; ++n)
        items.emplace_back(&shopItem(scene, page, itemPrefix + std::to_string(n), n, -160.0f));

    engine::GameObject& button =
        panel(scene, "UnlockButton", page, at({0.5f, 0.0f}, {400, 100}, {0, 70}), colour::kSun, 50);
    button.addComponent<engine::Button>();
    caption = &label(scene, "UnlockText", button, stretch(), "UNLOCK $" + std::to_string(firstPrice), 38,
                     colour::kWhite);
    engine::GameObject& cover = panel(scene, "Disabled", button, stretch(), {0.55f, 0.57f, 0.62f, 0.7f}, 50);
    cover.setActive(false);
    unlock = &button;
    disabled = &cover;
    return page;
}

int firstPrice(const std::vector<int>& prices) { return prices.empty() ? 0 : prices.front(); }

} // namespace

void BuildShop(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui,
               const LevelManager& catalogue) {
    // Active, with both halves closed: opening the shop only plays their animations.
    engine::GameObject& shop = group(scene, "ShopPanel", canvas, stretch());
    ui.ShopPanel = &shop;
    panelAnimation(panel(scene, "Overlay", shop, stretch(), colour::kDim, 0), false);
    engine::GameObject& popup =
        panel(scene, "popUp", shop, at({0.5f, 0.5f}, {680, 1100}, {0, -20}), {0.93f, 0.96f, 0.98f, 1.0f}, 48);
    panelAnimation(popup, false);
    label(scene, "Title", popup, at({0.5f, 1.0f}, {400, 70}, {0, -50}), "SHOP", 54);
    button(scene, "CloseButton", popup, at({1.0f, 1.0f}, {72, 72}, {-50, -50}), colour::kCoral, "X", 36);

    const char* tabs[] = {"TEETH", "BLING", "AVATAR", "CHAIR"};
    const char* tabNames[] = {"TeethTab", "BlingTab", "AvatarTab", "ChairTab"};
    for (int i = 0; i < 4; ++i)
        button(scene, tabNames[i], popup, at({0.5f, 1.0f}, {150, 64}, {-240.0f + 160.0f * i, -130}),
               i == 0 ? colour::kMint : colour::kSky, tabs[i], 26);

    // The chair page lies under the others: the chair tab only hides the pages above it.
    const EconomyData& prices = catalogue._EconomyData;
    ui.ChairPanel = &designPage(scene, popup, "ChairPanel", "Chairs", art::kChairDesignCount, "ChairItem_",
                                firstPrice(prices.ChairPrices), ui.ChairDesignsShop, ui.ChairUnlockButton,
                                ui.ChairUnlockDisabledBtn, ui.ChairUnlockText);
    ui.TeethPanel = &designPage(scene, popup, "TeethPanel", "Tooth designs",
                                static_cast<int>(catalogue._teethDesigns.teethDesigns.size()), "TeethItem_",
                                firstPrice(prices.teethPrices), ui.teethDesignsShop, ui.TeethUnlockButton,
                                ui.TeethUnlockDisabledBtn, ui.TeethUnlockText);
    engine::GameObject& bling =
        panel(scene, "BlingPanel", popup, at({0.5f, 0.5f}, {620, 800}, {0, -60}), colour::kCard, 36);
    label(scene, "Title", bling, at({0.5f, 1.0f}, {560, 56}, {0, -40}), "Bling", 38);
    bling.setActive(false);
    ui.BlingPanel = &bling;
    engine::GameObject& avatars =
        panel(scene, "AvatarPanel", popup, at({0.5f, 0.5f}, {620, 800}, {0, -60}), colour::kCard, 36);
    label(scene, "Title", avatars, at({0.5f, 1.0f}, {560, 56}, {0, -40}), "Patients", 38);
    avatars.setActive(false);
    ui.AvatarPanel = &avatars;
}

namespace {

void buyPopup(engine::Scene& scene, engine::GameObject& canvas, const char* name,
              const std::string& question) {
    engine::GameObject& root = group(scene, name, canvas, stretch());
    panel(scene, "Dim", root, stretch(), colour::kDim, 0);
    engine::GameObject& card =
        panel(scene, "Card", root, at({0.5f, 0.5f}, {580, 520}, {0, 0}), colour::kCard, 44);
    label(scene, "Question", card, at({0.5f, 1.0f}, {520, 60}, {0, -80}), question, 36);
    label(scene, "Detail", card, at({0.5f, 1.0f}, {520, 50}, {0, -140}), "Spend coins to unlock it.", 28);
    button(scene, "BuyButton", card, at({0.5f, 0.0f}, {360, 100}, {0, 180}), colour::kMint, "BUY");
    button(scene, "CloseButton", card, at({0.5f, 0.0f}, {260, 80}, {0, 70}), {0.70f, 0.72f, 0.78f, 1.0f},
           "Close", 32);
    root.setActive(false);
}

} // namespace

void BuildBuyPopups(engine::Scene& scene, engine::GameObject& canvas) {
    buyPopup(scene, canvas, kBuyTeethPopupPath, "A new tooth design?");
    buyPopup(scene, canvas, kBuyChairPopupPath, "A new chair?");
}

} // namespace clinic_authoring::screens
