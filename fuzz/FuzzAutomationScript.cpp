// Parses arbitrary text as an automation script: must accept or report a
// line, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/app/AutomationScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AutomationScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
