#pragma once
// EventTime: when a DataEvent record's event happens; only None so far.
#include <cstdint>

namespace Marrowick::Wildmere {

enum class EventTime : std::int32_t { None = 0 };

} // namespace Marrowick::Wildmere
