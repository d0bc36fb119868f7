#pragma once

namespace engine {

/// What text does at its rectangle's sides.
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

} // namespace engine
