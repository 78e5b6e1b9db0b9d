// The profile page and the name popup: the player's name, gender and the job title for the level reached.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

class editprofile : public engine::Cloneable<editprofile, engine::Behaviour> {
  public:
    // The two keys of the profile.
    static inline std::string UserName = "username";
    static inline std::string IsMale = "malefemale";

    editprofile() { setNoFrameCalls(); }

    // Authored.
    engine::Ref<engine::GameObject> _goMale;
    engine::Ref<engine::GameObject> _goFemale;
    engine::Ref<engine::GameObject> _goMaleTick;
    engine::Ref<engine::GameObject> _goFemaleTick;
    engine::Ref<engine::Text> _Name;
    engine::Ref<engine::Text> _txtJobDiscription;
    engine::Ref<engine::GameObject> InputNamePopup;
    // The name field's label: what was typed, shown as plain text.
    engine::Ref<engine::RichText> m_TextComponent;
    std::vector<engine::Ref<engine::GameObject>> _goDesignations;

    // The stored name (or "Player_1") and the gender's picture and tick.
    void ChangeNameAndGender();
    // 1 male, 0 female; stored at once, shown at the next refresh.
    void SelectGender(int _i);
    // The name popup's confirm button: stores the typed name, refreshes the page, brings the menu in.
    void DoneName();
    void OpenEditProfile();
    // Hides the name popup once a name is stored, shows it otherwise.
    void CheckIfUserIsRegistered();
    // The job title of the level about to be played.
    void SetDesignationAccordingly();

    void remapReferences(const engine::CloneMap& map) override;

  protected:
    void onActivate() override { ChangeNameAndGender(); }
};
