/*
 * Draws sixteen bytes from one generator, seeded on first use and shared by later calls, and
 * spells them as hyphenated hex text.
 */
#include "game/levels/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace Marrowick::Wildmere {

std::string Guid::NewText() {
    static std::mt19937_64 generator{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t word = generator();
        for (std::size_t j = 0; j < 8; ++j, word >>= 8) bytes[i + j] = static_cast<std::uint8_t>(word);
    }
    // Only the top bits are fixed: 0xB7 becomes 0x47 here.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits per byte put hyphens after digits 8, 12, 16 and 20.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace Marrowick::Wildmere
