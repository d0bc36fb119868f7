/*
 * Drives the construction panel: finds its controls by name, ties buttons to operations and keeps
 * game mode, music, light, tabs and cameras in step with them. Start walks the subtree once, wraps
 * each listed node in a UIDatas held by guiEasyAccess, and binds the operations only when no name
 * is missing. A press then goes from the button's ButtonPressCallback through Click to the
 * control's OnClick and its bound method. The operations share tabEnable, the selected tab, and
 * isLock, which for the toggles means switched on. Toggles are released by clicking them from
 * code, so one press can run several operations and the last ChangeMode decides the mode.
 */
#include "game/ui/GUIConstructionHelper.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/agents/DragCharacter.h"
#include "game/board/GameMode.h"
#include "game/camera/CameraManager.h"
#include "game/construction/PaintGrid.h"
#include "game/construction/ParkEditor.h"
#include "game/levels/LaunchLevel.h"
#include "game/levels/LevelFiles.h"
#include "game/levels/LoadDefaultScene.h"
#include "game/levels/ScreenShoot_overview.h"
#include "game/services/ButtonPressCallback.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(GUIConstructionHelper, engine::Behaviour,
                     t.Field("screenshoot", &GUIConstructionHelper::screenshoot);
                     t.Field("musicPlayMode", &GUIConstructionHelper::musicPlayMode);
                     t.Field("musicEditMode", &GUIConstructionHelper::musicEditMode);
                     t.Field("backToMenu", &GUIConstructionHelper::backToMenu);
                     t.Field("lookControls", &GUIConstructionHelper::lookControls);
                     t.Message("ExitEdit", &GUIConstructionHelper::ExitEdit);
                     t.Message("LeaveToMenu", &GUIConstructionHelper::LeaveToMenu););

using States = GameMode::States;

// The names in these tables must equal the scene objects' names exactly. Start looks for every one
// of them, and a single missing name leaves the whole panel without bound operations.
const std::vector<std::string> GUIConstructionHelper::elementsMenuTabs{
    "Tab_Roads", "Tab_Trains", "Tab_Trucks", "Tab_Buildings", "Tab_Vegetations", "Tab_PaintBrush"};
const std::vector<std::string> GUIConstructionHelper::elementsMenuDraw{"BT_Road", "BT_Road_Up", "BT_Road_Down"};
const std::vector<std::string> GUIConstructionHelper::elementsMenuMisc{"SubMenu_Roads", "BT_Edit", "BT_Play",
                                                                       "BTS_Mode", "Tabs"};
const std::vector<std::string> GUIConstructionHelper::elementsMenuColor{
    "BT_Red", "BT_Pink", "BT_Yellow", "BT_Green", "BT_Blue", "BT_Purple", "BT_Black", "BT_White"};
const std::vector<std::string> GUIConstructionHelper::elementsMenuDestroy{"Tab_Delete", "Delete_Frame"};
const std::vector<std::string> GUIConstructionHelper::elementsMenuTab{"Tabs", "BT_Home"};
// The quit button must stay last: BindAll gives indices 0 to 4 the character operation and back()
// the return to the board, and ShowCharacterView shows or hides back() too.
const std::vector<std::string> GUIConstructionHelper::elementsMenuCameraSwitch{
    "BT_Tobble", "BT_Cochon", "BT_Renard", "BT_Lapin", "BT_Ecureil", "BT_CameraScreen_Quit"};
const std::vector<std::string> GUIConstructionHelper::elementsMenuHistory{"BT_Undo", "BT_Redo"};

namespace {
void ChangeMode(States mode) { GameMode::instance().ChangeState(mode); }
bool ModeIs(States mode) { return GameMode::instance().currentState() == mode; }

engine::Camera* BoardCamera(CameraManager* manager) {
    return manager ? manager->GetComponent<engine::Camera>() : nullptr;
}
} // namespace

