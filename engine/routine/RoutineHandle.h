#pragma once
#include <cstdint>

namespace engine {

/// Names a started routine. Stays safe to use after the routine ends: the
/// scheduler then treats it as unknown. Zero means "no routine".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace engine
