// The profile page: name and gender as stored, the title by level, and the name popup's confirm.
#include "shop/editprofile.h"

#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "flow/GameManager.h"
#include "screens/UIHandler.h"
#include "shop/PlayerName.h"

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

// The title grows with the level about to be played (from 0); each band's limits are included, and the
// pediatric band is the one level 10.
const char* jobTitleFor(int level) {
    if (level <= 2) return "JOB: General Dentist";
    if (level <= 4) return "JOB: Family Dentist";
    if (level <= 9) return "JOB: Cosmetic Dentist";
    if (level == 10) return "JOB: Pediatric Dentist";
    if (level <= 17) return "JOB: Orthodontist";
    return "JOB: Specialty Dentist";
}

} // namespace

void editprofile::ChangeNameAndGender() {
    const engine::SaveStore& store = SavedProgress::store();
    const bool male = store.GetInt(IsMale, 0) != 0;
    show(_goMale, male);
    show(_goMaleTick, male);
    show(_goFemale, !male);
    show(_goFemaleTick, !male);
    // Shown as plain text: a label never reads a typed name as markup.
    if (_Name)
        _Name->setText(store.HasKey(UserName) ? store.GetString(UserName)
                                              : std::string(SaveKeys::UnnamedPlayerLabel));
}

void editprofile::SelectGender(int _i) { SavedProgress::store().SetInt(IsMale, _i); }

void editprofile::DoneName() {
    const std::string typed = m_TextComponent ? m_TextComponent->displayedText() : std::string();
    SavedProgress::store().SetString(UserName, PlayerName::Clean(typed, "editprofile"));
    ChangeNameAndGender();
    if (UIHandler* ui = UIHandler::instance.get()) ui->yhChala();
}

void editprofile::OpenEditProfile() { show(InputNamePopup, true); }

void editprofile::CheckIfUserIsRegistered() {
    show(InputNamePopup, !SavedProgress::store().HasKey(UserName));
}

void editprofile::SetDesignationAccordingly() {
    for (const auto& badge : _goDesignations) show(badge, false);
    const GameManager* gm = GameManager::instance.get();
    if (_txtJobDiscription) _txtJobDiscription->setText(jobTitleFor(gm ? gm->currentLevel : 0));
}

void editprofile::remapReferences(const engine::CloneMap& map) {
    for (auto* ref : {&_goMale, &_goFemale, &_goMaleTick, &_goFemaleTick, &InputNamePopup})
        *ref = map.remap(*ref);
    _Name = map.remap(_Name);
    _txtJobDiscription = map.remap(_txtJobDiscription);
    m_TextComponent = map.remap(m_TextComponent);
    for (auto& badge : _goDesignations) badge = map.remap(badge);
}