void GUIConstructionHelper::Start() {
    // Starting and at once pausing the edit track gives the UnPause in TriggerEditMode a started
    // track to resume.
    if (engine::SoundSource* edit = musicEditMode.get()) {
        edit->Play();
        edit->Pause();
    }
    // A worklist of names still to be found: Register removes each one as it meets its node, so
    // whatever remains afterwards is missing from the scene.
    elementToRegister.clear();
    for (const auto* table : {&elementsMenuTabs, &elementsMenuDraw, &elementsMenuMisc, &elementsMenuColor,
                              &elementsMenuDestroy, &elementsMenuTab, &elementsMenuCameraSwitch, &elementsMenuHistory}) {
        for (const std::string& name : *table) {
            // "Tabs" is in two tables; one control answers both.
            if (std::find(elementToRegister.begin(), elementToRegister.end(), name) == elementToRegister.end()) {
                elementToRegister.push_back(name);
            }
        }
    }
    engine::Camera* main = engine::Camera::main();
    _painter = PaintGrid::instance();
    // The fallback to the instance applies only when there is no main camera. The uses of
    // _camManager below check it for null.
    _camManager = main ? main->GetComponent<CameraManager>() : CameraManager::instance();
    Register(sceneObject());
    if (!elementToRegister.empty()) {
        std::string missing;
        for (const std::string& name : elementToRegister) missing += " " + name;
        engine::Log::Error("GUIConstructionHelper: controls not found under " + sceneObject().name() + ":" + missing);
        // Returning here keeps BindAll from running with a name that Find cannot resolve, and
        // leaves _instance unset.
        return;
    }
    BindAll();
    FindCharacters();
    _instance = this;
}

// The mode can also change without this panel, for instance from a keyboard shortcut, so the
// character view is ended by watching the mode rather than by each operation.
void GUIConstructionHelper::Update() {
    if (_lastCamera && GameMode::instance().currentState() != States::PlayMode) LeaveCharacterView();
}

void GUIConstructionHelper::OnDestroy() {
    // Cleared only while it still points here, so destroying an old helper does not unset one that
    // has since taken its place.
    if (_instance.get() == this) _instance = nullptr;
}

// Visits children before the node itself and claims each name once. If two nodes share a name, the
// first one reached in that order is registered, so a nested node wins over its ancestor; the
// later one gets neither a UIDatas nor a relay. The walk ends early once the worklist is empty.
void GUIConstructionHelper::Register(engine::SceneObject& node) {
    for (int i = 0; i < node.transform().childCount() && !elementToRegister.empty(); ++i) {
        Register(node.transform().GetChild(i)->sceneObject());
    }
    const auto it = std::find(elementToRegister.begin(), elementToRegister.end(), node.name());
    if (it == elementToRegister.end()) return;
    elementToRegister.erase(it);
    auto data = std::make_unique<UIDatas>(node);
    if (data->button()) {
        auto* relay = node.AddComponent<ButtonPressCallback>();
        // The callback holds a Ref and a copy of the name rather than raw pointers, so a press
        // after the helper is gone does nothing, and the control is looked up anew on each click.
        engine::Ref<GUIConstructionHelper> self(this);
        relay->callback = [self, name = node.name()] {
            if (GUIConstructionHelper* me = self.get()) me->Click(name);
        };
    }
    guiEasyAccess.emplace(node.name(), std::move(data));
}

void GUIConstructionHelper::Bind(const std::string& name, void (GUIConstructionHelper::*operation)(UIDatas&)) {
    engine::Ref<GUIConstructionHelper> self(this);
    // Find is dereferenced unchecked: the name must already be registered, which Start ensures by
    // calling BindAll only with an empty worklist.
    Find(name)->Bind([self, operation](UIDatas& me) {
        if (GUIConstructionHelper* helper = self.get()) (helper->*operation)(me);
    });
}

