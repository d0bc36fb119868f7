#pragma once
// DesktopShortcuts: keyboard shortcuts for playing on a desktop, one per game
// scene. Each key calls the operation the matching interface button calls:
//
//   P        paint mode      GameMode::ChangeState(PaintMode)
//   E        edit mode       GameMode::ChangeState(EditMode), CameraManager::RotationEdit
//   G        play mode       GameMode::ChangeState(PlayMode), CameraManager::RotationPlay
//   N        day / night     LightAction through ParkEditor (the park's light)
//   Ctrl+Z   undo            ParkEditor::Undo
//   Ctrl+Shift+Z, Ctrl+Y     ParkEditor::Redo
//   Q        quarter turn    CameraManager::TurnUnClockSide
//   R        quarter turn    CameraManager::TurnClockSide
//   + = [+]  zoom in         CameraManager::ZoomIn
//   - [-]    zoom out        CameraManager::ZoomOut
//   L        look around     switches lookAround (a camera with CameraFPS) on or off
//   arrows   look around     lookRemote's Up/Down/Left/Right while held, Stop when let go
//   F        frame rate      switches fpsReadout (the FPS readout) on or off
//
// The other keys of the game live with their owners: Space (edit toggle, with
// the same views as E and G) in TouchEventManager, the digits 1..9 (paint
// choice) in PaintGrid, Escape (back key) in Exit. Camera keys do nothing until the board camera has started
// (CameraManager::instance); the camera itself drops requests made while it
// is busy, and Q and R do nothing while the view is held past the board's
// edge (a finger dragging it there).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {
class SceneObject;
}

namespace Marrowick::Wildmere {

class CameraFPSRemote;

class DesktopShortcuts final : public engine::Behaviour {
public:
    /// The look-around view's camera object (inactive until L); may be absent.
    engine::Ref<engine::SceneObject> lookAround;
    /// The arrow buttons' remote of that view; may be absent.
    engine::Ref<CameraFPSRemote> lookRemote;
    /// The frame-rate readout's object (inactive until F); may be absent.
    engine::Ref<engine::SceneObject> fpsReadout;

protected:
    void Update() override;

private:
    static void ModeKeys();
    static void LightKeys();
    static void HistoryKeys();
    static void CameraKeys();
    void LookKeys();
    /// Switches `object` on or off when `key` goes down.
    static void Toggle(engine::SceneObject* object, engine::KeyCode key);
};

} // namespace Marrowick::Wildmere
