/*
 * Turns the build menu's data asset into live tabs and buttons and maps presses on them to game
 * modes. OnEnable loads the asset and Build checks it, then CreateTab and CreateButton recurse
 * through it, leaving a tree of Hierarchy nodes that pairs a button with the tab it opens. A press
 * reaches BaseCallBack with its node, which runs the operations stored there; these change the
 * GameMode state and open or close tabs. The operations share interracted, the node last acted on,
 * from which open tabs are found and closed. Trigger_SwitchMode stands apart from the tree and
 * moves between building and playing, with light, camera and saving.
 */
#include "game/ui/BuildUIDynamic.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCodec.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioLink.h"
#include "game/board/GameMode.h"
#include "game/camera/CameraManager.h"
#include "game/construction/PaintGrid.h"
#include "game/levels/LoadDefaultScene.h"
#include "game/levels/ScreenShoot_overview.h"
#include "game/services/ButtonRepeatable.h"
#include "game/ui/BuildUI.h"
#include "game/ui/DeleteFrameController.h"
#include "game/ui/UIDragDrop.h"

namespace Marrowick::Wildmere {

// Registered under their own names: the interface already has a "Button".
using BuildUIButtonState = BuildUI::Button::State;
using BuildUIButton = BuildUI::Button;
using BuildUITab = BuildUI::Tab;
// The quoted strings are the registered names, separate from the C++ identifiers: renaming a
// member does not rename its field.
WM_REFLECT_RECORD(BuildUIButtonState, t.Field("icon", &BuildUI::Button::State::icon);
                  t.Field("item", &BuildUI::Button::State::item););
WM_REFLECT_RECORD(BuildUIButton, t.Field("soundOnChange", &BuildUI::Button::soundOnChange);
                  t.Field("soundOnClick", &BuildUI::Button::soundOnClick);
                  t.Field("prefabButton", &BuildUI::Button::prefabButton);
                  t.Field("callbacks", &BuildUI::Button::callbacks); t.Field("states", &BuildUI::Button::states);
                  t.Field("iconTab", &BuildUI::Button::iconTab); t.Field("layer", &BuildUI::Button::layer);
                  t.Field("name", &BuildUI::Button::name););
WM_REFLECT_RECORD(BuildUITab, t.Field("layer", &BuildUI::Tab::layer); t.Field("prefabTab", &BuildUI::Tab::prefabTab);
                  t.Field("colorBackground", &BuildUI::Tab::colorBackground);
                  t.Field("buttons", &BuildUI::Tab::buttons););
// The default entries are fallbacks: CreateTab and CreateButton use them where a tab or button
// brings no prefab or sound of its own.
WM_REFLECT_RECORD(BuildUI, t.Field("defaultPrefabButton", &BuildUI::defaultPrefabButton);
                  t.Field("defaultPrefabTab", &BuildUI::defaultPrefabTab);
                  t.Field("objectIconName", &BuildUI::objectIconName);
                  t.Field("defaultSoundOnChangeState", &BuildUI::defaultSoundOnChangeState);
                  t.Field("defaultSoundOnClick", &BuildUI::defaultSoundOnClick);
                  t.Field("soundActivationButton", &BuildUI::soundActivationButton);
                  t.Field("tabList", &BuildUI::tabList); t.Field("prefabMainButton", &BuildUI::prefabMainButton););
WM_REFLECT_COMPONENT(BuildUIDynamic, engine::Behaviour, t.Field("uiDatas", &BuildUIDynamic::uiDatas);
                     t.Field("uiParent", &BuildUIDynamic::uiParent);
                     t.Message("Trigger_SwitchMode", &BuildUIDynamic::Trigger_SwitchMode););

namespace {
using States = GameMode::States;
using Node = BuildUIDynamic::Hierarchy;

void ChangeMode(States mode) { GameMode::instance().ChangeState(mode); }

/// The first component T named `name` (any name when empty) in `root`'s subtree.
template <class T> T* FindInTree(engine::SceneObject& root, std::string_view name = {}) {
    for (T* found : root.GetComponentsInChildren<T>(true)) {
        if (name.empty() || found->sceneObject().name() == name) return found;
    }
    return nullptr;
}

// Looks in the whole subtree first, so a second call for the same button finds the same component.
// CreateTab and ConfigurationMainTab rely on this to put their listeners on one ButtonRepeatable.
ButtonRepeatable* PressButton(engine::SceneObject& root) {
    if (auto* press = FindInTree<ButtonRepeatable>(root)) return press;
    return root.AddComponent<ButtonRepeatable>();
}

// A node counts as its own ancestor. A null `maybe` gives false, since the walk stops before
// comparing null.
bool IsAncestor(const Node* maybe, const Node* of) {
    for (const Node* n = of; n; n = n->parent) {
        if (n == maybe) return true;
    }
    return false;
}

// Returns a reference to one of its arguments, so both must outlive the result. Here they are
// members of the asset, valid while the menu is being built.
const std::shared_ptr<engine::SoundClip>& Or(const std::shared_ptr<engine::SoundClip>& a,
                                             const std::shared_ptr<engine::SoundClip>& b) {
    return a ? a : b;
}
} // namespace

void BuildUIDynamic::OnEnable() {
    _rootUI = &sceneObject();
    screenshoot = engine::SceneObject::FindObjectOfType<ScreenShoot_overview>(true);
    // Must be filled before Build, because CreateTab looks the operations up while making buttons.
    // The first four follow the asset's callback numbers: 0 paint, 1 play, 2 edit, 3 delete. The
    // last two are given by CreateTab itself, to tab openers and to buttons without callbacks.
    _callbacks = {{callbacksName[0], [this](Node* n) { Trigger_Paint(n); }},
                  {callbacksName[1], [this](Node* n) { Trigger_PlayMode(n); }},
                  {callbacksName[2], [this](Node* n) { Trigger_EditMode(n); }},
                  {callbacksName[3], [this](Node* n) { Trigger_DeleteMode(n); }},
                  {TabTriggerName, [this](Node* n) { Trigger_Tab(n); }},
                  {ButtonTriggerName, [this](Node* n) { Trigger_Button(n); }}};
    const std::shared_ptr<BuildUI> ui = engine::Resources::Load<BuildUI>(uiDatas);
    // Build dereferences uiParent without a further check, so a missing parent has to stop here.
    if (!ui || !uiParent) {
        engine::Log::Error("Build menu: no data \"" + uiDatas + "\" or no parent");
        return;
    }
    Build(*ui);
}

void BuildUIDynamic::Update() {
    // The tabs are for building: out of sight (and out of the way of the
    // board's gestures) while the park plays.
    const bool show = GameMode::instance().currentState() != States::PlayMode;
    // The tabs show in every state but PlayMode, so also while painting or deleting. If uiParent
    // is this component's own object it is left alone, and SetActive is called only when the
    // visibility really changes.
    if (uiParent && uiParent.get() != &sceneObject() && uiParent->activeSelf() != show) uiParent->SetActive(show);
}

// interracted points into the tree without owning it, so it is cleared together with the tree. The
// mode button hangs under this object rather than uiParent and is destroyed on its own.
void BuildUIDynamic::OnDisable() {
    interracted = nullptr;
    _hierarchy.reset();
    if (_mainButton) engine::Object::Destroy(_mainButton.get());
}

bool BuildUIDynamic::Build(const BuildUI& ui) {
    // The asset is checked once here, so building can trust it.
    const auto hasLayer = [&ui](int layer) {
        return std::any_of(ui.tabList.begin(), ui.tabList.end(), [layer](const BuildUI::Tab& t) { return t.layer == layer; });
    };
    // An empty tabList makes this false, and the test after the loop then stops before it reads
    // tabList[0].
    bool consistent = !ui.tabList.empty() && ui.tabList[0].layer == 0;
    for (const BuildUI::Tab& tab : ui.tabList) {
        for (const BuildUI::Button& b : tab.buttons) {
            // A button that opens a layer needs a tab of that layer: layer 2 passes only if some
            // tab has layer 2. Callback numbers outside 0 to 3 are refused because CreateTab
            // indexes callbacksName with them directly.
            consistent = consistent && (b.layer < 1 || hasLayer(b.layer));
            for (const int k : b.callbacks) consistent = consistent && k >= 0 && k <= 3;
        }
    }
    if (!consistent || !(ui.tabList[0].prefabTab || ui.defaultPrefabTab)) {
        engine::Log::Error("Build menu data \"" + uiDatas + "\" is inconsistent");
        return false;
    }
    if (ui.prefabMainButton) {
        // Beside uiParent, not in it: the tabs hide in play mode, the mode button stays.
        _mainButton = engine::Instantiate(*ui.prefabMainButton, &transform());
        if (_mainButton) {
            _mainButton->setName(ui.prefabMainButton->name());
            PressButton(*_mainButton)->onPointerDown.AddListener([this] { Trigger_SwitchMode(); });
            _mainButton->SetActive(true);
        }
    }
    // The root node has neither button nor parent; its tab is the main tab. Code that walks up the
    // tree recognises the root by the null parent.
    _hierarchy = std::make_unique<Hierarchy>();
    CreateTab(ui, 0, *_hierarchy, uiParent->transform());
    ConfigurationMainTab(ui);
    if (!ui.prefabMainButton && _hierarchy->tab) _hierarchy->tab->SetActive(true);
    // The asset may be released once OnEnable returns, so the sound needed later is kept in a
    // member.
    _soundSwitchMode = ui.soundActivationButton;
    return true;
}

// `node` is the owner of the new tab: the root for the main tab, otherwise the button that opens
// it. Tabs of deeper layers are also placed directly under `parent`, not inside the tab holding
// their button, so hiding one tab does not hide those opened from it; HideItems does that.
void BuildUIDynamic::CreateTab(const BuildUI& ui, std::size_t tabIndex, Hierarchy& node, engine::Transform& parent) {
    const BuildUI::Tab& tab = ui.tabList[tabIndex];
    const engine::Prefab& prefab = tab.prefabTab ? *tab.prefabTab : *ui.defaultPrefabTab;
    engine::SceneObject* made = engine::Instantiate(prefab, &parent);
    if (!made) return;
    made->SetActive(false);
    // The opening button was named before this recursive call, so the third button of the main tab
    // gives "TAB : Layer 0 Button 2".
    made->setName(std::string("TAB : ") + (tab.layer == 0 ? "Main" : node.button ? node.button->name() : ""));
    auto* image = made->GetComponent<engine::Image>();
    (image ? image : made->AddComponent<engine::Image>())->color = tab.colorBackground;
    node.tab = made;
    for (std::size_t i = 0; i < tab.buttons.size(); ++i) {
        const BuildUI::Button& b = tab.buttons[i];
        engine::SceneObject* button = CreateButton(ui, tabIndex, i, made->transform());
        if (!button) continue;
        auto child = std::make_unique<Hierarchy>();
        child->parent = &node;
        child->button = button;
        button->setName("Layer " + std::to_string(tab.layer) + " Button " + std::to_string(i));
        // The node is owned through a unique_ptr, so its address stays the same when `child` is
        // moved into node.buttons and when that vector grows. The listener and the recursive call
        // depend on that.
        Hierarchy* raw = child.get();
        PressButton(*button)->onPointerDown.AddListener([this, raw] { BaseCallBack(raw); });
        if (b.layer < 1) {
            for (const int k : b.callbacks) child->callbacks.push_back(_callbacks[callbacksName[k]]);
        } else {
            if (auto* icon = FindInTree<engine::Image>(*button, ui.objectIconName)) icon->sprite = b.iconTab;
            child->callbacks.insert(child->callbacks.begin(), _callbacks[TabTriggerName]);
            // `child` is empty after this move; the recursion below has to go through `raw`.
            node.buttons.push_back(std::move(child));
            for (std::size_t t = 0; t < ui.tabList.size(); ++t) {
                if (ui.tabList[t].layer == b.layer) CreateTab(ui, t, *raw, parent);
            }
            continue;
        }
        // A plain button without callbacks, such as one that only offers objects to drag, still
        // needs a reaction to a press: Trigger_Button returns the game to EditMode.
        if (raw->callbacks.empty()) raw->callbacks.insert(raw->callbacks.begin(), _callbacks[ButtonTriggerName]);
        node.buttons.push_back(std::move(child));
    }
}

engine::SceneObject* BuildUIDynamic::CreateButton(const BuildUI& ui, std::size_t tabIndex, std::size_t buttonIndex,
                                                  engine::Transform& parent) {
    const BuildUI::Button& b = ui.tabList[tabIndex].buttons[buttonIndex];
    const std::shared_ptr<engine::Prefab>& prefab = b.prefabButton ? b.prefabButton : ui.defaultPrefabButton;
    if (!prefab) return nullptr;
    engine::SceneObject* button = engine::Instantiate(*prefab, &parent);
    if (!button) return nullptr;
    engine::Image* icon = FindInTree<engine::Image>(*button, ui.objectIconName);
    UIDragDrop* drag = FindInTree<UIDragDrop>(*button);
    // A button that opens a tab offers nothing to drag, so a drag component that came with the
    // prefab is removed at once, and the pointer is cleared to skip the set-up below.
    if (b.layer > 0 && drag) {
        engine::Object::DestroyImmediate(drag);
        drag = nullptr;
    }
    const auto& changeSound = Or(b.soundOnChange, ui.defaultSoundOnChangeState);
    // Only the first state decides whether the button can be dragged from; if it has an item, all
    // states are added in asset order.
    if (!b.states.empty() && b.layer <= 0 && b.states.front().item) {
        if (!drag) drag = button->AddComponent<UIDragDrop>();
        for (const BuildUI::Button::State& s : b.states) drag->AddState(s.icon, s.item);
    }
    if (drag) {
        if (!drag->buttonLogo) drag->buttonLogo = icon;
        drag->soundOnNewObjectState = changeSound;
        drag->UpdateLogo();
    }
    // Callback 0 is painting: the button shows its first state's icon as the sample of what it
    // paints.
    if (std::find(b.callbacks.begin(), b.callbacks.end(), 0) != b.callbacks.end() && !b.states.empty()) {
        if (auto* own = button->GetComponent<engine::Image>()) own->sprite = b.states.front().icon;
        if (icon) icon->sprite = b.states.front().icon;
    }
    engine::Button* click = FindInTree<engine::Button>(*button);
    if (!click) click = button->AddComponent<engine::Button>();
    // Held by value, because the listener outlives both the reference returned by Or and possibly
    // the asset. The sound hangs on the click, while the operations run from onPointerDown.
    const std::shared_ptr<engine::SoundClip> clickSound = Or(b.soundOnClick, ui.defaultSoundOnClick);
    click->onClick.AddListener([clickSound] { AudioLink::Play(clickSound); });
    return button;
}

void BuildUIDynamic::ConfigurationMainTab(const BuildUI& ui) {
    Hierarchy& root = *_hierarchy;
    const auto& mainButtons = ui.tabList[0].buttons;
    for (std::size_t i = 0; i < root.buttons.size() && i < mainButtons.size(); ++i) {
        engine::SceneObject* button = root.buttons[i]->button.get();
        if (!button) continue;
        const auto tab = std::find_if(ui.tabList.begin(), ui.tabList.end(),
                                      [&](const BuildUI::Tab& t) { return t.layer == mainButtons[i].layer; });
        // A main button takes the background colour of the first tab with its layer, so the button
        // and the tab it opens match.
        if (tab != ui.tabList.end() && mainButtons[i].layer >= 1) {
            for (engine::Image* image : button->GetComponentsInChildren<engine::Image>(true)) {
                if (image->sceneObject().name() != "Icon") image->color = tab->colorBackground;
            }
        }
        PressButton(*button)->onPointerDown.AddListener([this] { UnSelectTabs(); });
    }
    if (!root.tab) return;
    root.tab->transform().SetSiblingIndex(static_cast<int>(mainButtons.size()) + 1);
    root.tab->SetActive(true);
    // Opens the first tab at start without going through Trigger_Tab, so the game's current mode
    // is not touched.
    if (!root.buttons.empty()) Trigger_TabImmediat(root.buttons.front().get());
}

void BuildUIDynamic::SetPressed(Hierarchy* node, bool pressed) {
    if (!node || !node->button) return;
    if (auto* animator = node->button->GetComponent<engine::Animator>()) animator->SetBool("VeryPressed", pressed);
}

void BuildUIDynamic::BaseCallBack(Hierarchy* item) {
    // Operations may rebuild nothing but can change `interracted`; the node itself stays.
    const auto callbacks = item->callbacks;
    for (const auto& callback : callbacks) callback(item);
    // Run after the operations, so the frame follows the mode they left. Pressing a tab in
    // DeleteMode switches to EditMode, and the frame goes away here.
    if (frameController) frameController->ShowFrame(GameMode::instance().currentState() == States::DeleteMode);
}

void BuildUIDynamic::Trigger_Tab(Hierarchy* item) {
    ChangeMode(States::EditMode);
    Trigger_TabImmediat(item);
}

// Opens the item's tab or closes it if it was open. With A open and its sibling B pressed, the
// walk hides A's tab, passes the root and ends at null, then B's tab is shown. If the open node
// lies below the pressed one, the walk stops at the pressed one and closes it. If the open node is
// an ancestor of the pressed one, nothing is closed and the new tab opens beside it.
void BuildUIDynamic::Trigger_TabImmediat(Hierarchy* item) {
    if (!item) return;
    Hierarchy* cur = interracted;
    if (item == cur) {
        if (item->button) {
            if (auto* animator = item->button->GetComponent<engine::Animator>()) animator->SetTrigger("Normal");
        }
        HideItems(item);
        interracted = nullptr;
        return;
    }
    if (!IsAncestor(cur, item)) {
        while (interracted && interracted != item) {
            // The root has no parent, which keeps the main tab visible when the walk passes it.
            if (interracted->parent && interracted->tab) interracted->tab->SetActive(false);
            interracted = interracted->parent;
        }
    }
    if (item == interracted) {
        HideItems(item);
        interracted = nullptr;
    } else if (item->tab && !item->tab->activeInHierarchy()) {
        interracted = item;
        SetPressed(item, true);
        item->tab->SetActive(true);
    } else {
        HideItems(item);
        interracted = nullptr;
    }
}

void BuildUIDynamic::Trigger_Button(Hierarchy* item) {
    if (!item) return;
    ChangeMode(States::EditMode);
    // Lets the next tab press walk up from this button and close the tab it sits in.
    interracted = item;
}

void BuildUIDynamic::Trigger_Paint(Hierarchy* item) {
    ChangeMode(States::PaintMode);
    // The colour index is the button's position among its siblings, so the third button selects 2.
    // It stays -1 when the item or its parent is missing.
    int index = -1;
    if (item && item->parent) {
        const auto& siblings = item->parent->buttons;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == item) index = static_cast<int>(i);
        }
    }
    if (PaintGrid* painter = PaintGrid::instance()) painter->currentColorSelect = index;
}