void GUIConstructionHelper::BindAll() {
    using G = GUIConstructionHelper;
    Bind("BT_Road", &G::TriggerDrawRoad);
    Bind("BT_Road_Up", &G::TriggerDrawRoadUp);
    Bind("BT_Road_Down", &G::TriggerDrawRoadDown);
    Bind("BT_Edit", &G::TriggerEditMode);
    Bind("BT_Play", &G::TriggerEditPlay);
    Bind("Tab_Delete", &G::DestroyBuildingsSwitch);
    Bind("BT_Undo", &G::TriggerUndo);
    Bind("BT_Redo", &G::TriggerRedo);
    for (const std::string& name : elementsMenuColor) Bind(name, &G::TriggerColor);
    for (const std::string& name : elementsMenuTabs) Bind(name, &G::TriggerTab);
    // The bound i + 1 < size leaves out the last entry: with six names, i runs from 0 to 4.
    for (std::size_t i = 0; i + 1 < elementsMenuCameraSwitch.size(); ++i) {
        Bind(elementsMenuCameraSwitch[i], &G::TriggerCameraCharacter);
    }
    Bind(elementsMenuCameraSwitch.back(), &G::TriggerCameraMain);
    bound_ = true;
}

UIDatas* GUIConstructionHelper::Find(const std::string& name) const {
    const auto it = guiEasyAccess.find(name);
    return it == guiEasyAccess.end() ? nullptr : it->second.get();
}

void GUIConstructionHelper::Click(const std::string& name) {
    if (UIDatas* data = Find(name)) data->OnClick();
}

void GUIConstructionHelper::SetBool(const char* name, const char* parameter, bool value) const {
    if (UIDatas* data = Find(name)) data->SetBool(parameter, value);
}

void GUIConstructionHelper::SetActive(const char* name, bool active) const {
    if (UIDatas* data = Find(name); data && data->go()) data->go()->SetActive(active);
}

// Clicks the controls that are on, so each one runs its own switch-off path and clears its own
// isLock. For the toggles that path also sets EditMode, so a caller wanting another mode must set
// it after this call.
void GUIConstructionHelper::Unlock(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (UIDatas* data = Find(name); data && data->isLock) data->OnClick();
    }
}

void GUIConstructionHelper::UnlockDrawings() {
    Unlock(elementsMenuDraw);
    Unlock(elementsMenuColor);
}

// Returns the selected tab's button to its normal look; tabEnable and isLock are not touched. Call
// it before clearing or replacing tabEnable, as it finds the animator through that pointer. The
// state restarts from 0 if a transition is running, otherwise it keeps its time.
void GUIConstructionHelper::UnLockTriggerTab() {
    engine::Animator* animator = tabEnable ? tabEnable->animator() : nullptr;
    if (!animator) return;
    for (const char* trigger : {"Pressed", "Selected", "Normal", "Highlighted"}) animator->ResetTrigger(trigger);
    animator->SetBool("VeryPressed", false);
    animator->Play("Normal", -1, animator->IsInTransition(0) ? 0.0f : engine::Animator::kKeepTime);
}

void GUIConstructionHelper::TriggerEditMode(UIDatas& me) {
    DayCycleManager* light = DayCycleManager::instance();
    if (light) {
        // Must be read before ForceDay, or the mode remembered for the return to play would be day
        // every time.
        _previousDayMode = light->currentMode();
        light->ForceDay();
    }
    if (engine::SoundSource* play = musicPlayMode.get()) play->Pause();
    if (engine::SoundSource* edit = musicEditMode.get()) edit->UnPause();
    SetBool("Tabs", "Open", true);
    SetBool("Tab_Delete", "open", true);
    SetBool("Tab_Delete", "isSelected", false);
    // For this button isLock marks that edit has been opened once: the first press selects
    // Tab_Roads and shows its submenu, later presses keep whichever tab was selected last.
    if (!me.isLock) {
        tabEnable = Find("Tab_Roads");
        SetActive("SubMenu_Roads", true);
        me.isLock = true;
    }
    if (tabEnable) {
        tabEnable->SetBool("VeryPressed", true);
        tabEnable->Play("Pressed");
    }
    ChangeMode(States::EditMode);
    // A delete tab still selected from the previous edit session has isLock true, so this call
    // takes the switch-off branch: the frame closes, BT_Home shows, no tab stays selected and the
    // mode ends as EditMode.
    if (tabEnable && tabEnable->name() == "Tab_Delete") DestroyBuildingsSwitch(*tabEnable);
    if (CameraManager* camera = _camManager.get()) camera->RotationX(camera->cameraOrientationX_Edit);
}

