/*
 * Hashes a byte span in one call and returns the digest as hex text. Whole 64-byte blocks go
 * through Compress in order, then PaddedTail supplies the one or two closing blocks. Each Compress
 * call folds its block into the same four-word state, so block order matters and the digest is
 * ready only after the last padded block.
 */
#include "engine/platform/Md5.h"

#include <array>
#include <algorithm>
#include <vector>

namespace engine {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// RFC 1321: per-step left rotations, four rounds of sixteen steps.
constexpr std::array<std::uint32_t, 64> kShifts = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    5, 9,  14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21,
    6, 10, 15, 21, 6, 10, 15, 21};

// The sine table: floor(|sin(i + 1)| * 2^32).
constexpr std::array<std::uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

using State = std::array<std::uint32_t, 4>;
using Block = std::array<std::uint8_t, 64>;

// n must stay within 1..31, since a shift by 32 would be undefined; the values in kShifts run from
// 4 to 23.
std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t n) { return (x << n) | (x >> (32 - n)); }

void Compress(State& state, const Block& block) {
    std::array<std::uint32_t, 16> words{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Words are assembled low byte first by shifts, so the result does not depend on the
        // machine's byte order: bytes 01 02 03 04 give 0x04030201.
        words[i] = std::uint32_t(block[i * 4]) | std::uint32_t(block[i * 4 + 1]) << 8 |
                   std::uint32_t(block[i * 4 + 2]) << 16 | std::uint32_t(block[i * 4 + 3]) << 24;
    }
    auto [a, b, c, d] = state;
    for (std::size_t i = 0; i < 64; ++i) {
        std::uint32_t f = 0;
        std::size_t g = 0;
        switch (i / 16) {
        // g picks the message word; each round visits all 16 once, in its own order. Step 17 takes
        // (5 * 17 + 1) % 16 = 6.
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const std::uint32_t next = b + RotateLeft(a + f + kSines[i] + words[g], kShifts[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // a to d are copies, so state still holds the values from before this block; the sums wrap
    // modulo 2^32.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

/// The message's last blocks: the tail, a one bit, zeros, the bit length.
std::vector<Block> PaddedTail(std::span<const std::uint8_t> tail, std::uint64_t totalBytes) {
    // The 0x80 byte and the length take 9 bytes: a 55-byte tail exactly fills one block, a 56-byte
    // tail needs a second. The tail must be shorter than 64 bytes, or the 0x80 would land outside
    // the first block.
    std::vector<Block> blocks(tail.size() < 56 ? 1 : 2, Block{});
    std::uint8_t* out = blocks.front().data();
    std::copy(tail.begin(), tail.end(), out);
    out[tail.size()] = 0x80;
    const std::uint64_t bits = totalBytes * 8;
    std::uint8_t* length = blocks.back().data() + 56;
    for (int i = 0; i < 8; ++i) length[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return blocks;
}

} // namespace

std::string Md5::Hex(std::string_view text) {
    return Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Md5::Hex(std::span<const std::uint8_t> bytes) {
    State state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    // For 130 bytes whole is 128 and the tail 2; for 64 bytes the tail is empty and still gets a
    // padding block.
    const std::size_t whole = bytes.size() / 64 * 64;
    Block block{};
    for (std::size_t at = 0; at < whole; at += 64) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 64, block.begin());
        Compress(state, block);
    }
    for (const Block& last : PaddedTail(bytes.subspan(whole), bytes.size())) Compress(state, last);
    std::string hex;
    hex.reserve(32);
    for (std::uint32_t word : state) {
        for (int i = 0; i < 4; ++i) {
            // Low byte first, as in Compress: a word 0x67452301 prints as 01234567.
            const auto byte = static_cast<std::uint8_t>(word >> (8 * i));
            hex += kHexDigits[byte >> 4];
            hex += kHexDigits[byte & 0xF];
        }
    }
    return hex;
}

} // namespace engine
