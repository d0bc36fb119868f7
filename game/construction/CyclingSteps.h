#pragma once
// CyclingSteps: the stepping rule of every cycler (CyclingDecoration and the
// ICyclingInterraction family) over `count` positions 0..count - 1. With
// fewer than two positions the position stays 0.
namespace Marrowick::Wildmere::CyclingSteps {

/// Forwards with wrap-around: 0, 1, 2, 0, ...
inline int Next(int current, int count) { return count < 2 ? 0 : (current + 1) % count; }

/// Back and forth (0, 1, 2, 1, 0, 1, ...); `goWay` (+1 or -1) turns at the ends.
inline int NextPingPong(int current, int& goWay, int count) {
    if (count < 2) return 0;
    if (current == 0 && goWay == -1) {
        goWay = 1;
    } else if (goWay == 1 && current + 1 >= count) {
        goWay = -1;
    }
    return current + goWay;
}

} // namespace Marrowick::Wildmere::CyclingSteps
