/*
 * Finds the day-only and night-only objects below its own object and registers them with the
 * DayCycleManager. A hook set during static initialisation adds the component to such decorations;
 * Awake then walks the subtree, and OnDestroy undoes the registrations from the two lists that
 * Walk filled.
 */
#include "game/camera/OnlyDayOrNightWatcher.h"

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/board/BoardHooks.h"
#include "game/camera/DayCycleManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(OnlyDayOrNightWatcher, engine::Behaviour, );

namespace {
// Decorations shown only by day or only by night get a watcher when they wake.
void WatchDayOrNightObject(engine::SceneObject& object) { object.AddComponent<OnlyDayOrNightWatcher>(); }
// The comma expression does the assignment while the constant is initialised; the value true
// itself is not used.
[[maybe_unused]] const bool kDayOrNightHooked = (BoardHooks::onDayOrNightObject = &WatchDayOrNightObject, true);
} // namespace

void OnlyDayOrNightWatcher::Awake() {
    DayCycleManager* manager = DayCycleManager::instance();
    if (!manager) return;
    Walk(*manager, sceneObject(), engine::LayerMask::NameToLayer("onlyDay"), engine::LayerMask::NameToLayer("onlyNight"));
}

// Unnamed layers give -1, which no object carries.
void OnlyDayOrNightWatcher::Walk(DayCycleManager& manager, engine::SceneObject& node, int dayLayer, int nightLayer) {
    if (node.layer == dayLayer) {
        manager.RegisterForDayOnly(&node);
        // Remembered here so that OnDestroy can unregister the same objects without another walk,
        // even if layers or children have changed since.
        _registersDay.emplace_back(&node);
        return;
    }
    if (node.layer == nightLayer) {
        manager.RegisterForNightOnly(&node);
        _registersNight.emplace_back(&node);
        return;
    }
    const engine::Transform& t = node.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(manager, t.GetChild(i)->sceneObject(), dayLayer, nightLayer);
}

void OnlyDayOrNightWatcher::OnDestroy() {
    DayCycleManager* manager = DayCycleManager::instance();
    // The manager may be gone before this watcher, and then there is nothing to unregister from.
    if (!manager) return;
    for (const auto& obj : _registersDay) manager->UnRegisterForDayOnly(obj.get());
    for (const auto& obj : _registersNight) manager->UnRegisterForNightOnly(obj.get());
}

} // namespace Marrowick::Wildmere
