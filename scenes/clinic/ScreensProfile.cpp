// The player profile: the profile page (picture, name, gender, job title) with its editprofile behaviour, and
// the name popup over it with the text field the first start asks the name in.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "scenes/art/PortraitArt.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"
#include "shop/PlayerName.h"
#include "shop/editprofile.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

namespace {

// The profile page and the name popup are built together because both work on one editprofile
// behaviour, which sits on the page's root. The builder fills that behaviour's fields with the
// pictures, texts, ticks and badges it has to update, and the buttons call it directly through
// listeners; closing the page goes through the UIHandler instead. The name popup comes last: it
// needs the behaviour to exist, and as a later child of the canvas it is drawn over the page.
constexpr glm::vec4 kMuted{0.70f, 0.72f, 0.78f, 1.0f};
constexpr glm::vec4 kSoftInk{0.45f, 0.48f, 0.56f, 1.0f};

// The page's buttons call its behaviour, which is created with the page on its first showing.
void callOnClick(engine::GameObject& button, editprofile& page, std::function<void(editprofile&)> call,
                 UIHandler& ui) {
    // The listener can outlive the objects it calls, so it holds references that are tested at
    // click time instead of plain pointers. The sound comes first and is independent of the page:
    // a missing controller or sound silences the click but does not stop the call.
    button.getComponent<engine::Button>()->onClick.AddListener(
        [page = engine::Ref<editprofile>(&page), call = std::move(call), ui = engine::Ref<UIHandler>(&ui)] {
            if (ui && ui->click) ui->click->Play();
            if (editprofile* live = page.get()) call(*live);
        });
}

engine::GameObject& picture(engine::Scene& scene, const char* name, engine::GameObject& parent,
                            const char* texture) {
    // Both portraits use this one position, so they lie exactly on top of each other and the page
    // has to show one and hide the other.
    engine::GameObject& object = group(scene, name, parent, at({0.5f, 1.0f}, {220, 220}, {0, -250}));
    object.addComponent<engine::Image>(texture).setRaycastTarget(false);
    return object;
}

// A gender button with its tick in the corner.
engine::GameObject& genderButton(engine::Scene& scene, engine::GameObject& card, const char* name,
                                 const char* caption, float x, glm::vec4 colour,
                                 engine::Ref<engine::GameObject>& tick) {
    // The callers pass x = -130 and x = 130; at a width of 230 that leaves a gap of 30 between the
    // two buttons.
    engine::GameObject& object =
        button(scene, name, card, at({0.5f, 1.0f}, {230, 96}, {x, -600}), colour, caption, 36);
    engine::GameObject& mark =
        panel(scene, "Tick", object, at({1.0f, 1.0f}, {48, 48}, {-6, -6}), colour::kWhite, 24);
    label(scene, "Mark", mark, stretch(), "\u2713", 34, colour::kMint);
    mark.setActive(false);
    // Written straight into the page's field through the reference parameter, so the page can
    // switch the tick without searching for it.
    tick = &mark;
    return object;
}

// The popup is a child of the canvas, not of the profile page, so it can be shown while the page
// is closed. It still calls the page's behaviour, which is why the page is passed in.
void buildNamePopup(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui, editprofile& page) {
    engine::GameObject& popup = group(scene, "InputNamePopup", canvas, stretch());
    panel(scene, "Dim", popup, stretch(), colour::kDim, 0);
    engine::GameObject& card =
        panel(scene, "Card", popup, at({0.5f, 0.5f}, {620, 560}, {0, 80}), colour::kCard, 44);
    engine::GameObject& band =
        panel(scene, "Ribbon", card, at({0.5f, 1.0f}, {540, 100}, {0, -66}), colour::kLilac, 50);
    label(scene, "Title", band, stretch(), "Welcome, doctor!", 42, colour::kWhite);
    label(scene, "Question", card, at({0.5f, 1.0f}, {540, 50}, {0, -160}), "What is your name?", 34);

    engine::GameObject& field =
        panel(scene, "NameField", card, at({0.5f, 1.0f}, {480, 100}, {0, -260}), colour::kWhite, 30);
    // Taps on the line must reach the field beneath, so it takes no raycasts; the typed text below
    // is set up the same way.
    panel(scene, "Underline", field, at({0.5f, 0.0f}, {440, 4}, {0, 16}), colour::kTrack, 2)
        .getComponent<engine::Image>()
        ->setRaycastTarget(false);
    // Stretched over the field but 48 narrower, which leaves 24 units free on either side. The
    // hint uses the same rectangle and alignment, so typed text begins where the hint began.
    engine::GameObject& typed =
        group(scene, "Text", field, {{0.0f, 0.0f}, {1.0f, 1.0f}, {-48.0f, 0.0f}, {0.0f, 0.0f}});
    auto& text = typed.addComponent<engine::RichText>();
    text.setFontSize(38);
    text.setColor(colour::kInk);
    text.setAlignment(engine::TextAlignment::MiddleLeft);
    text.setRaycastTarget(false);
    engine::Text& hint =
        label(scene, "Placeholder", field, {{0.0f, 0.0f}, {1.0f, 1.0f}, {-48.0f, 0.0f}, {0.0f, 0.0f}},
              "Tap here to type", 32, kSoftInk);
    hint.setAlignment(engine::TextAlignment::MiddleLeft);
    auto& input = field.addComponent<engine::InputField>();
    // The limit comes from PlayerName, so the field and the name code share one number.
    input.setCharacterLimit(PlayerName::kMaxCharacters);
    // The input field draws through these two objects: typed characters go to the text component
    // and the hint is shown while the field is empty. Both have to exist before they are
    // connected.
    input.setTextComponent(&text);
    input.setPlaceholder(&hint.gameObject());

    engine::GameObject& ok =
        button(scene, "OkButton", card, at({0.5f, 0.0f}, {300, 104}, {0, 80}), colour::kMint, "OK", 44);
    // The page stores the name and brings the menu in; the button then closes the popup.
    callOnClick(
        ok, page, [](editprofile& p) { p.DoneName(); }, ui);
    // Added after the DoneName listener, so the name is read while the popup is still up. It does
    // not look at what DoneName did with the text: the popup closes either way.
    ok.getComponent<engine::Button>()->onClick.AddListener(
        [popupRef = engine::Ref<engine::GameObject>(&popup)] {
            if (popupRef) popupRef->setActive(false);
        });
    popup.setActive(false);

    // Controller and page get the same popup, so either can open it. For the typed text the
    // controller gets the object and the page gets the RichText component on it.
    ui.InputNamePopup = &popup;
    ui._txtNAme = &typed;
    ui.okayButton = &ok;
    page.InputNamePopup = &popup;
    page.m_TextComponent = &text;
}

} // namespace

