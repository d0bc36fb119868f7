#pragma once
// ArgumentCast<T>: the argument of a message (a std::any) as the parameter
// type of the operation, with the conversions a caller by name expects
// between numbers, and from C strings to strings.
#include <any>
#include <optional>
#include <string>
#include <type_traits>

namespace engine::reflect {

template <class T>
std::optional<T> ArgumentCast(const std::any& a) {
    using U = std::remove_cvref_t<T>;
    if (const U* exact = std::any_cast<U>(&a)) return *exact;
    if constexpr (std::is_arithmetic_v<U>) {
        if (auto* i = std::any_cast<int>(&a)) return static_cast<U>(*i);
        if (auto* f = std::any_cast<float>(&a)) return static_cast<U>(*f);
        if (auto* d = std::any_cast<double>(&a)) return static_cast<U>(*d);
        if (auto* b = std::any_cast<bool>(&a)) return static_cast<U>(*b);
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (auto* s = std::any_cast<const char*>(&a)) return std::string(*s);
    }
    return std::nullopt;
}

} // namespace engine::reflect
