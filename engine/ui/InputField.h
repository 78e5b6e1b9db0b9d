// A one-line text entry: while focused it takes the platform's typed text, Backspace and Enter.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICallbacks.h"

namespace engine {

// A tap on the field focuses it (the event system), a tap anywhere else ends the editing, as Enter does;
// either end calls onEndEdit with the text. One field has the focus at a time; while it has, it asks the
// platform for typed text (TextEntry: the on-screen keyboard of a touch screen). The typed text is shown in
// the field's label as plain text (a rich label escapes it), so nothing the player types is read as tags.
class InputField : public Cloneable<InputField, Behaviour> {
  public:
    static constexpr int kDefaultCharacterLimit = 16;

    InputField() = default;
    InputField(const InputField& other);
    ~InputField() override;

    const std::string& text() const { return text_; }
    // Cut to the character limit; calls onValueChanged when the text changes.
    void setText(std::string_view text);

    // In characters, not bytes; 0 means no limit. Lowering it cuts the current text.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    // The label that shows the text.
    const Ref<Text>& textComponent() const { return textComponent_; }
    void setTextComponent(Ref<Text> label);
    // Shown while the field is empty and not focused ("Tap to type..."); optional.
    const Ref<GameObject>& placeholder() const { return placeholder_; }
    void setPlaceholder(Ref<GameObject> placeholder);

    // The caret after the text blinks while the field is focused: shown for kCaretBlinkSeconds, hidden for as
    // long, in real time, shown again at once after each change. The renderer draws it.
    static constexpr double kCaretBlinkSeconds = 0.53;
    bool caretVisible() const;

    bool isFocused() const;
    static InputField* focused();
    // Takes the focus (from any other field, which ends its editing); refused when not interactable or
    // inactive.
    void ActivateInputField();
    // Ends the editing: drops the focus and calls onEndEdit.
    void DeactivateInputField();

    UICallbacks<const std::string&> onValueChanged;
    UICallbacks<const std::string&> onEndEdit;

    void remapReferences(const CloneMap& map) override;

  protected:
    void onUpdate() override;
    void onDeactivate() override;

  private:
    void changeText(std::string text);
    void showText();
    void showPlaceholder();
    void restartCaret();

    std::string text_;
    int characterLimit_ = kDefaultCharacterLimit;
    bool interactable_ = true;
    Ref<Text> textComponent_;
    Ref<GameObject> placeholder_;
    double caretFrom_ = 0.0;
};

} // namespace engine
