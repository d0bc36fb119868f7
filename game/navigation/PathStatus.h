#pragma once
namespace Marrowick::Wildmere::Tools {

/// How complete a walker's route is (the board's walkers always report NONE).
enum class PathStatus : int { NONE = 0, COMPLETE = 1, PARTIAL = 2, INVALID = 3 };

} // namespace Marrowick::Wildmere::Tools
