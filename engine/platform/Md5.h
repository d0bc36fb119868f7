#pragma once
// Md5: the MD5 digest of text or bytes as 32 upper-case hexadecimal digits
// ("D41D8CD98F00B204E9800998ECF8427E" for nothing). Used to name and check
// content, never for security. Computed here (RFC 1321), so it needs no
// cryptography library on any platform.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    static std::string Hex(std::string_view text);
    static std::string Hex(std::span<const std::uint8_t> bytes);
};

} // namespace engine
