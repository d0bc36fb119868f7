#pragma once
// GUIConstructionHelper: the hand-laid construction panel of the game scene.
// When it starts it finds its controls by object name inside its own subtree
// (children before parents) and binds each name to an operation; from then
// on clicks change the game mode, set the panels' animation flags, switch the
// music and the light, tilt the board camera, switch the character cameras
// (a DragCharacter's "Camera" child, whose object is switched on and off; a
// character button matches the character whose object name it contains), and
// undo or redo the park's history. While a character's view is on, the quit
// button ("BT_CameraScreen_Quit") and `lookControls` (the arrows that turn
// the view) are shown; the view closes by itself when play mode ends.
//
// Every bound name must be found: a missing one logs an error and leaves the
// panel unbound. One per scene, published as instance() once started.
//
// Leaving edit mode ("BT_Play") saves the open player park and its thumbnail
// (LevelFiles::Save, ScreenShoot_overview) when the menu chose one
// (LoadDefaultScene's flags); so does going back to the menu from edit mode.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/camera/DayCycleManager.h"
#include "game/ui/UIDatas.h"

namespace engine {
class SoundSource;
}

namespace Marrowick::Wildmere {

class CameraManager;
class DragCharacter;
class LaunchLevel;
class PaintGrid;
class ScreenShoot_overview;

class GUIConstructionHelper : public engine::Behaviour {
public:
    static GUIConstructionHelper* instance() { return _instance.get(); }

    static const std::vector<std::string> elementsMenuTabs;
    static const std::vector<std::string> elementsMenuDraw;
    static const std::vector<std::string> elementsMenuMisc;
    static const std::vector<std::string> elementsMenuColor;
    static const std::vector<std::string> elementsMenuDestroy;
    static const std::vector<std::string> elementsMenuTab;
    static const std::vector<std::string> elementsMenuCameraSwitch;
    /// The big undo and redo buttons, shown in edit and paint modes.
    static const std::vector<std::string> elementsMenuHistory;

    engine::Ref<ScreenShoot_overview> screenshoot;
    engine::Ref<engine::SoundSource> musicPlayMode;
    engine::Ref<engine::SoundSource> musicEditMode;
    /// Loads the menu (scene data).
    engine::Ref<LaunchLevel> backToMenu;
    /// Shown while a character's view is on (scene data; may be absent).
    engine::Ref<engine::SceneObject> lookControls;

    /// Names still to be found (empty once the panel started bound).
    std::vector<std::string> elementToRegister;
    UIDatas* tabEnable = nullptr;
    DayCycleManager::Mode _previousDayMode = DayCycleManager::Mode::Day;

    /// The control named `name`, or null.
    UIDatas* Find(const std::string& name) const;
    bool bound() const { return bound_; }

    void TriggerDrawRoad(UIDatas& me);
    void TriggerDrawTrain(UIDatas& me);
    void TriggerDrawRoadUp(UIDatas& me);
    void TriggerDrawRoadDown(UIDatas& me);
    void TriggerEditMode(UIDatas& me);
    void TriggerEditPlay(UIDatas& me);
    void DestroyBuildingsSwitch(UIDatas& me);
    void TriggerTab(UIDatas& me);
    void TriggerColor(UIDatas& me);
    void TriggerCameraCharacter(UIDatas& me);
    void TriggerCameraMain(UIDatas& me);
    /// Back to the board camera from a character's view, if one is on.
    void LeaveCharacterView();
    void TriggerUndo(UIDatas& me);
    void TriggerRedo(UIDatas& me);

    void ExitEdit();
    /// Back to the menu ("BT_Home" and the back key): leaves edit mode first,
    /// so the open park is saved, then launches `backToMenu`.
    void LeaveToMenu();
    void UnlockDrawings();
    void Unlock(const std::vector<std::string>& names);
    void UnLockTriggerTab();
    /// The index of the first sibling of `object` with its name; -1 if none.
    static int FindMyID(const engine::SceneObject& object);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Register(engine::SceneObject& node);
    void BindAll();
    void Bind(const std::string& name, void (GUIConstructionHelper::*operation)(UIDatas&));
    void Click(const std::string& name);
    void SetBool(const char* name, const char* parameter, bool value) const;
    void SetActive(const char* name, bool active) const;
    void Toggle(UIDatas& me, int onMode, const std::vector<std::string>& group);
    void FindCharacters();
    void ShowCharacterView(bool shown) const;

    static inline engine::Ref<GUIConstructionHelper> _instance;
    std::map<std::string, std::unique_ptr<UIDatas>> guiEasyAccess;
    engine::Ref<PaintGrid> _painter;
    engine::Ref<CameraManager> _camManager;
    engine::Ref<DragCharacter> _lastCamera;
    std::vector<engine::Ref<DragCharacter>> chars;
    bool bound_ = false;
};

} // namespace Marrowick::Wildmere
