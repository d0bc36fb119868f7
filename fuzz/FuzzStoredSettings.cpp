// Feeds arbitrary bytes to the stored settings reader. Whatever it accepts
// must write back to text that reads as the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setStderrEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = engine::SettingsFile::Parse(text, "fuzz");
    if (table && engine::SettingsFile::Parse(engine::SettingsFile::Serialize(*table), "fuzz") != table) std::abort();
    engine::Log::Clear();
    return 0;
}
