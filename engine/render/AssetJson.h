#pragma once
// AssetJson: reading one render asset file (material, mesh, sprite) written
// as a JSON object — typed values with the engine's data forms (Codec.h),
// every problem logged with the file's name, unknown keys reported so typos
// show, and the value's default kept wherever something cannot be read.
//
// Usual order: AssetJson::Parse(text, file) -> Get<T>(key, fallback) ... ->
// ReportUnknownKeys({...}).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/Codec.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

class AssetJson {
public:
    /// The object in `text`; nullopt (after Log::Error naming `file`) when
    /// `text` is not a JSON object.
    static std::optional<AssetJson> Parse(std::string_view text, const std::string& file);
    AssetJson(nlohmann::json object, const std::string& file);

    const nlohmann::json& json() const { return object_; }
    const std::string& file() const { return context_.file(); }
    bool Has(const char* key) const { return object_.contains(key); }

    /// The value at `key` read as T, or `fallback` when absent or unreadable (logged).
    template <class T>
    T Get(const char* key, T fallback) const {
        if (!Has(key)) return fallback;
        return Read(object_.at(key), key, std::move(fallback));
    }
    /// `value` read as T, or `fallback` (logged under `where`).
    template <class T>
    T Read(const nlohmann::json& value, const std::string& where, T fallback) const {
        T out = fallback;
        try {
            reflect::Codec<T>::Read(out, value, context_);
        } catch (const std::exception& e) {
            Error(where + ": " + e.what());
            return fallback;
        }
        return out;
    }

    /// Logs every key not in `known`.
    void ReportUnknownKeys(const std::vector<std::string_view>& known) const;
    /// Logs "<file>: <what>" as an error.
    void Error(const std::string& what) const;

private:
    nlohmann::json object_;
    mutable reflect::ReadContext context_;
};

} // namespace engine
