/*
 * Houses several characters, with `allChars` and `_copies` matching `hotspots` index by index. A
 * drop fills the lowest free place, and a touch or a drop into a full home empties the highest
 * taken one through ReleaseCharacter. ClearPlace updates occupant, copy and count together, so
 * places should be emptied through it. `_char` is only the character being handled, which is why
 * both release methods set it before calling the base.
 */
#include "game/agents/InteractionWithCharacterSpecialHomeMultiplesChars.h"

#include <algorithm>

#include "engine/assets/AssetCodec.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/DragCharacter.h"
#include "game/audio/AudioLink.h"

namespace Marrowick::Wildmere {

using Home = InteractionWithCharacterSpecialHomeMultiplesChars;

WM_REFLECT_COMPONENT(InteractionWithCharacterSpecialHomeMultiplesChars, InteractionWithCharacter,
                     CharacterHomeSettings::Reflect(t); t.Field("hotspots", &Home::hotspots););

void Home::Start() {
    allChars.assign(hotspots.size(), nullptr);
    _copies.assign(hotspots.size(), nullptr);
    releaseOnTouch = true;
    hit = GetComponent<engine::Collider>();
    InteractionWithCharacter::Start();
}

int Home::HighestTakenPlace() const {
    for (int i = static_cast<int>(allChars.size()) - 1; i >= 0; --i) {
        if (allChars[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

void Home::ClearPlace(std::size_t i) {
    allChars[i] = nullptr;
    DestroyCopy(_copies[i]);
    currentNbOfChars = std::max(currentNbOfChars - 1, 0);
}

bool Home::CharacterReleaseOn(DragCharacter* character) {
    AudioLink::Play(characterEnter);
    InteractionWithCharacter::CharacterReleaseOn(character);
    // none_of is also true for an empty list, so the first test keeps a home without hotspots from
    // playing the eject sound.
    if (HighestTakenPlace() >= 0 && std::none_of(allChars.begin(), allChars.end(), [](const auto& c) { return !c; })) {
        ReleaseCharacter();
        AudioLink::Play(characterEjectAnother);
    }
    if (!character) return true;
    character->sceneObject().SetActive(false);
    const auto free = std::find_if(allChars.begin(), allChars.end(), [](const auto& c) { return !c; });
    if (free == allChars.end()) return true;
    const auto i = static_cast<std::size_t>(free - allChars.begin());
    engine::SceneObject* spot = hotspots[i] ? hotspots[i].get() : &sceneObject();
    _copies[i] = ShowCopy(*character, *spot);
    // With one hotspot, making room takes the count from 1 to 0 and clears the occupied state, so
    // it is set again here. With three, the count only falls from 3 to 2 and the state is left as
    // it is.
    if (currentNbOfChars == 0) SetOccupied(true);
    currentNbOfChars = std::min(currentNbOfChars + 1, static_cast<int>(allChars.size()));
    NotifyRemote(sceneObject());
    allChars[i] = character;
    // Set after making room, because ReleaseCharacter leaves `_char` null.
    _char = character;
    return true;
}

bool Home::OnTouch() {
    if (HighestTakenPlace() >= 0 && releaseOnTouch) ReleaseCharacter();
    NotifyRemote(sceneObject());
    return false;
}

void Home::ReleaseCharacter() {
    const int place = HighestTakenPlace();
    if (place < 0) return;
    const auto i = static_cast<std::size_t>(place);
    DragCharacter* character = allChars[i].get();
    // Outside play mode the throw is skipped, but the place is still cleared and the base still
    // called.
    if (GameMode::instance().currentState() == GameMode::States::PlayMode)
        ThrowOut(*character, transform(), positionOfRelease, forceOnRelease);
    ClearPlace(i);
    if (currentNbOfChars == 0) SetOccupied(false);
    AudioLink::Play(characterExit);
    // The base lets go of the character just let out, not of the one handled last.
    _char = character;
    InteractionWithCharacter::ReleaseCharacter();
    _char = nullptr;
}

void Home::ReleaseCharacterImmediatly(DragCharacter* character) {
    for (const auto& place : allChars) {
        // Free places are skipped, so a null `character` matches nothing. The copy and the count
        // are left as they are too.
        if (!place || place.get() != character) continue;
        _char = character;
        InteractionWithCharacter::ReleaseCharacterImmediatly(character);
    }
}

void Home::OnStateEnable(GameMode::States previousState) {
    if (hit) hit->setEnabled(true);
    currentNbOfChars = 0;
    InteractionWithCharacter::OnStateEnable(previousState);
}

void Home::OnStateDisable(GameMode::States nextState) {
    if (hit) hit->setEnabled(false);
    // With places 0 and 2 taken, this clears 2, then 0, and stops at -1. `_char` then names the
    // occupant of place 0, the one hidden below; the others were already hidden when they were
    // dropped. Unlike ReleaseCharacter, this neither throws anyone out nor plays the exit sound.
    for (int place = HighestTakenPlace(); place >= 0; place = HighestTakenPlace()) {
        _char = allChars[static_cast<std::size_t>(place)];
        ClearPlace(static_cast<std::size_t>(place));
    }
    SetOccupied(false);
    if (DragCharacter* last = _char.get()) last->sceneObject().SetActive(false);
    _char = nullptr;
    InteractionWithCharacter::OnStateDisable(nextState);
}

} // namespace Marrowick::Wildmere
