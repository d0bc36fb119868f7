/*
 * Turns the enabled look-around camera steadily for as long as a direction is set.
 */
#include "game/camera/CameraFPSRemote.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registrar.h"
#include "game/camera/CameraFPS.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(CameraFPSRemote, engine::Behaviour, t.Message("Up", &CameraFPSRemote::Up);
                     t.Message("Down", &CameraFPSRemote::Down); t.Message("Left", &CameraFPSRemote::Left);
                     t.Message("Right", &CameraFPSRemote::Right); t.Message("Stop", &CameraFPSRemote::Stop););

// Clears a direction whose Stop never came, which would otherwise turn the view on re-enabling.
void CameraFPSRemote::OnEnable() { direction = {0, 0}; }

void CameraFPSRemote::Update() {
    // With speed.x at 60, Right and a 0.02 s frame give a yaw step of 1.2 degrees.
    if (CameraFPS* camera = CameraFPS::instance()) camera->Move(direction * engine::Time::deltaTime());
}

} // namespace Marrowick::Wildmere
