#pragma once
// TextAsset: a resource file's bytes as they are (text, JSON, XML, data).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextAsset {
    /// File name without folder or extension.
    std::string name;
    std::vector<std::uint8_t> bytes;

    std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

} // namespace engine
