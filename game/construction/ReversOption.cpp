#include "game/construction/ReversOption.h"

namespace Marrowick::Wildmere {

void ReversOption::StartTrackingActions() {
    _indexBegin = _indexEnd;
    _isRecording = true;
}

void ReversOption::PurgeList() { _indexBegin = _indexEnd; }

// Construction actions are not undoable in this game; the operations exist so
// callers have one place to ask, and deliberately change nothing.
void ReversOption::RevertAllActions() {}

void ReversOption::RevertAction(int) {}

} // namespace Marrowick::Wildmere