// Undoes what TriggerEditMode set up, then saves. The light comes first so that the save runs with
// it restored. Example: a park entered at night was stored as Night and forced to day, so
// ForceNight runs here; if it was entered by day and switched to night while editing, the stored
// Day changes nothing and night stays.
void GUIConstructionHelper::TriggerEditPlay(UIDatas&) {
    DayCycleManager* light = DayCycleManager::instance();
    if (light && _previousDayMode == DayCycleManager::Mode::Night &&
        light->currentMode() != DayCycleManager::Mode::Night) {
        light->ForceNight();
    }
    if (engine::SoundSource* play = musicPlayMode.get()) play->UnPause();
    if (engine::SoundSource* edit = musicEditMode.get()) edit->Pause();
    ChangeMode(States::PlayMode);
    SetBool("Tabs", "Open", false);
    // Only the delete tool's display is closed here. Tab_Delete's isLock and tabEnable keep their
    // values, and the next TriggerEditMode releases them.
    SetBool("Delete_Frame", "open", false);
    SetBool("Tab_Delete", "open", false);
    SetBool("Tab_Delete", "isSelected", false);
    SetActive("BT_Home", true);
    if (CameraManager* camera = _camManager.get()) camera->RotationX(camera->cameraOrientationX_Play);
    auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
    engine::Log::Info("Save ?");
    engine::Log::Info("LoadDefaultScene.loadStaticLevel ? " + flag(LoadDefaultScene::loadStaticLevel));
    engine::Log::Info("LoadDefaultScene.loadStaticLevelNew ? " + flag(LoadDefaultScene::loadStaticLevelNew));
    // Only a level opened with one of these two flags is written; otherwise leaving edit mode
    // neither saves nor takes a picture.
    if (!LoadDefaultScene::loadStaticLevel && !LoadDefaultScene::loadStaticLevelNew) return;
    // The thumbnail follows the level file: a park not saved keeps its picture too.
    if (!LevelFiles::Save(LoadDefaultScene::fileName)) return;
    if (ScreenShoot_overview* shooter = screenshoot.get()) shooter->PreparreScreenShoot(LoadDefaultScene::fileName, false);
}

// Leaves by clicking BT_Play from code, so the light, music, mode and save steps of
// TriggerEditPlay run just as for a real press.
void GUIConstructionHelper::ExitEdit() {
    if (UIDatas* modes = Find("BTS_Mode")) modes->Play("Goto_Edit");
    SetBool("Tabs", "Open", false);
    Click("BT_Play");
}

void GUIConstructionHelper::LeaveToMenu() {
    // ExitEdit has to come before the launch, because it is what saves the park. In play mode it
    // is skipped, as the way into play through BT_Play has already done that work.
    if (!ModeIs(States::PlayMode)) ExitEdit();
    if (LaunchLevel* launch = backToMenu.get()) launch->LaunchWithStream();
}

// Switching on goes through TriggerTab first, which releases the previous tab and ends in
// EditMode; DeleteMode must therefore be set after it. isLock flips last, so the nested calls
// still see the old value.
void GUIConstructionHelper::DestroyBuildingsSwitch(UIDatas& me) {
    if (!me.isLock) {
        TriggerTab(me);
        tabEnable = &me;
        SetBool("Delete_Frame", "open", true);
        SetActive("BT_Home", false);
        ChangeMode(States::DeleteMode);
    } else {
        UnLockTriggerTab();
        tabEnable = nullptr;
        SetActive("BT_Home", true);
        SetBool("Delete_Frame", "open", false);
        ChangeMode(States::EditMode);
    }
    me.isLock = !me.isLock;
}

