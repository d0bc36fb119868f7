#pragma once
// UiSystem: draws every enabled canvas through the render system's
// interface hook (canvases by sortingOrder, elements in tree order) and
// answers which elements lie under a screen point. Canvases join it while
// enabled. Layout groups are applied first, each time.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;
class ScreenDrawList;
class SceneObject;

class UiSystem final : public EngineSystem {
public:
    UiSystem();

    /// The running engine's interface system (made on first use).
    static UiSystem& Get();
    static UiSystem* Find();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// Enabled canvases in drawing order.
    std::vector<Canvas*> canvases() const;

    /// Applies every layout group, from each canvas down.
    void UpdateLayout();
    /// Adds every visible graphic's quads to `list` in drawing order.
    void Draw(ScreenDrawList& list);
    /// Raycast-target graphics under `screenPoint` (pixels), topmost first
    /// (branches under a CanvasGroup that blocks no raycasts are skipped).
    std::vector<Graphic*> Raycast(Vector2 screenPoint);

private:
    /// The enabled canvases in drawing order, kept in sortedCanvases_.
    const std::vector<Canvas*>& SortedCanvases();

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sortedCanvases_;
    std::shared_ptr<void> hook_;
};

} // namespace engine
