/*
 * Stores gestures in a deque addressed by running indices: gesture n sits at position n -
 * _indexFirst. Undo and redo move _indexEnd without removing entries, while recording cuts off
 * what lies beyond it.
 */
#include "game/construction/ReversOption.h"

#include <algorithm>
#include <utility>

#include "game/construction/ParkEditor.h"

namespace Marrowick::Wildmere {

void ReversOption::StartTrackingActions() {
    _indexBegin = _indexEnd;
    _isRecording = true;
}

void ReversOption::PurgeList() {
    // Only the done gestures go; those waiting for redo move to the front, where _indexFirst now
    // points.
    _entries.erase(_entries.begin(), _entries.begin() + (_indexEnd - _indexFirst));
    _indexFirst = _indexEnd;
    _indexBegin = _indexEnd;
}

void ReversOption::RevertAllActions() { RevertAction(_indexBegin); }

void ReversOption::RevertAction(int actionID) {
    if (!_grid) return;
    while (_indexEnd > std::max(actionID, _indexFirst)) {
        // A failed undo must end the loop, which could otherwise spin forever.
        if (!ParkEditor::Undo(*_grid)) return;
    }
}

void ReversOption::Record(ParkAction done, ParkAction undo) {
    // With first 10, end 13 and five entries, this keeps three; the new one becomes gesture 13 and
    // end becomes 14.
    _entries.resize(static_cast<std::size_t>(_indexEnd - _indexFirst));
    _entries.push_back({std::move(done), std::move(undo)});
    ++_indexEnd;
    if (static_cast<int>(_entries.size()) > maxiumActionRecorded) {
        _entries.pop_front();
        // Raised along with the pop, so the remaining gestures keep their numbers.
        ++_indexFirst;
        _indexBegin = std::max(_indexBegin, _indexFirst);
    }
}

ReversOption::Gesture* ReversOption::latest() {
    return canUndo() ? &_entries[static_cast<std::size_t>(_indexEnd - _indexFirst - 1)] : nullptr;
}

ReversOption::Gesture* ReversOption::next() {
    return canRedo() ? &_entries[static_cast<std::size_t>(_indexEnd - _indexFirst)] : nullptr;
}

void ReversOption::Clear() {
    _entries.clear();
    _indexFirst = _indexBegin = _indexEnd;
    _strokeOpen = false;
}

} // namespace Marrowick::Wildmere
