/*
 * Lays children out along one line with the same arithmetic for rows and columns, by first mapping
 * width and height to a main and a cross axis. One pass measures every child and sums the cells; a
 * second aligns the whole line and places each child inside its cell.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*>& children = LayoutChildren();
    if (children.empty()) return;
    // Reversing in place is harmless, as LayoutChildren rebuilds the list on each call.
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    // Work in (main, cross) axes: x and y for a row, y and x for a column.
    Rect box = self->rect();
    float innerW = box.width - padding.left - padding.right, innerH = box.height - padding.top - padding.bottom;
    float innerMain = horizontal_ ? innerW : innerH, innerCross = horizontal_ ? innerH : innerW;
    bool controlMain = horizontal_ ? childControlWidth : childControlHeight;
    bool controlCross = horizontal_ ? childControlHeight : childControlWidth;
    bool expandMain = horizontal_ ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = horizontal_ ? childForceExpandHeight : childForceExpandWidth;
    float alignMain = horizontal_ ? AlignX(childAlignment) : AlignY(childAlignment);
    float alignCross = horizontal_ ? AlignY(childAlignment) : AlignX(childAlignment);

    auto count = static_cast<float>(children.size());
    // Equal split after the gaps: 320 long, spacing 10 and three children give (320 - 20) / 3 =
    // 100.
    float share = (innerMain - spacing * (count - 1.0f)) / count;
    std::vector<float>& cells = cells_;
    std::vector<float>& sizes = sizes_;
    cells.clear();
    sizes.clear();
    float total = spacing * (count - 1.0f);
    for (RectTransform* child : children) {
        Rect r = child->rect();
        float own = horizontal_ ? r.width : r.height;
        // The size changes only with both flags set; control alone keeps the child's current size.
        float size = controlMain && expandMain ? share : own;
        sizes.push_back(size);
        // A child larger than its share widens its own cell, so neighbours are pushed along and
        // not overlapped.
        cells.push_back(expandMain ? std::max(share, size) : size);
        total += cells.back();
    }
    // Negative when the children overflow, so a centred line sticks out equally at both ends.
    float along = (innerMain - total) * alignMain;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        Rect r = child.rect();
        float ownCross = horizontal_ ? r.height : r.width;
        float cross = controlCross && expandCross ? innerCross : ownCross;
        float crossAt = (innerCross - cross) * alignCross;
        // Aligns the child within its cell: size 40 in a cell of 100, centred, starts 30 in.
        float mainAt = along + (cells[i] - sizes[i]) * alignMain;
        if (horizontal_) {
            Place(child, padding.left + mainAt, padding.top + crossAt, sizes[i], cross);
        } else {
            Place(child, padding.left + crossAt, padding.top + mainAt, cross, sizes[i]);
        }
        along += cells[i] + spacing;
    }
}

} // namespace engine
