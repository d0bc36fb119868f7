#pragma once
// Resources: assets under assets/Resources/, loaded by path without
// extension ("Audio/pop", "Animaux/Lion").
//
// Each asset type has a loader (registered by the module that defines the
// type: textures by rendering, clips by sound, ...); TextAsset and Prefab are
// built in, and any registered record type loads from a JSON file as a data
// asset. Loaded assets are cached by type and path and shared.
//
// Templates load from JSON and, through importers a module registers, from
// model files (".glb"). An importer also registers the parts it made
// (meshes, materials, textures) as "<template path>#<part>", so fields name
// them like any asset; loading a part loads its template first.
//
// Paths are relative and never leave the resources folder: absolute paths
// and ".." are refused. A missing or unreadable asset is logged and gives
// null; nothing throws.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

struct Prefab;

class Resources {
public:
    /// What a loader gets: the resource path, the file found, and its bytes.
    struct Source {
        std::string path;
        std::filesystem::path file;
        std::vector<std::uint8_t> bytes;
    };
    template <class T> using Loader = std::function<std::shared_ptr<T>(const Source&)>;

    /// The resources folder (default: the assets folder's Resources/).
    static std::filesystem::path root();
    static void setRoot(std::filesystem::path folder);

    /// Registers how T is loaded from files with one of `extensions`
    /// (".png"; first match wins in this order).
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
        AddLoader(typeid(T), std::move(extensions), [loader](const Source& s) -> std::shared_ptr<void> { return loader(s); });
    }

    /// Lets templates (Prefab) load from files with one of `extensions`
    /// (".glb"), after ".json" and earlier importers.
    static void RegisterTemplateImporter(std::vector<std::string> extensions, Loader<Prefab> importer);

    /// For importers: makes `asset` loadable as `path` ("Models/Lion#Body"),
    /// held by the cache like any loaded asset.
    template <class T>
    static void AddPart(std::string_view path, std::shared_ptr<T> asset) {
        Remember(typeid(T), path, std::move(asset));
    }

    /// The asset at `path`, or null (logged) when missing or unreadable.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        if constexpr (std::is_default_constructible_v<T> && std::is_class_v<T>) {
            if (!HasLoader(typeid(T)) && reflect::TypeRegistry::Find(typeid(T))) return LoadRecord<T>(path);
        }
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }

    /// Every T in `folder` and its subfolders, sorted by resource path.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : ListPaths(typeid(T), folder)) {
            if (auto asset = Load<T>(path)) out.push_back(std::move(asset));
        }
        return out;
    }

    /// The path `asset` was loaded from, or empty.
    static std::string PathOf(const void* asset);
    /// Drops the cache (assets stay alive while held).
    static void UnloadUnusedAssets();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const Source&)>;
    static void AddLoader(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader);
    static bool HasLoader(std::type_index type);
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    static std::vector<std::string> ListPaths(std::type_index type, std::string_view folder);
    /// Reads `path`.json as JSON into `parsed`; false (logged) if it cannot.
    static bool ReadJson(std::string_view path, nlohmann::json& parsed, std::string& file);
    static std::shared_ptr<void> Cached(std::type_index type, std::string_view path);
    static void Remember(std::type_index type, std::string_view path, std::shared_ptr<void> asset);

    template <class T>
    static std::shared_ptr<T> LoadRecord(std::string_view path) {
        if (auto cached = Cached(typeid(T), path)) return std::static_pointer_cast<T>(cached);
        nlohmann::json parsed;
        std::string file;
        if (!ReadJson(path, parsed, file)) return nullptr;
        auto asset = std::make_shared<T>();
        reflect::ReadContext context(file);
        const reflect::TypeInfo& info = *reflect::TypeRegistry::Find(typeid(T));
        if (!parsed.is_object()) {
            context.ReportFieldError(info.name, "a data asset must be a JSON object");
            return nullptr;
        }
        reflect::TypeRegistry::ReadFields(info, asset.get(), parsed, context, info.name);
        context.ResolveReferences();
        Remember(typeid(T), path, asset);
        return asset;
    }
};

} // namespace engine
