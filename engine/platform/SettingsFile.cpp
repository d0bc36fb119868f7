#include "engine/platform/SettingsFile.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

std::optional<int> AsInt(const Json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kMax)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= kMin && number <= kMax) return static_cast<int>(number);
    }
    return std::nullopt;
}

} // namespace

std::optional<SettingsTable> SettingsFile::Parse(std::string_view text, std::string_view fileName) {
    // Exceptions stay inside this function: the parser's message carries the
    // line and column, which is what someone fixing the file needs. Besides
    // syntax errors the parser throws out_of_range for numbers beyond a
    // double ("1e400"), hence the common base.
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        Log::Error("StoredSettings: '" + std::string(fileName) + "' is not valid JSON: " + error.what());
        return std::nullopt;
    }
    if (!document.is_object()) {
        Log::Error("StoredSettings: '" + std::string(fileName) + "' does not hold a JSON object");
        return std::nullopt;
    }
    SettingsTable table;
    for (const auto& [key, value] : document.items()) {
        if (std::optional<int> number = AsInt(value)) {
            table.emplace(key, *number);
        } else {
            Log::Warning("StoredSettings: '" + std::string(fileName) + "': '" + key +
                         "' is not an integer setting; skipped");
        }
    }
    return table;
}

std::string SettingsFile::Serialize(const SettingsTable& table) {
    Json document = Json::object();
    for (const auto& [key, value] : table) document[key] = value;
    // Replacing invalid UTF-8 keeps Serialize from throwing on a bad key from
    // code; keys the game uses are plain ASCII.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace engine
