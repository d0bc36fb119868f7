#pragma once
// ScreenShapeLayout: one interface element laid out two ways, for a wide
// screen (landscape: width >= height) and a tall one (portrait: a tablet held
// upright). Each shape gives the element's RectTransform placement and, when
// `columns` > 0 and the object has a GridLayoutGroup, the grid's cell size
// and fixed column count. The shape is applied when the component is enabled
// and again whenever the screen turns from one shape to the other (looked at
// every frame), so a tablet turned in the hand is laid out again at once.
//
// Usual use: template data on a menu element (tabs, corner buttons); nothing
// calls it. Canvas units throughout.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Marrowick::Wildmere {

class ScreenShapeLayout : public engine::Behaviour {
public:
    struct Shape {
        engine::Vector2 anchorMin{0.5f, 0.5f};
        engine::Vector2 anchorMax{0.5f, 0.5f};
        engine::Vector2 pivot{0.5f, 0.5f};
        engine::Vector2 anchoredPosition{0.0f, 0.0f};
        engine::Vector2 sizeDelta{100.0f, 100.0f};
        /// Grid cell size and column count; columns 0 leaves a grid as it is.
        engine::Vector2 cellSize{100.0f, 100.0f};
        int columns = 0;
    };
    Shape landscape;
    Shape portrait;

    /// True when the screen is taller than it is wide.
    static bool IsPortrait();
    /// Lays the element out in the given shape now.
    void Apply(bool portraitShape);

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class Applied { None, Landscape, Portrait };
    Applied applied_ = Applied::None;
};

} // namespace Marrowick::Wildmere
