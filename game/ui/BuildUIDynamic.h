#pragma once
// BuildUIDynamic: the build menu, generated each time the component is
// enabled from the data asset `uiDatas` ("BuildUI_Datas", see BuildUI.h)
// under `uiParent`: the main mode button, the main tab and, nested, every
// tab and button the asset lists. Each button press runs its node's
// operations (BaseCallBack): opening and closing tabs, choosing a paint,
// switching the delete tool, edit and play. Object buttons get a UIDragDrop
// with their states, so holding or dragging them brings objects onto the
// board.
//
// The tabs are built under uiParent, which is shown only outside play mode;
// the mode button under this component's own node, always shown.
//
// Generated names: tabs "TAB : Main" and "TAB : <button name>", buttons
// "Layer <tab layer> Button <index>", the mode button named like its template.
//
// The main mode button (Trigger_SwitchMode) moves between edit and play:
// into edit it remembers night and shows day; out of edit it restores the
// light first and then saves the open player park, so a night park is
// saved as night.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/camera/DayCycleManager.h"

namespace engine {
class SceneObject;
class SoundClip;
class Transform;
} // namespace engine

namespace Marrowick::Wildmere {

class DeleteFrameController;
class ScreenShoot_overview;
struct BuildUI;

class BuildUIDynamic : public engine::Behaviour {
public:
    /// One node of the menu: a button with the tab it opens.
    struct Hierarchy {
        Hierarchy* parent = nullptr;
        engine::Ref<engine::SceneObject> tab;
        engine::Ref<engine::SceneObject> button;
        std::vector<std::function<void(Hierarchy*)>> callbacks;
        std::vector<std::unique_ptr<Hierarchy>> buttons;
    };

    /// Names of the operations a button's callbacks index.
    static constexpr const char* callbacksName[] = {"Trigger Paint", "Trigger Play", "Trigger Edit", "Trigger Delete"};
    static constexpr const char* TabTriggerName = "Trigger_Tab";
    static constexpr const char* ButtonTriggerName = "Trigger_Button";

    /// The menu's own node (parent of the delete frame); null without a menu.
    static engine::SceneObject* rootUI() { return _rootUI.get(); }

    // --- Settings (scene data) ---
    std::string uiDatas = "BuildUI_Datas";
    engine::Ref<engine::SceneObject> uiParent;

    // --- State ---
    /// The selected node: the deepest open tab's, or the last pressed ordinary button's.
    Hierarchy* interracted = nullptr;
    DayCycleManager::Mode _previousDayMode = DayCycleManager::Mode::Day;
    engine::Ref<DeleteFrameController> frameController;
    /// The thumbnail camera, found in the scene when the menu is built.
    engine::Ref<ScreenShoot_overview> screenshoot;
    /// The root node (the main tab); valid while the menu is built.
    Hierarchy* hierarchy() const { return _hierarchy.get(); }

    void Trigger_Tab(Hierarchy* item);
    void Trigger_TabImmediat(Hierarchy* item);
    void Trigger_Button(Hierarchy* item);
    void Trigger_Paint(Hierarchy* item);
    void Trigger_EditMode(Hierarchy* item);
    void Trigger_PlayMode(Hierarchy* item);
    void Trigger_DeleteMode(Hierarchy* item);
    void Trigger_SwitchMode();
    void UnSelectTabs();
    void HideItems(Hierarchy* from);
    void BaseCallBack(Hierarchy* item);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Builds the menu from `ui`; false (logged) when the asset is inconsistent.
    bool Build(const BuildUI& ui);
    void CreateTab(const BuildUI& ui, std::size_t tabIndex, Hierarchy& node, engine::Transform& parent);
    engine::SceneObject* CreateButton(const BuildUI& ui, std::size_t tabIndex, std::size_t buttonIndex,
                                      engine::Transform& parent);
    void ConfigurationMainTab(const BuildUI& ui);
    static void SetPressed(Hierarchy* node, bool pressed);

    std::map<std::string, std::function<void(Hierarchy*)>> _callbacks;
    std::unique_ptr<Hierarchy> _hierarchy;
    std::shared_ptr<engine::SoundClip> _soundSwitchMode;
    engine::Ref<engine::SceneObject> _mainButton;
    static inline engine::Ref<engine::SceneObject> _rootUI;
};

} // namespace Marrowick::Wildmere
