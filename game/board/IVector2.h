#pragma once
// IVector2: a mutable pair of integers for tile and square coordinates.
//
// It behaves as a shared object: a holder may keep the very coordinate a
// caller passed in (as IVector2::Shared), so a Set on it is seen by every
// holder. Operators never change their operands; they return a new value.
#include <cstdint>
#include <memory>
#include <string>

namespace Marrowick::Wildmere {

class IVector2 {
public:
    /// A coordinate shared between holders.
    using Shared = std::shared_ptr<IVector2>;

    std::int32_t x = 0;
    std::int32_t y = 0;

    IVector2() = default;
    IVector2(std::int32_t fx, std::int32_t fy) : x(fx), y(fy) {}
    static Shared Make(std::int32_t fx, std::int32_t fy) { return std::make_shared<IVector2>(fx, fy); }

    void Set(std::int32_t _x, std::int32_t _y) {
        x = _x;
        y = _y;
    }
    static IVector2 zero() { return {}; }
    IVector2 Reverse() const;

    friend IVector2 operator+(const IVector2& a, const IVector2& b);
    friend IVector2 operator-(const IVector2& a, const IVector2& b);
    friend IVector2 operator*(const IVector2& a, std::int32_t n);
    friend IVector2 operator*(std::int32_t n, const IVector2& a);
    friend bool operator==(const IVector2& a, const IVector2& b) { return a.x == b.x && a.y == b.y; }

    /// True when `other` is a coordinate with the same x and y; false for null.
    bool Equals(const IVector2* other) const { return other && *this == *other; }
    /// x * 10 + y with 32-bit wrapping; not unique.
    std::int32_t GetHashCode() const;
    /// 1 for null; otherwise orders by x, then y (-1, 0 or 1).
    int CompareTo(const IVector2* other) const;
    /// "IVector2 <x> <y>".
    std::string ToString() const;
    /// "<x> <y>".
    std::string CoordonatesToString() const;
};

} // namespace Marrowick::Wildmere
