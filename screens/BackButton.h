// The exit dialog: it pauses the game, asks whether to quit, and quits or resumes. One for the whole run.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"

class BackButton : public engine::Cloneable<BackButton, engine::Behaviour> {
  public:
    // The surviving dialog; a copy brought by a later scene load removes itself before its first frame.
    static inline engine::Ref<BackButton> instance;

    // Authored: the exit panel's background. Its child 0 is the dialog, with a panel open/close animation.
    engine::Ref<engine::GameObject> PanelBg;

    // The real seconds the closing animation gets before game time runs again.
    static constexpr float kCloseSeconds = 1.0f;

    BackButton() { setNoFrameCalls(); }

    // Opens the dialog and stops game time.
    void EscapePressed();
    // Quits the program.
    void Btn_Yes();
    // Closes the dialog; game time resumes a second later.
    void Btn_No();
    // The dialog is open (from EscapePressed until Btn_No).
    bool panelShowed() const { return PanelShowed; }

    void remapReferences(const engine::CloneMap& map) override;

  protected:
    void onStart() override;

  private:
    engine::Sequence ClosePanel();
    void playDialogAnimation();

    bool PanelShowed = false;
};
