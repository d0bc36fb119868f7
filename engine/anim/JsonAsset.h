#pragma once
// Reading helpers shared by the clip and controller loaders (internal to
// engine/anim). Every error goes to Log::Error prefixed with the source, so
// a broken asset names its file; readers skip the bad part and go on.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::anim {

/// Names the document being read in every error it reports.
class LoadReport {
public:
    explicit LoadReport(std::string source) : source_(std::move(source)) {}
    const std::string& source() const { return source_; }
    void Error(std::string_view message) const;

private:
    std::string source_;
};

/// The JSON object in the file at `path`; nullopt (and an error) when the
/// file cannot be read, is not JSON or is not an object.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path);
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, const LoadReport& report);

/// The file name without folders and extension ("a/b/Idle.json" -> "Idle").
std::string FileStem(std::string_view path);

/// `object[key]` when present and of the right type; `fallback` when absent;
/// `fallback` and an error naming `where` when of the wrong type.
bool ReadBool(const nlohmann::json& object, const char* key, bool fallback, const LoadReport& report,
              std::string_view where);
float ReadFloat(const nlohmann::json& object, const char* key, float fallback, const LoadReport& report,
                std::string_view where);
std::string ReadString(const nlohmann::json& object, const char* key, std::string fallback,
                       const LoadReport& report, std::string_view where);

/// `object[key]` as an array; empty (with an error when present but not an
/// array) otherwise.
const nlohmann::json& ReadArray(const nlohmann::json& object, const char* key, const LoadReport& report,
                                std::string_view where);

} // namespace engine::anim
