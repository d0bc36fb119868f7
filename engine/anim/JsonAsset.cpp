/*
 * Loads JSON text and reads single typed values from it, logging problems through LoadReport under
 * the name of their source. ReadJsonFile passes the file's text to ParseJsonObject, which lets
 * only an object through. The Read helpers share one rule: an absent key gives the fallback
 * silently, while a value of the wrong type, null included, gives it with an error.
 */
#include "engine/anim/JsonAsset.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::anim {
namespace {

// ReadArray returns a reference, so its empty result has to be a static that outlives the call.
const nlohmann::json& EmptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

void WrongType(const LoadReport& report, std::string_view where, const char* key, const char* expected) {
    report.Error(std::string(where) + ": '" + key + "' must be " + expected + ".");
}

} // namespace

void LoadReport::Error(std::string_view message) const { Log::Error(source_ + ": " + std::string(message)); }

std::optional<nlohmann::json> ReadJsonFile(const std::string& path) {
    LoadReport report(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.Error("cannot be opened.");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonObject(text.str(), report);
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, const LoadReport& report) {
    // With exceptions off, a syntax error comes back as a discarded value. Empty text takes this
    // path too.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        report.Error("is not valid JSON.");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        report.Error("must hold a JSON object.");
        return std::nullopt;
    }
    return doc;
}

// The dot is sought after the last slash, so folder names don't matter: "a.b/walk.fast.json" gives
// "walk.fast". A leading dot is not taken for an extension: ".json" stays whole.
std::string FileStem(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

bool ReadBool(const nlohmann::json& object, const char* key, bool fallback, const LoadReport& report,
              std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    WrongType(report, where, key, "true or false");
    return fallback;
}

float ReadFloat(const nlohmann::json& object, const char* key, float fallback, const LoadReport& report,
                std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Whole numbers count as well, so 2 reads as 2.0.
    if (it->is_number()) return it->get<float>();
    WrongType(report, where, key, "a number");
    return fallback;
}

std::string ReadString(const nlohmann::json& object, const char* key, std::string fallback,
                       const LoadReport& report, std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    WrongType(report, where, key, "a string");
    return fallback;
}

// The result refers into `object` or to the shared empty array, so `object` must outlive its use.
const nlohmann::json& ReadArray(const nlohmann::json& object, const char* key, const LoadReport& report,
                                std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return EmptyArray();
    if (it->is_array()) return *it;
    WrongType(report, where, key, "an array");
    return EmptyArray();
}

} // namespace engine::anim