void BuildUIDynamic::Trigger_EditMode(Hierarchy*) { ChangeMode(States::EditMode); }

void BuildUIDynamic::Trigger_PlayMode(Hierarchy*) { ChangeMode(States::PlayMode); }

void BuildUIDynamic::Trigger_DeleteMode(Hierarchy* item) {
    if (interracted) HideItems(interracted);
    interracted = item;
    // The frame is looked up in the delete button's own subtree on the first press and reused
    // afterwards.
    if (!frameController && item && item->button) {
        frameController = FindInTree<DeleteFrameController>(*item->button);
    }
    // Read before the change, since both the toggle and the pressed look depend on the old mode. A
    // first press enters DeleteMode and marks the button; a second returns to EditMode and unmarks
    // it.
    const States mode = GameMode::instance().currentState();
    // Without a frame the tool still switches; the frame only shows it.
    ChangeMode(mode == States::DeleteMode ? States::EditMode : States::DeleteMode);
    SetPressed(item, mode != States::DeleteMode);
}

// PlayMode leads to EditMode and the other handled modes lead to PlayMode. Deleting and painting
// first step back to EditMode and call this again, so that saving, light and camera are handled in
// one place.
void BuildUIDynamic::Trigger_SwitchMode() {
    AudioLink::Play(_soundSwitchMode);
    CameraManager* camera = CameraManager::instance();
    DayCycleManager* light = DayCycleManager::instance();
    switch (GameMode::instance().currentState()) {
    case States::EditMode:
        // The light first, then the save: a night park is saved as night.
        if (light && _previousDayMode == DayCycleManager::Mode::Night) light->ForceNight();
        // The thumbnail follows the level file: a park not saved keeps its picture.
        if (LoadDefaultScene::SaveIfEditing() && screenshoot) {
            screenshoot->PreparreScreenShoot(LoadDefaultScene::fileName, false);
        }
        if (camera) camera->RotationX(camera->cameraOrientationX_Play);
        ChangeMode(States::PlayMode);
        break;
    case States::PlayMode:
        if (light) {
            // Remembered so that the next switch to play can restore it: a park left at night is
            // lit as day for building and goes back to night when play resumes.
            _previousDayMode = light->currentMode();
            light->ForceDay();
        }
        if (camera) camera->RotationX(camera->cameraOrientationX_Edit);
        ChangeMode(States::EditMode);
        break;
    case States::DeleteMode:
        // Trigger_DeleteMode left the delete button's node in interracted. The mode button does
        // not pass through BaseCallBack, so the pressed look and the frame have to be reset here.
        SetPressed(interracted, false);
        ChangeMode(States::EditMode);
        if (frameController) frameController->ShowFrame(false);
        Trigger_SwitchMode();
        break;
    case States::PaintMode:
        ChangeMode(States::EditMode);
        Trigger_SwitchMode();
        break;
    default: break;
    }
}

// Covers the main tab's buttons only. When a press has closed its tab, interracted is null and
// every one of them is released.
void BuildUIDynamic::UnSelectTabs() {
    if (!_hierarchy) return;
    for (const auto& node : _hierarchy->buttons) {
        if (node.get() != interracted) SetPressed(node.get(), false);
    }
}

// Descends through the tree because the tabs are siblings in the scene. A node that opens nothing
// ends the descent, so ordinary buttons can be passed in freely, as can null.
void BuildUIDynamic::HideItems(Hierarchy* from) {
    if (!from || !from->tab || from->buttons.empty()) return;
    from->tab->SetActive(false);
    for (const auto& node : from->buttons) HideItems(node.get());
}

} // namespace Marrowick::Wildmere
