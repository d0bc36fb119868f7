#pragma once
// TouchEventManager: the board's single-finger touch dispatcher, one per
// game scene, published as TouchEventManager::instance() each time it is
// enabled.
//
// Every frame, in this order: the Space key toggles EditMode (back to the
// mode it left), with the edit view going in and the play view coming out,
// as the E and G keys give them (DesktopShortcuts); a finger that has just gone down casts a ray from the main
// camera (at most 100 world units, the default ray-cast layers) and calls
// OnTouch on each enabled Touchable of the object hit, keeping those that
// answer true as current touches; a finger that has just lifted calls
// OnRelease on every current touch; the last touch position is kept.
//
// The touch queries look only at the first touch and only while exactly one
// finger is on the screen (with the mouse standing in for a finger on a
// desktop): with none or with two or more they are false and the position
// is zero. A touch that goes down over an interface element reaches no
// scene object. Screen positions are pixels, origin bottom-left, z = 0.
//
// Touchable components register themselves when enabled; a dispatcher that
// is enabled after them adopts the ones already enabled, so the scene order
// does not matter. Handlers may change modes, destroy objects and start
// drags: every list walk re-reads the list's length.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/GameMode.h"

namespace Marrowick::Wildmere {

class Touchable;
class TouchableAndRelease;

class TouchEventManager : public engine::Behaviour {
public:
    /// The dispatcher last enabled; null before one is enabled or once it is destroyed.
    static TouchEventManager* instance() { return _instance.get(); }

    // --- Touch queries (static: they read only the frame's input) ---
    /// The finger has just gone down and is not over an interface element.
    static bool IsInputDown();
    /// The finger is moving or resting on the screen.
    static bool IsInputStillDown();
    /// The finger has just lifted, or the system cancelled the touch.
    static bool IsInputUp();
    /// The touch's screen position (pixels, z = 0); zero unless exactly one finger is down.
    static engine::Vector3 GetInputPosition();
    /// The interface reports pointer 0 over one of its elements.
    static bool IsPointerOverGameObject();

    /// Number of current touches (entries may repeat).
    int currentTouchQt() const { return static_cast<int>(currentTouch.size()); }
    /// The last known screen position of the single touch (pixels, z = 0),
    /// despite the name not a world position.
    const engine::Vector3& lastInputOnWorld() const { return _backUpInputPosition; }
    /// The last touch-down hit an object carrying a Touchable; cleared at touch-up.
    bool hitSomething() const { return _hitSomething; }
    /// The last touch-down reached an enabled Touchable; cleared at touch-up.
    bool hitSomethingEnable() const { return _hitSomethingEnable; }

    // --- Dispatch ---
    /// Touch-down at screen position `pos` (pixels).
    void MouseDown(const engine::Vector3& pos);
    /// Touch-up: OnRelease on every current touch; those answering true leave.
    void MouseUp();
    /// Cancels every current touch: ResetRelease on each, then the list is empty.
    void ReleaseAll();
    /// Adds `pTouch` to the current touches (null is ignored); with
    /// `forceTouch`, also calls its OnTouch and adds it once more on true.
    void ForceRegisterTouch(TouchableAndRelease* pTouch, bool forceTouch);

    // --- Registration (called by the Touchable family when enabled/disabled) ---
    void RegisterOnPress(Touchable* t);
    /// Removes the first occurrence.
    void UnregisterOnPress(Touchable* t);
    void RegisterOnRelease(TouchableAndRelease* t);
    /// Removes the first occurrence from the current touches, then from OnRelease.
    void UnregisterOnRelease(TouchableAndRelease* t);
    /// With exactly one finger down, remembers its screen position.
    void UpdateLastInputPosition();

    // --- Settings and state ---
    /// Scene data; not read.
    std::vector<std::string> layerMask;
    /// Enabled Touchables in order of enabling (bookkeeping; dispatch does not walk it).
    std::vector<engine::Ref<Touchable>> OnPress;
    /// Enabled TouchableAndReleases in order of enabling (bookkeeping).
    std::vector<engine::Ref<TouchableAndRelease>> OnRelease;
    /// Not read.
    std::vector<engine::Ref<TouchableAndRelease>> _debug;
    /// Components waiting for the release of the current touch, in order of arrival.
    std::vector<engine::Ref<TouchableAndRelease>> currentTouch;
    /// Last known screen position of the single touch (pixels, z = 0).
    engine::Vector3 _backUpInputPosition{0, 0, 0};
    /// A Dragable is being touched (set by Dragable).
    bool touchingADragable = false;
    /// The last touch-down hit the bare board (an object named "Grid" with no Touchable).
    bool touchGrid = false;
    /// The mode the Space key returns to from EditMode.
    GameMode::States _previousState = GameMode::States::MainMenu;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ToggleEditMode();
    /// Drops the entries of the current touches whose component is being destroyed.
    void CompactCurrentTouch();
    /// Registers the touch reactions enabled before this dispatcher was.
    void AdoptEnabledTouchables();

    bool _hitSomething = false;
    bool _hitSomethingEnable = false;
    static inline engine::Ref<TouchEventManager> _instance;
};

} // namespace Marrowick::Wildmere
