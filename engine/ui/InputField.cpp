// Input field editing: typed characters up to the limit, whole-character Backspace, Enter to finish.
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/input/TextEntry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {
// Every field shares this one slot, so giving it to one field takes the focus from the last. A
// field counts as focused only when the slot points to it.
Ref<InputField>& focusSlot() {
    static Ref<InputField> focus;
    return focus;
}
} // namespace

// The callbacks and the caret time are left out, so a copy starts with no listeners. The label and
// placeholder still refer to the source's objects until remapReferences runs.
InputField::InputField(const InputField& other)
    : Cloneable<InputField, Behaviour>(other), text_(other.text_), characterLimit_(other.characterLimit_),
      interactable_(other.interactable_), textComponent_(other.textComponent_),
      placeholder_(other.placeholder_) {}

InputField::~InputField() {
    // Destroyed while typing: the keyboard goes with it.
    if (isFocused()) TextEntry::Release();
}

void InputField::setText(std::string_view text) {
    changeText(characterLimit_ > 0 ? utf8::truncate(text, static_cast<std::size_t>(characterLimit_))
                                   : std::string(text));
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // The view passed on points into text_ itself, but setText builds a new string from it before
    // text_ is replaced.
    if (characterLimit_ > 0 && utf8::length(text_) > static_cast<std::size_t>(characterLimit_))
        setText(text_);
}

void InputField::setInteractable(bool on) {
    interactable_ = on;
    if (!on && isFocused()) DeactivateInputField();
}

void InputField::setTextComponent(Ref<Text> label) {
    textComponent_ = std::move(label);
    showText();
}

void InputField::setPlaceholder(Ref<GameObject> placeholder) {
    placeholder_ = std::move(placeholder);
    showPlaceholder();
}

bool InputField::caretVisible() const {
    if (!isFocused()) return false;
    const double since = Time::realtimeSinceStartup() - caretFrom_;
    // One cycle is 1.06 s: 0.6 s after a change the caret is hidden, at 1.2 s the remainder is
    // 0.14 and it shows again.
    return std::fmod(std::max(since, 0.0), 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
}

void InputField::restartCaret() { caretFrom_ = Time::realtimeSinceStartup(); }

bool InputField::isFocused() const { return focusSlot().get() == this; }
InputField* InputField::focused() { return focusSlot().get(); }

void InputField::ActivateInputField() {
    if (isFocused() || !interactable_ || !isActiveAndEnabled()) return;
    // The other field must end while it still holds the slot, or its DeactivateInputField would
    // return early and skip onEndEdit.
    if (InputField* other = focused()) other->DeactivateInputField();
    focusSlot() = Ref<InputField>(this);
    const auto* rect = gameObject().getComponent<RectTransform>();
    TextEntry::Request(rect ? rect->screenRect() : UIRect{});
    restartCaret();
    showPlaceholder();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Cleared first because showPlaceholder tests the focus, and so an onEndEdit listener can
    // activate this field again.
    focusSlot().reset();
    TextEntry::Release();
    showPlaceholder();
    onEndEdit.Invoke(text_);
}

void InputField::changeText(std::string text) {
    // onUpdate comes here every focused frame; without this exit the caret would restart each time
    // and never blink.
    if (text == text_) return;
    text_ = std::move(text);
    showText();
    showPlaceholder();
    restartCaret();
    onValueChanged.Invoke(text_);
}

void InputField::showText() {
    Text* label = textComponent_.get();
    if (!label) return;
    if (auto* rich = dynamic_cast<RichText*>(label))
        rich->SetPlainText(text_);
    else
        label->setText(text_);
}

void InputField::showPlaceholder() {
    if (GameObject* hint = placeholder_.get()) hint->setActive(text_.empty() && !isFocused());
}

void InputField::onUpdate() {
    if (!isFocused()) return;
    // Edits gather in a copy, so one frame gives at most one onValueChanged. With limit 3, "abc"
    // plus a typed "d" and Backspace is cut to "abc", then becomes "ab".
    std::string next = text_;
    const std::string typed = utf8::sanitizeTyped(Input::textTyped());
    if (!typed.empty()) {
        next += typed;
        if (characterLimit_ > 0) next = utf8::truncate(next, static_cast<std::size_t>(characterLimit_));
    }
    if (Input::keyDown(Key::Backspace)) utf8::popBack(next);
    changeText(std::move(next));
    // Checked last so that onEndEdit receives characters typed in the same frame.
    if (Input::keyDown(Key::Enter)) DeactivateInputField();
}

void InputField::onDeactivate() {
    // A field hidden with its popup stops taking keys; it was not confirmed, so no end-edit call.
    if (!isFocused()) return;
    focusSlot().reset();
    TextEntry::Release();
    showPlaceholder();
}

void InputField::remapReferences(const CloneMap& map) {
    textComponent_ = map.remap(textComponent_);
    placeholder_ = map.remap(placeholder_);
}

} // namespace engine
