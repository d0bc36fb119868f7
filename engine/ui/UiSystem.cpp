/*
 * Lays out, draws and hit-tests the interface of the registered canvases. Rendering calls Draw
 * through a hook, and Draw and Raycast both run the layout first, so they work on the same current
 * rectangles. Each then walks the canvases by sortingOrder, parents before children, carrying the
 * group state down. Canvases are held as plain pointers and must be removed before they are
 * destroyed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SmallSort.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Visits the active objects of a canvas in drawing order (an object, then
// its children in sibling order), with the canvas-group state down the path.
struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// Calls `visit(T&)` for each component of `object` that is a T, in order,
// without gathering them into a list (drawing allocates nothing).
template <class T, class F> void ForEach(const SceneObject& object, F&& visit) {
    for (const auto& component : object.components()) {
        if (auto* t = dynamic_cast<T*>(component.get())) visit(*t);
    }
}

// The state is passed by value, so a group affects its own subtree and not its siblings. Alphas
// multiply: 0.5 inside 0.5 gives 0.25. An inactive object ends the walk for all its children.
template <class F> void Walk(SceneObject& object, GroupState state, F&& visit) {
    if (object.destroying() || !object.activeInHierarchy()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    visit(object, state);
    for (const auto& child : object.children()) Walk(*child, state, visit);
}
} // namespace

UiSystem::UiSystem() {
    // The callback captures this, so the hook must not outlive the system.
    hook_ = RenderSystem::Get().AddInterfaceHook([this](ScreenDrawList& list) { Draw(list); });
}

UiSystem& UiSystem::Get() { return Engine::current().GetOrAddSystem<UiSystem>(); }

UiSystem* UiSystem::Find() { return Engine::exists() ? Engine::current().FindSystem<UiSystem>() : nullptr; }

void UiSystem::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> sorted = canvases_;
    // A stable sort keeps canvases of equal order in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}

// Refills one shared member to avoid allocating, so the returned reference holds its contents only
// until the next call; canvases() gives a copy that can be kept.
const std::vector<Canvas*>& UiSystem::SortedCanvases() {
    sortedCanvases_.assign(canvases_.begin(), canvases_.end());
    StableSortSmall(sortedCanvases_, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sortedCanvases_;
}

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : SortedCanvases()) {
        // Outer groups arrange before inner ones, so a nested group works from the rectangle its
        // parent has just set.
        Walk(canvas->sceneObject(), {}, [](SceneObject& object, const GroupState&) {
            ForEach<LayoutGroup>(object, [](LayoutGroup& group) {
                if (group.isActiveAndEnabled()) group.Arrange();
            });
        });
    }
}

void UiSystem::Draw(ScreenDrawList& list) {
    UpdateLayout();
    for (Canvas* canvas : SortedCanvases()) {
        Walk(canvas->sceneObject(), {}, [&list](SceneObject& object, const GroupState& state) {
            // Raycast makes no such test, so a fully transparent element can still be hit.
            if (state.alpha <= 0.0f) return;
            ForEach<Graphic>(object, [&](Graphic& graphic) {
                if (graphic.isActiveAndEnabled()) graphic.Populate(list, state.alpha);
            });
        });
    }
}

std::vector<Graphic*> UiSystem::Raycast(Vector2 screenPoint) {
    UpdateLayout();
    std::vector<Graphic*> hits;
    for (Canvas* canvas : SortedCanvases()) {
        Walk(canvas->sceneObject(), {}, [&](SceneObject& object, const GroupState& state) {
            if (!state.blocksRaycasts) return;
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                if (graphic->isActiveAndEnabled() && graphic->raycastTarget &&
                    graphic->rectTransform().Contains(screenPoint)) {
                    hits.push_back(graphic);
                }
            }
        });
    }
    // Hits were collected in drawing order; reversing puts the topmost graphic first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

} // namespace engine
