#pragma once
// JsonNode: one JSON object of the sprite description being read, with its
// place in the file ("sets[2].pictures[0].shapes[3]"), so every complaint
// names where it is. Used by the reader only: each accessor checks type and
// limits and throws JsonError ("<path>.<key>: <what>") on the first mistake,
// which ReadSpriteBook turns into its error text.
//
// A node refers to the JSON value it was made from; it must not outlive it.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace spritegen {

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JsonNode {
public:
    /// Fails unless `value` is an object.
    JsonNode(const nlohmann::json& value, std::string path);

    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] static void Fail(const std::string& path, const std::string& what);

    /// Refuses keys outside `known`, so a misspelt setting is not silently ignored.
    void AllowOnly(const std::vector<std::string_view>& known) const;

    bool Has(const char* key) const;
    std::string Path(const char* key) const;

    const nlohmann::json& Required(const char* key) const;
    JsonNode Object(const char* key) const;
    /// A non-empty list of objects.
    std::vector<JsonNode> Objects(const char* key) const;

    /// A number within min..max; `fallback` when the key is absent.
    double Number(const char* key, double fallback, double min, double max) const;
    double RequiredNumber(const char* key, double min, double max) const;
    /// A whole number within min..max; `fallback` when the key is absent.
    int Integer(const char* key, int fallback, int min, int max) const;
    int RequiredInteger(const char* key, int min, int max) const;
    std::uint64_t Unsigned(const char* key, std::uint64_t fallback) const;
    bool Bool(const char* key, bool fallback) const;
    std::string Text(const char* key) const;
    /// A list of exactly two numbers, each within min..max.
    std::array<double, 2> Pair(const char* key, double min, double max) const;
    /// A number, or a list of two numbers, each within min..max; one number is used twice.
    std::array<double, 2> NumberOrPair(const char* key, double min, double max) const;

    /// Checks a value found in a list at `path` (an element of a list of numbers).
    static double CheckedNumber(const nlohmann::json& value, const std::string& path, double min, double max);

private:
    const nlohmann::json& value_;
    std::string path_;
};

} // namespace spritegen
