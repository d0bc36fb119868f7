// Reads arbitrary bytes as a level file: the reader must refuse or accept
// without crashing, and whatever it accepts must write out as a file that
// reads back to the same park (unless that file outgrows the reader's size
// cap, which a written park, far below it, never does).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/assets/XmlReader.h"
#include "game/levels/LevelXml.h"

namespace {
using Marrowick::Wildmere::LevelXml;

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto level = LevelXml::Read({data, size}, error);
    if (!level) return 0;
    const std::string written = LevelXml::Write(*level);
    if (written.size() > engine::XmlReader::Limits{}.maxBytes) return 0;
    const auto back = LevelXml::Read(Bytes(written), error);
    if (!back || !(*back == *level)) std::abort();
    return 0;
}
