#pragma once
// Codec for asset fields (std::shared_ptr<T> of any loadable asset type):
// read from a resource path string ("Audio/pop"), written back as the path
// the asset was loaded from; an asset made in code is kept by reference
// when a live object is copied. Include this
// in the .cpp that registers a component with asset fields.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Resources.h"
#include "engine/reflect/Codec.h"

namespace engine::reflect {

template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& asset, const nlohmann::json& j, ReadContext& context) {
        if (j.is_null()) {
            asset.reset();
            return;
        }
        if (j.is_object() && j.contains("live") && j["live"].is_number_unsigned()) {
            asset = std::static_pointer_cast<T>(context.LiveAsset(j["live"].get<std::size_t>()));
            return;
        }
        if (!j.is_string()) throw FieldError("expected a resource path, got " + j.dump());
        asset = Resources::Load<T>(j.get<std::string>());
        if (!asset) context.ReportFieldError("asset", "cannot load '" + j.get<std::string>() + "'");
    }
    static nlohmann::json Write(const std::shared_ptr<T>& asset, const WriteContext& context) {
        if (!asset) return nullptr;
        const std::string path = Resources::PathOf(asset.get());
        if (!path.empty()) return path;
        // The table is untyped; the same field type reads it back.
        return {{"live", context.KeepAsset(std::const_pointer_cast<std::remove_const_t<T>>(asset))}};
    }
};

} // namespace engine::reflect
