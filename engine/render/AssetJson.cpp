/*
 * Turns asset text into a checked JSON object and logs problems with the file name in front, so
 * bad text ends in a log line and an empty result.
 */
#include "engine/render/AssetJson.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::optional<AssetJson> AssetJson::Parse(std::string_view text, const std::string& file) {
    // The final false makes a syntax error yield a discarded value instead of an exception; the
    // check below also rejects arrays and plain values.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error(file + ": not a JSON object");
        return std::nullopt;
    }
    return AssetJson(std::move(parsed), file);
}

AssetJson::AssetJson(nlohmann::json object, const std::string& file) : object_(std::move(object)), context_(file) {}

void AssetJson::ReportUnknownKeys(const std::vector<std::string_view>& known) const {
    for (const auto& [key, value] : object_.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) Error("unknown key '" + key + "'");
    }
}

void AssetJson::Error(const std::string& what) const { Log::Error(context_.file() + ": " + what); }

} // namespace engine
