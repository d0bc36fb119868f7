#pragma once
// HorizontalOrVerticalLayoutGroup: children in one row or one column,
// `spacing` apart. With childControl* the group sets the children's size on
// that axis (their current size, or an equal share of the space with
// childForceExpand*); otherwise sizes are kept and only positions set.
// The row (or column) as a whole is placed by childAlignment.
#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Canvas units between neighbours.
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    /// Last child first.
    bool reverseArrangement = false;

    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    bool horizontal_;
    // Each child's cell and size along the main axis, kept between frames.
    std::vector<float> cells_;
    std::vector<float> sizes_;
};

} // namespace engine
