#pragma once
// EnumNames<E>: the names of an enumeration's values for data files.
// Register once next to the enum's reflection (EnumNames<E>::Set({...})); a
// value is read by name or by number and written by name.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::reflect {

template <class E>
class EnumNames {
public:
    static void Set(std::vector<std::pair<std::string, E>> names) { Table() = std::move(names); }
    static std::optional<E> Parse(std::string_view name) {
        for (const auto& [n, v] : Table()) {
            if (n == name) return v;
        }
        return std::nullopt;
    }
    /// The name of `value`, or its number when unnamed.
    static std::string Name(E value) {
        for (const auto& [n, v] : Table()) {
            if (v == value) return n;
        }
        return std::to_string(static_cast<long long>(value));
    }
    static bool known() { return !Table().empty(); }

private:
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
};

} // namespace engine::reflect
