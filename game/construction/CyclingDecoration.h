#pragma once
// CyclingDecoration: a placeable object that steps through a list of looks
// (toEnable: a material, a collider, an animation clip per position), forwards
// with wrap-around (GoNext) or back and forth (GoNextPingPong). Its position
// is the placed object's extra data, saved with the park.
//
// Usual order: a level load or the park action sets the position before the
// object starts (setCurrentCyclingPosition, the look is not applied); just
// before its first update it validates the position (0 when outside
// 0..positions - 1), turns off the colliders of positions 1 onwards and shows
// the current look. Showing a look first lets out the characters of that
// look's character spots. On a multi-seat building (a car) stepping waits
// while someone is seated, and the first step after an ejection is used up. A step on a placed object goes through the park's
// CycleAction (so it can be undone); an object not on a park steps on its own.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/board/Decoration.h"

namespace engine {
class Clip;
class ClipPlayer;
class Collider;
class Material;
class Renderer;
} // namespace engine

namespace Marrowick::Wildmere {

class InteractionWithCharacter;
class InteractionWithCharacterPlacementMultiple;

class CyclingDecoration : public Decoration {
public:
    /// One look; any part may be empty.
    struct CyclingComponent {
        std::shared_ptr<engine::Material> mat;
        engine::Ref<engine::Collider> col;
        std::shared_ptr<const engine::Clip> anim;
        /// Character spots that let their characters out when this look shows.
        std::vector<engine::Ref<InteractionWithCharacter>> interactionWithCharacter;
    };

    // --- Settings (template data) ---
    std::vector<CyclingComponent> toEnable;
    /// Give the material to every renderer of targetRenderers instead of targetRenderer.
    bool useMultipleTargetRenderer = false;
    engine::Ref<engine::Renderer> targetRenderer;
    std::vector<engine::Ref<engine::Renderer>> targetRenderers;

    // --- State ---
    int _currentId = 0;
    int _previousId = 0;
    /// Direction of the back-and-forth stepping, +1 or -1.
    int _goWay = 1;
    /// Number of positions (toEnable's length), set before the first update.
    int _limitMax = 0;
    /// Raised with the new position on every change.
    engine::UiEvent<int> eventChangeID;

    int currentCyclingPosition() const { return _currentId; }
    /// Remembers the previous position, takes `value` and raises
    /// eventChangeID; the look follows at the next PlayIt.
    void setCurrentCyclingPosition(int value);

    /// The next position forwards, wrapping (0 with fewer than two positions).
    int NextPosition() const;
    /// The next position back and forth; updates the direction.
    int NextPingPongPosition();
    /// Steps forwards / back and forth and shows the new look.
    void GoNext();
    void GoNextPingPong();
    /// Takes `position` (setCurrentCyclingPosition) and shows it (PlayIt).
    void ShowPosition(int position);
    /// Shows the current look: its clip, its collider (the previous one off), its material.
    void PlayIt();

protected:
    void Start() override;

private:
    /// Through the open park's CycleAction when this object is placed on it.
    void StepTo(int position);
    /// The multi-seat building holds someone, or has just ejected someone
    /// (the flag is cleared: that step is used up).
    bool HeldBySeats();
    engine::Ref<engine::ClipPlayer> _anim;
    /// The multi-seat building on the same object, if any.
    engine::Ref<InteractionWithCharacterPlacementMultiple> script;
};

} // namespace Marrowick::Wildmere
