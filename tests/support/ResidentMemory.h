#pragma once
// ResidentMemory: the test process's resident size, for checks that memory
// stays flat over many frames. Under AddressSanitizer the quarantine of freed
// memory is emptied first, so only what the program still holds counts.
#include <cstdint>

namespace engine::testing {

class ResidentMemory {
public:
    static constexpr std::int64_t kMegabyte = 1024 * 1024;
    /// Resident bytes now (Linux: /proc/self/statm).
    static std::int64_t Bytes();
};

} // namespace engine::testing
