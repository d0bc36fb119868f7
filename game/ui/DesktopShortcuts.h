#pragma once
// DesktopShortcuts: keyboard shortcuts for playing on a desktop, one per game
// scene. Each key calls the operation the matching interface button calls:
//
//   P        paint mode      GameMode::ChangeState(PaintMode)
//   E        edit mode       GameMode::ChangeState(EditMode), CameraManager::RotationEdit
//   G        play mode       GameMode::ChangeState(PlayMode), CameraManager::RotationPlay
//   N        day / night     DayCycleManager::Switch (ignored during a transition)
//   Q        quarter turn    CameraManager::TurnUnClockSide
//   R        quarter turn    CameraManager::TurnClockSide
//   + = [+]  zoom in         CameraManager::ZoomIn
//   - [-]    zoom out        CameraManager::ZoomOut
//
// The other keys of the game live with their owners: Space (edit toggle, with
// the same views as E and G) in TouchEventManager, the digits 1..9 (paint
// choice) in PaintGrid, Escape (back key) in Exit. Camera keys do nothing until the board camera has started
// (CameraManager::instance); the camera itself drops requests made while it
// is busy.
#include "engine/core/Behaviour.h"

namespace Marrowick::Wildmere {

class DesktopShortcuts final : public engine::Behaviour {
protected:
    void Update() override;

private:
    static void ModeKeys();
    static void LightKeys();
    static void CameraKeys();
};

} // namespace Marrowick::Wildmere
