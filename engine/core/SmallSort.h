#pragma once
// SmallSort: StableSortSmall, a stable sort for short lists sorted every
// frame (cameras by depth, canvases by sorting order). It sorts in place by
// insertion and so needs no buffer, unlike std::stable_sort, which allocates
// one on each call; it is quadratic, so keep it to a few dozen items.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// Sorts `items` by `less` (a strict weak order); equal items keep their order.
template <class T, class Less> void StableSortSmall(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
}

} // namespace engine