void GUIConstructionHelper::TriggerTab(UIDatas& me) {
    engine::SceneObject* go = me.go();
    const std::size_t first = me.name().find('_');
    if (!go || first == std::string::npos) {
        engine::Log::Error("GUIConstructionHelper: tab name without '_': " + me.name());
        return;
    }
    if (ModeIs(States::DeleteMode)) {
        SetBool("Delete_Frame", "open", false);
        SetActive("BT_Home", true);
    }
    // Leaving or closing a tab that offers drawing or colour tools switches those tools off, so
    // none stays on behind a hidden submenu.
    const std::string selected = tabEnable ? tabEnable->name() : std::string{};
    if (selected == "Tab_Roads" || selected == "Tab_Trains" || selected == "Tab_PaintBrush") UnlockDrawings();
    engine::Transform* parent = go->transform().parent();
    engine::Transform* subMenus = parent ? parent->Find("SubMenus") : nullptr;
    // Pressing the selected tab again closes it: every submenu is hidden and no tab remains
    // selected.
    if (tabEnable == &me) {
        UnLockTriggerTab();
        tabEnable = nullptr;
        if (engine::Animator* a = me.animator()) a->ResetTrigger("Normal");
        for (int i = 0; subMenus && i < subMenus->childCount(); ++i) subMenus->GetChild(i)->sceneObject().SetActive(false);
    } else {
        // Delete is on at this point, so the call switches it off and sets tabEnable to null;
        // UnLockTriggerTab on the next line then has nothing to do.
        if (tabEnable && tabEnable->name() == "Tab_Delete" && tabEnable != &me) DestroyBuildingsSwitch(*tabEnable);
        UnLockTriggerTab();
        ChangeMode(States::EditMode);
        tabEnable = &me;
        me.SetBool("VeryPressed", true);
        const std::size_t second = me.name().find('_', first + 1);
        // The key is the part between the first and second underscore, or up to the end without a
        // second. For "Tab_Roads", first is 3 and the key is "Roads", which a submenu named
        // "SubMenu_Roads" contains. Submenus without the key are hidden, so a tab with no matching
        // submenu hides them all.
        const std::string key = me.name().substr(first + 1, second == std::string::npos ? second : second - first - 1);
        for (int i = 0; subMenus && i < subMenus->childCount(); ++i) {
            engine::SceneObject& menu = subMenus->GetChild(i)->sceneObject();
            const bool wanted = menu.name().find(key) != std::string::npos;
            if (menu.activeSelf() != wanted) menu.SetActive(wanted);
        }
    }
    // The closing branch does not set the mode itself, so this check makes both branches end in
    // EditMode.
    if (!ModeIs(States::EditMode)) ChangeMode(States::EditMode);
}

// Makes the buttons of a group exclusive. Example: with BT_Red on, pressing BT_Blue clicks BT_Red,
// which sets EditMode and clears its isLock; then PaintMode is set and BT_Blue becomes on. Since
// isLock of the pressed button flips only at the end, Unlock does not click that button itself.
// Pressing a button that is on returns to EditMode.
void GUIConstructionHelper::Toggle(UIDatas& me, int onMode, const std::vector<std::string>& group) {
    if (!me.isLock) {
        Unlock(group);
        ChangeMode(static_cast<States>(onMode));
    } else {
        ChangeMode(States::EditMode);
    }
    me.isLock = !me.isLock;
    me.SetBool("isSelected", me.isLock);
}

void GUIConstructionHelper::TriggerColor(UIDatas& me) {
    // Taken before Toggle flips isLock. A colour being released by another one arrives here with
    // false and so does not overwrite the painter's choice.
    const bool switchingOn = !me.isLock;
    Toggle(me, static_cast<int>(States::PaintMode), elementsMenuColor);
    if (switchingOn && me.go()) {
        // The colour number is the button's position among its siblings in the scene, not in
        // elementsMenuColor: the third child gives 2. Reordering the children changes which colour
        // each button paints.
        if (PaintGrid* painter = _painter.get()) painter->currentColorSelect = FindMyID(*me.go());
    }
}

