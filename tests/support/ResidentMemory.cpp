/*
 * Reads the second field of /proc/self/statm, a page count, and multiplies it by the page size; a
 * failed read gives 0.
 */
#include "tests/support/ResidentMemory.h"

#include <fstream>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
#endif

namespace engine::testing {

std::int64_t ResidentMemory::Bytes() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

} // namespace engine::testing
