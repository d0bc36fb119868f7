/*
 * Gives coordinate pairs their arithmetic, ordering, hashing and text, doing each sum or product
 * in 64 bits and then cutting it back to 32, so that overflow has a defined result.
 */
#include "game/board/IVector2.h"

namespace Marrowick::Wildmere {
namespace {
// Two's-complement wrapping, as the hash must not overflow into UB.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
} // namespace

// The smallest 32-bit value has no positive counterpart, so it comes back unchanged.
IVector2 IVector2::Reverse() const { return {Wrap(-std::int64_t{x}), Wrap(-std::int64_t{y})}; }

IVector2 operator+(const IVector2& a, const IVector2& b) {
    return {Wrap(std::int64_t{a.x} + b.x), Wrap(std::int64_t{a.y} + b.y)};
}
IVector2 operator-(const IVector2& a, const IVector2& b) {
    return {Wrap(std::int64_t{a.x} - b.x), Wrap(std::int64_t{a.y} - b.y)};
}
IVector2 operator*(const IVector2& a, std::int32_t n) { return {Wrap(std::int64_t{a.x} * n), Wrap(std::int64_t{a.y} * n)}; }
IVector2 operator*(std::int32_t n, const IVector2& a) { return a * n; }

// Different pairs can collide: (1, 5) and (0, 15) both give 15, so equal hashes still need ==.
std::int32_t IVector2::GetHashCode() const { return Wrap(std::int64_t{x} * 10 + y); }

int IVector2::CompareTo(const IVector2* other) const {
    if (!other) return 1;
    if (x != other->x) return x < other->x ? -1 : 1;
    if (y != other->y) return y < other->y ? -1 : 1;
    return 0;
}

std::string IVector2::ToString() const { return "IVector2 " + CoordonatesToString(); }

std::string IVector2::CoordonatesToString() const { return std::to_string(x) + " " + std::to_string(y); }

} // namespace Marrowick::Wildmere