void GUIConstructionHelper::TriggerDrawRoad(UIDatas& me) { Toggle(me, static_cast<int>(States::DrawingMode), elementsMenuDraw); }
void GUIConstructionHelper::TriggerDrawTrain(UIDatas& me) { TriggerDrawRoad(me); }
// The three road tools share one group, so switching one on releases the other two.
void GUIConstructionHelper::TriggerDrawRoadUp(UIDatas& me) { Toggle(me, static_cast<int>(States::UpRailMode), elementsMenuDraw); }
void GUIConstructionHelper::TriggerDrawRoadDown(UIDatas& me) { Toggle(me, static_cast<int>(States::DownRailMode), elementsMenuDraw); }

int GUIConstructionHelper::FindMyID(const engine::SceneObject& object) {
    const engine::Transform* parent = object.transform().parent();
    if (!parent) return -1;
    for (int i = 0; i < parent->childCount(); ++i) {
        // Siblings are compared by name, so with duplicate names the first one's index is
        // returned. An object without a parent gives -1.
        if (parent->GetChild(i)->sceneObject().name() == object.name()) return i;
    }
    return -1;
}

void GUIConstructionHelper::FindCharacters() {
    chars.clear();
    for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        for (DragCharacter* c : root->GetComponentsInChildren<DragCharacter>(true)) chars.emplace_back(c);
    }
}

void GUIConstructionHelper::TriggerCameraCharacter(UIDatas& me) {
    // Searches again if Start found no characters, so ones that appeared later can still be
    // matched.
    if (chars.empty()) FindCharacters();
    DragCharacter* match = nullptr;
    for (const auto& c : chars) {
        if (c && c->characterCamera && me.name().find(c->sceneObject().name()) != std::string::npos) {
            match = c.get();
            break;
        }
    }
    if (!match) return; // no such character here: the board camera stays on
    ShowCharacterView(true);
    // The previous character's camera is switched off only if it is a different one; pressing the
    // same character's button again leaves its view running.
    if (DragCharacter* last = _lastCamera.get(); last && last != match && last->characterCamera) {
        last->characterCamera->sceneObject().SetActive(false);
    }
    match->characterCamera->sceneObject().SetActive(true);
    _lastCamera = match;
}

void GUIConstructionHelper::TriggerCameraMain(UIDatas&) {
    if (!_lastCamera) {
        engine::Log::Error("GUIConstructionHelper: no character camera to leave");
        return;
    }
    LeaveCharacterView();
}

void GUIConstructionHelper::LeaveCharacterView() {
    DragCharacter* last = _lastCamera.get();
    if (!last) return;
    if (last->characterCamera) last->characterCamera->sceneObject().SetActive(false);
    // Cleared so that Update does not leave the same view again on the next frame.
    _lastCamera = nullptr;
    ShowCharacterView(false);
}

// A character's view replaces the board camera and its listener, and brings
// the quit button and the arrows.
void GUIConstructionHelper::ShowCharacterView(bool shown) const {
    // Only the Camera component is disabled, not its object, so the CameraManager beside it can
    // still be reached to enable it again.
    if (engine::Camera* board = BoardCamera(_camManager.get())) board->setEnabled(!shown);
    if (_camManager && _camManager->audioListener) _camManager->audioListener->SetActive(!shown);
    SetActive(elementsMenuCameraSwitch.back().c_str(), shown);
    if (engine::SceneObject* arrows = lookControls.get()) arrows->SetActive(shown);
}

void GUIConstructionHelper::TriggerUndo(UIDatas&) { ParkEditor::Undo(); }
void GUIConstructionHelper::TriggerRedo(UIDatas&) { ParkEditor::Redo(); }

} // namespace Marrowick::Wildmere
