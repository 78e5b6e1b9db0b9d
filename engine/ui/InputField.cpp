// Input field editing: typed characters up to the limit, whole-character Backspace, Enter to finish.
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
Ref<InputField>& focusSlot() {
    static Ref<InputField> focus;
    return focus;
}
} // namespace

InputField::InputField(const InputField& other)
    : Cloneable<InputField, Behaviour>(other), text_(other.text_), characterLimit_(other.characterLimit_),
      interactable_(other.interactable_), textComponent_(other.textComponent_) {}

void InputField::setText(std::string_view text) {
    changeText(characterLimit_ > 0 ? utf8::truncate(text, static_cast<std::size_t>(characterLimit_))
                                   : std::string(text));
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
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

bool InputField::isFocused() const { return focusSlot().get() == this; }
InputField* InputField::focused() { return focusSlot().get(); }

void InputField::ActivateInputField() {
    if (isFocused() || !interactable_ || !isActiveAndEnabled()) return;
    if (InputField* other = focused()) other->DeactivateInputField();
    focusSlot() = Ref<InputField>(this);
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    focusSlot().reset();
    onEndEdit.Invoke(text_);
}

void InputField::changeText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    showText();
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

void InputField::onUpdate() {
    if (!isFocused()) return;
    std::string next = text_;
    const std::string typed = utf8::sanitizeTyped(Input::textTyped());
    if (!typed.empty()) {
        next += typed;
        if (characterLimit_ > 0) next = utf8::truncate(next, static_cast<std::size_t>(characterLimit_));
    }
    if (Input::keyDown(Key::Backspace)) utf8::popBack(next);
    changeText(std::move(next));
    if (Input::keyDown(Key::Enter)) DeactivateInputField();
}

void InputField::onDeactivate() {
    // A field hidden with its popup stops taking keys; it was not confirmed, so no end-edit call.
    if (isFocused()) focusSlot().reset();
}

void InputField::remapReferences(const CloneMap& map) { textComponent_ = map.remap(textComponent_); }

} // namespace engine
