// Which clinic patient shows: all hidden, or only the chosen one.
#include "flow/CharacterManager.h"

#include <iterator>

#include "flow/GameManager.h"

void CharacterManager::DisableAllCharacters() {
    for (auto& c : characters)
        if (c) c->setActive(false);
}

void CharacterManager::SetMenuChatacter() {
    DisableAllCharacters();
    const int chosen = GameManager::CurrentSelectedplayer;
    if (chosen >= 0 && chosen < std::ssize(characters) && characters[chosen])
        characters[chosen]->setActive(true);
}
