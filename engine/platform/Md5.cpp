#include "engine/platform/Md5.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>

namespace engine {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

std::string Md5::Hex(std::string_view text) {
    return Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Md5::Hex(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    // EVP_Digest fails only when OpenSSL offers no MD5 (a FIPS-only set-up).
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &digestLength, EVP_md5(), nullptr) != 1) {
        Log::Error("Md5: this OpenSSL offers no MD5");
        return {};
    }
    std::string hex;
    hex.reserve(digestLength * 2);
    for (unsigned int i = 0; i < digestLength; ++i) {
        hex += kHexDigits[digest[i] >> 4];
        hex += kHexDigits[digest[i] & 0xF];
    }
    return hex;
}

} // namespace engine
