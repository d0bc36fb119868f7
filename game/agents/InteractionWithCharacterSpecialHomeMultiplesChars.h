#pragma once
// InteractionWithCharacterSpecialHomeMultiplesChars: a home for several
// characters (a tree house). Each dropped character is hidden and a copy of
// its model shows at the first free hotspot; when every hotspot is taken the
// newest place is emptied first. A touch lets out the occupant of the
// highest taken place at `positionOfRelease` (local to the home) with an
// impulse `forceOnRelease` (world axes). "isHouseOccupy" follows the first
// entry and the last exit. Leaving play mode empties every place; the
// characters stay hidden until play mode comes back.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/agents/CharacterHomeSettings.h"
#include "game/agents/InteractionWithCharacter.h"

namespace engine {
class Collider;
} // namespace engine

namespace Marrowick::Wildmere {

class InteractionWithCharacterSpecialHomeMultiplesChars : public InteractionWithCharacter, public CharacterHomeSettings {
public:
    /// Always true; the newest place is emptied first when full.
    bool CharacterReleaseOn(DragCharacter* character) override;
    bool OnTouch() override;
    void ReleaseCharacter() override;
    /// Forgets `character` as the one handled; its place stays recorded.
    void ReleaseCharacterImmediatly(DragCharacter* character) override;
    void OnStateEnable(GameMode::States previousState) override;
    void OnStateDisable(GameMode::States nextState) override;
    int HeldCharacterCount() const override { return currentNbOfChars; }

    std::vector<engine::Ref<engine::SceneObject>> hotspots;
    /// One entry per hotspot; null when free.
    std::vector<engine::Ref<DragCharacter>> allChars;
    int currentNbOfChars = 0;
    /// Its own collision box.
    engine::Ref<engine::Collider> hit;

protected:
    void Start() override;

private:
    int HighestTakenPlace() const;
    /// Frees place `i` and destroys its copy.
    void ClearPlace(std::size_t i);

    std::vector<engine::Ref<engine::SceneObject>> _copies;
};

} // namespace Marrowick::Wildmere
