/*
 * Polls the keyboard once per Update and turns each press into a call on GameMode, ParkEditor,
 * CameraManager or an object this component refers to. No key state is kept here: every test asks
 * Input afresh, so the groups do not depend on one another. Most keys act at the moment they go
 * down; Ctrl and Shift are read as held, and the arrows also act when let go. Targets that may be
 * absent are fetched or checked on each call, and their part is then skipped.
 */
#include "game/ui/DesktopShortcuts.h"

#include <initializer_list>

#include "engine/input/Input.h"
#include "engine/reflect/Registrar.h"
#include "game/board/GameMode.h"
#include "engine/core/SceneObject.h"
#include "game/camera/CameraFPSRemote.h"
#include "game/camera/CameraManager.h"
#include "game/construction/ParkEditor.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(DesktopShortcuts, engine::Behaviour, t.Field("lookAround", &DesktopShortcuts::lookAround);
                     t.Field("lookRemote", &DesktopShortcuts::lookRemote);
                     t.Field("fpsReadout", &DesktopShortcuts::fpsReadout););

namespace {
using engine::KeyCode;

// Stops at the first match, so Equals and KeypadPlus going down in the same frame ask for one zoom
// step, not two.
bool AnyKeyDown(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) {
        if (engine::Input::GetKeyDown(key)) return true;
    }
    return false;
}
} // namespace

void DesktopShortcuts::Update() {
    ModeKeys();
    LightKeys();
    HistoryKeys();
    CameraKeys();
    Toggle(lookAround.get(), KeyCode::L);
    Toggle(fpsReadout.get(), KeyCode::F);
    LookKeys();
}

void DesktopShortcuts::ModeKeys() {
    // Without a camera, E and G still change the mode; only the turn of the view is left out.
    CameraManager* camera = CameraManager::instance();
    if (engine::Input::GetKeyDown(KeyCode::P)) GameMode::instance().ChangeState(GameMode::States::PaintMode);
    if (engine::Input::GetKeyDown(KeyCode::E)) {
        GameMode::instance().ChangeState(GameMode::States::EditMode);
        if (camera) camera->RotationEdit();
    }
    if (engine::Input::GetKeyDown(KeyCode::G)) {
        GameMode::instance().ChangeState(GameMode::States::PlayMode);
        if (camera) camera->RotationPlay();
    }
}

void DesktopShortcuts::LightKeys() {
    if (engine::Input::GetKeyDown(KeyCode::N)) ParkEditor::SwitchLight();
}

void DesktopShortcuts::HistoryKeys() {
    if (!engine::Input::GetKey(KeyCode::LeftControl) && !engine::Input::GetKey(KeyCode::RightControl)) return;
    const bool shift = engine::Input::GetKey(KeyCode::LeftShift) || engine::Input::GetKey(KeyCode::RightShift);
    // Redo has to be tested first: with Ctrl and Shift held, Z would also satisfy the undo branch,
    // and Ctrl+Shift+Z would undo. The else keeps one frame from doing both.
    if (engine::Input::GetKeyDown(KeyCode::Y) || (shift && engine::Input::GetKeyDown(KeyCode::Z))) {
        ParkEditor::Redo();
    } else if (engine::Input::GetKeyDown(KeyCode::Z)) {
        ParkEditor::Undo();
    }
}

void DesktopShortcuts::CameraKeys() {
    CameraManager* camera = CameraManager::instance();
    if (!camera) return;
    // A turn pivots on the board under the screen's centre: while a drag holds
    // the view past the board's edge there is none, and the key does nothing.
    const bool overBoard = camera->IsFloorNextToCenter();
    if (overBoard && engine::Input::GetKeyDown(KeyCode::Q)) camera->TurnUnClockSide();
    if (overBoard && engine::Input::GetKeyDown(KeyCode::R)) camera->TurnClockSide();
    // "+" is Shift and "=" on most layouts: both count, as does the keypad's.
    if (AnyKeyDown({KeyCode::Plus, KeyCode::Equals, KeyCode::KeypadPlus})) camera->ZoomIn();
    if (AnyKeyDown({KeyCode::Minus, KeyCode::KeypadMinus})) camera->ZoomOut();
}

void DesktopShortcuts::Toggle(engine::SceneObject* object, KeyCode key) {
    if (object && engine::Input::GetKeyDown(key)) object->SetActive(!object->activeSelf());
}

// The touch controls of the look-around view arrive with the construction
// controls; they switch the same object and press the same remote.
void DesktopShortcuts::LookKeys() {
    CameraFPSRemote* remote = lookRemote.get();
    if (!remote) return;
    if (engine::Input::GetKeyDown(KeyCode::UpArrow)) remote->Up();
    if (engine::Input::GetKeyDown(KeyCode::DownArrow)) remote->Down();
    if (engine::Input::GetKeyDown(KeyCode::LeftArrow)) remote->Left();
    if (engine::Input::GetKeyDown(KeyCode::RightArrow)) remote->Right();
    // Releases are read after presses, so an arrow whose press and release are reported in the
    // same frame ends with Stop.
    for (KeyCode arrow : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow}) {
        if (engine::Input::GetKeyUp(arrow)) remote->Stop();
    }
}

} // namespace Marrowick::Wildmere
