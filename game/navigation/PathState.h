#pragma once
namespace Marrowick::Wildmere::Tools {

/// Where a walker is in its walk.
enum class PathState : int { CANCEL = 0, STANDBY = 1, PAUSED = 2, MOVING = 3, FINISHED = 4 };

} // namespace Marrowick::Wildmere::Tools
