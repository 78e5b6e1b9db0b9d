// The name field driven by hostile input: the bytes are read as a player's actions (typed text of any bytes,
// Backspace, Enter, taps on the field and beside it, the popup hidden and shown, the limit and the text set
// by code, time passing for the caret), delivered through the input layer frame by frame. After each frame
// the field's text stays within its limit, holds nothing typed that is malformed or a control character,
// shows exactly in its label, typing only reaches a focused field, the placeholder shows only while the field
// is empty and idle, and each confirmed end of the editing is reported once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TextEntry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIEventSystem.h"

namespace {

using engine::GameObject;
using engine::InputEvent;

// The field 400 x 80 in the middle of a 720 x 1280 canvas, its label a rich text, a placeholder inside.
struct NameForm {
    engine::Runtime runtime;
    engine::ScriptedInput script;
    engine::Scene& scene;
    GameObject& canvas;
    GameObject* box = nullptr;
    engine::InputField* field = nullptr;
    engine::RichText* label = nullptr;
    GameObject* hint = nullptr;
    std::string lastChange, lastEnd;
    int changes = 0, ends = 0;

    NameForm() : scene(runtime.scenes().createScene("UI")), canvas(scene.createObject("Canvas")) {
        engine::Screen::set(720, 1280);
        canvas.addComponent<engine::Canvas>(glm::vec2(720, 1280), 0.5f);
        canvas.addComponent<engine::RectTransform>();
        runtime.setInputSource(&script);
        scene.createObject("EventSystem").addComponent<engine::UIEventSystem>();
        box = &rect("NameField", canvas, {400, 80});
        box->addComponent<engine::Image>();
        label = &rect("Text", *box, {400, 80}).addComponent<engine::RichText>();
        hint = &rect("Placeholder", *box, {400, 80});
        field = &box->addComponent<engine::InputField>();
        field->setTextComponent(*label);
        field->setPlaceholder(hint);
        field->onValueChanged.AddListener([this](const std::string& text) {
            lastChange = text;
            ++changes;
        });
        field->onEndEdit.AddListener([this](const std::string& text) {
            lastEnd = text;
            ++ends;
        });
    }

    GameObject& rect(const char* name, GameObject& parent, glm::vec2 size) {
        GameObject& o = scene.createObject(name, &parent);
        auto& rt = o.addComponent<engine::RectTransform>();
        rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.setSizeDelta(size);
        return o;
    }

    void push(InputEvent::Type type, glm::vec2 at = {}, engine::Key key = engine::Key::Unknown,
              std::string text = {}) {
        script.push(engine::Time::frameCount() + 1, {type, 0, at, key, std::move(text)});
    }
    void frame() { runtime.frame(1.0 / 60); }
};

// Reads the input as actions, one byte choosing each and the next bytes giving its argument.
class Actions {
  public:
    Actions(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string bytes(std::size_t n) {
        n = std::min(n, size_ - at_);
        std::string out(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NameForm form;
    engine::InputField& field = *form.field;
    const glm::vec2 onField(360, 640), beside(360, 200);
    bool setByCode = false;
    Actions actions(data, size);
    while (!actions.done()) {
        const std::string before = field.text();
        const bool focusedBefore = field.isFocused();
        const int endsBefore = form.ends;
        bool tapped = false, codeChange = false;
        int frames = 1;
        const int action = actions.byte() % 9;
        std::string typed;
        switch (action) {
        case 0:
            typed = actions.bytes(actions.byte() % 24);
            // The layout's decoder and the field's helpers count the same characters.
            FUZZ_CHECK(engine::utf8::length(typed) == engine::utf8::decode(typed).size(),
                       "both UTF-8 readers see the same characters");
            form.push(InputEvent::Type::Text, {}, engine::Key::Unknown, typed);
            break;
        case 1:
            form.push(InputEvent::Type::KeyDown, {}, engine::Key::Backspace);
            frames = 2;
            form.frame();
            form.push(InputEvent::Type::KeyUp, {}, engine::Key::Backspace);
            frames = 1;
            break;
        case 2: form.push(InputEvent::Type::KeyDown, {}, engine::Key::Enter); break;
        case 3:
        case 4: {
            const glm::vec2 at = actions.byte() % 2 ? onField : beside;
            form.push(InputEvent::Type::TouchDown, at);
            form.frame();
            form.push(InputEvent::Type::TouchUp, at);
            tapped = true;
            break;
        }
        case 5: form.box->setActive(!form.box->activeSelf()); break;
        case 6:
            field.setCharacterLimit(actions.byte() % 20);
            codeChange = true;
            break;
        case 7:
            field.setText(actions.bytes(actions.byte() % 24));
            setByCode = codeChange = true;
            break;
        default: frames = 1 + actions.byte() % 40; break;
        }
        for (int i = 0; i < frames; ++i) form.frame();
        // Key-ups of the frame's keys, so each Backspace or Enter is one press.
        form.push(InputEvent::Type::KeyUp, {}, engine::Key::Enter);
        form.frame();

        const std::string& text = field.text();
        if (field.characterLimit() > 0)
            FUZZ_CHECK(engine::utf8::length(text) <= static_cast<std::size_t>(field.characterLimit()),
                       "the text stays within the limit");
        if (!setByCode)
            FUZZ_CHECK(engine::utf8::sanitizeTyped(text) == text,
                       "nothing malformed or a control is ever typed");
        FUZZ_CHECK(form.label->displayedText() == text, "the label shows exactly the text");
        FUZZ_CHECK(engine::TextEntry::requested() == (engine::InputField::focused() != nullptr),
                   "the keyboard is asked for exactly while a field has the focus");
        FUZZ_CHECK(!field.caretVisible() || field.isFocused(), "the caret shows only while typing");
        if (!focusedBefore && !field.isFocused() && !tapped && !codeChange)
            FUZZ_CHECK(text == before, "typing reaches only a focused field");
        if (form.changes > 0) FUZZ_CHECK(form.lastChange == text, "the last change reported is the text");
        const bool typing = focusedBefore && field.isFocused();
        if (typing && action == 0) {
            // What was there stays, followed by the start of what was typed, cleaned.
            FUZZ_CHECK(text.starts_with(before), "typing keeps the text before it");
            FUZZ_CHECK(engine::utf8::sanitizeTyped(typed).starts_with(text.substr(before.size())),
                       "typing adds the typed characters in order");
        }
        if (typing && action == 1) {
            FUZZ_CHECK(before.starts_with(text), "Backspace only removes from the end");
            FUZZ_CHECK(engine::utf8::length(text) + (before.empty() ? 0 : 1) == engine::utf8::length(before),
                       "Backspace removes one whole character");
        }
        FUZZ_CHECK(form.hint->activeSelf() == (text.empty() && !field.isFocused()),
                   "the placeholder shows exactly while the field is empty and idle");
        // Enter or a tap beside ends the editing with one report; hiding the popup is no confirmation.
        const bool confirmed = focusedBefore && !field.isFocused() && action != 5;
        FUZZ_CHECK(form.ends - endsBefore == (confirmed ? 1 : 0), "each end of the editing is reported once");
        if (confirmed) FUZZ_CHECK(form.lastEnd == text, "the editing ends with the text");
    }
    return 0;
}
