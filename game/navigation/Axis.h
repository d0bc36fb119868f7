#pragma once
namespace Marrowick::Wildmere::Tools {

/// A coordinate of a 3D point.
enum class Axis : int { X = 0, Y = 1, Z = 2 };

} // namespace Marrowick::Wildmere::Tools