void BuildProfileScreens(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui) {
    // Has to run before the two pictures below, which refer to the portrait textures by name.
    art::EnsureDentistPortraits();
    engine::GameObject& root = group(scene, "ProfilePanel", canvas, stretch());
    auto& page = root.addComponent<editprofile>();
    panel(scene, "Dim", root, stretch(), colour::kDim, 0);
    engine::GameObject& card =
        panel(scene, "Card", root, at({0.5f, 0.5f}, {640, 960}, {0, 40}), colour::kCard, 44);
    engine::GameObject& band =
        panel(scene, "Ribbon", card, at({0.5f, 1.0f}, {560, 100}, {0, -66}), colour::kLilac, 50);
    label(scene, "Title", band, stretch(), "PROFILE", 46, colour::kWhite);
    engine::GameObject& close =
        button(scene, "CloseButton", card, at({1.0f, 1.0f}, {88, 88}, {-40, -40}), colour::kCoral, "X", 40);
    bindClick(close, ui.gameObject(), {"CloseProfile"});

    page._goMale = &picture(scene, "Male", card, art::kDentistMaleTexture);
    page._goFemale = &picture(scene, "Female", card, art::kDentistFemaleTexture);

    // The name as stored, shown as plain text.
    engine::Text& name = label(scene, "Name", card, at({0.5f, 1.0f}, {540, 60}, {0, -400}), "Player_1", 42);
    page._Name = &name;
    engine::GameObject& edit = button(scene, "EditNameButton", card, at({0.5f, 1.0f}, {280, 88}, {0, -480}),
                                      colour::kSky, "EDIT NAME", 32);
    callOnClick(
        edit, page, [](editprofile& p) { p.OpenEditProfile(); }, ui);

    // Stored at once; the page shows the choice at once too.
    engine::GameObject& male =
        genderButton(scene, card, "MaleButton", "MALE", -130, colour::kSky, page._goMaleTick);
    // The choice is set first and then stored; the other way round, the previous gender would be
    // saved. 1 stands for male and 0 for female, as the two buttons show.
    callOnClick(
        male, page,
        [](editprofile& p) {
            p.SelectGender(1);
            p.ChangeNameAndGender();
        },
        ui);
    engine::GameObject& female =
        genderButton(scene, card, "FemaleButton", "FEMALE", 130, colour::kCoral, page._goFemaleTick);
    callOnClick(
        female, page,
        [](editprofile& p) {
            p.SelectGender(0);
            p.ChangeNameAndGender();
        },
        ui);

    engine::GameObject& job =
        panel(scene, "Job", card, at({0.5f, 0.0f}, {560, 110}, {0, 190}), colour::kSun, 30);
    label(scene, "Caption", job, at({0.5f, 1.0f}, {520, 36}, {0, -24}), "Your title grows with your levels",
          24, colour::kWhite);
    page._txtJobDiscription = &label(scene, "JobTitle", job, at({0.5f, 0.0f}, {540, 56}, {0, 34}),
                                     "JOB: General Dentist", 36, colour::kInk);
    // A badge per title band; the page shows the title as text, so they stay hidden.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& badge = panel(scene, "Designation" + std::to_string(i), job,
                                          at({0.0f, 0.5f}, {40, 40}, {36, 0}), colour::kWhite, 20);
        badge.setActive(false);
        page._goDesignations.emplace_back(&badge);
    }
    engine::GameObject& done =
        button(scene, "DoneButton", card, at({0.5f, 0.0f}, {260, 96}, {0, 70}), colour::kMint, "DONE", 38);
    // Does the same as the X button. There is nothing left to save here, as the gender buttons and
    // the name popup store their changes themselves.
    bindClick(done, ui.gameObject(), {"CloseProfile"});

    root.setActive(false);
    ui._goProfilePanel = &root;
    buildNamePopup(scene, canvas, ui, page);
}

} // namespace clinic_authoring::screens
