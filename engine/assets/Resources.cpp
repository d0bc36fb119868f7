/*
 * Finds, loads and caches assets by type and relative path. A load looks in the cache first, then
 * picks the type's loader, checks the path, tries the loader's extensions in order, reads the
 * bytes and hands them to the loader; only a non-null result is remembered. A path with '#' goes
 * through its template instead, whose importer puts the parts in the cache. Loaders, importers,
 * cache and reverse paths share one table set, created on first use so that registration can
 * happen during static initialisation.
 */
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The order of `extensions` is the order in which files are tried. `load` returns a type-erased
// pointer that Resources::Load casts back to T, so an entry must produce the very type it is
// registered under.
struct LoaderEntry {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const Resources::Source&)> load;
};

// A function-local constant: other files' static initialisers register
// loaders, so nothing here may depend on this file's own initialisation order.
const std::vector<std::string>& JsonExtensions() {
    static const std::vector<std::string> extensions = {".json"};
    return extensions;
}

std::shared_ptr<void> LoadText(const Resources::Source& s) {
    auto asset = std::make_shared<TextAsset>();
    asset->name = s.file.stem().string();
    asset->bytes = s.bytes;
    return asset;
}

std::shared_ptr<void> LoadPrefab(const Resources::Source& s) {
    auto prefab = std::make_shared<Prefab>();
    prefab->path = s.path;
    // The last argument turns parse exceptions off: bad JSON comes back as a discarded value,
    // which the next check refuses.
    prefab->root = nlohmann::json::parse(s.bytes.begin(), s.bytes.end(), nullptr, false);
    if (prefab->root.is_discarded() || !prefab->root.is_object()) {
        Log::Error("Template '" + s.file.string() + "' is not a JSON object");
        return nullptr;
    }
    // A template without a "name" takes the file's, so objects built from it inherit that unless
    // they set their own.
    if (!prefab->root.contains("name")) prefab->root["name"] = s.file.stem().string();
    return prefab;
}

struct Tables {
    fs::path root;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    // Template importers by file extension (".glb").
    std::map<std::string, Resources::Loader<Prefab>> importers;
    // The type is part of the key, so one path can hold a TextAsset and a Prefab side by side.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // Keyed by address, for PathOf. An address identifies an asset only while that asset lives, so
    // these entries go together with the cache that keeps the assets alive.
    std::unordered_map<const void*, std::string> paths;

    Tables() {
        const char* env = std::getenv("WM_ASSETS_DIR");
        // A non-empty environment variable wins; unset or empty falls back to the value built into
        // the program.
        root = fs::path(env && *env ? env : WM_ASSETS_DIR) / "Resources";
        loaders[typeid(TextAsset)] = {{".txt", ".json", ".xml", ".bytes", ".csv", ".md"}, LoadText};
        // The extension of the file found decides who reads it: a registered importer if there is
        // one, else the JSON reader. The lambda keeps `this`, so Tables must stay at one address,
        // as the static in Get() does.
        loaders[typeid(Prefab)] = {JsonExtensions(), [this](const Resources::Source& s) -> std::shared_ptr<void> {
                                       auto importer = importers.find(s.file.extension().string());
                                       if (importer == importers.end()) return LoadPrefab(s);
                                       return importer->second(s);
                                   }};
    }
};

Tables& Get() {
    static Tables tables;
    return tables;
}

// Resource paths come from data: keep them inside the resources folder.
bool SafeRelative(std::string_view path) {
    const fs::path p(path);
    // Joining an absolute path to the root would replace the root altogether, so it is refused
    // before any join.
    if (p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name. An empty
    // path passes, which lets ListPaths start at the root folder.
    for (const fs::path& part : p) {
        if (part == "..") return false;
    }
    return true;
}

bool ReadBytes(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A type without a loader counts as a JSON record, the same rule by which Load sends it to
// LoadRecord.
const std::vector<std::string>& ExtensionsOf(std::type_index type) {
    auto& loaders = Get().loaders;
    auto it = loaders.find(type);
    return it == loaders.end() ? JsonExtensions() : it->second.extensions;
}

/// The file for `path` with the first of `extensions` that exists.
std::optional<fs::path> FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    for (const std::string& ext : extensions) {
        // The extension is appended, not swapped, so "level.1" looks for "level.1.json". With the
        // error code, a file that cannot be examined counts as absent instead of throwing.
        fs::path file = Get().root / (std::string(path) + ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}
} // namespace

fs::path Resources::root() { return Get().root; }

void Resources::setRoot(fs::path folder) {
    Get().root = std::move(folder);
    // Cached entries are keyed by path relative to the old folder, and the same path may name
    // another file in the new one.
    UnloadUnusedAssets();
}

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader) {
    // Registering a type again replaces its earlier loader; assets already cached stay.
    Get().loaders[type] = {std::move(extensions), std::move(loader)};
}

void Resources::RegisterTemplateImporter(std::vector<std::string> extensions, Loader<Prefab> importer) {
    LoaderEntry& entry = Get().loaders[typeid(Prefab)];
    for (std::string& ext : extensions) {
        // Adds an extension once, at the end: with ".json" then ".glb", Lion.json is chosen over
        // Lion.glb. Registering the same extension again replaces its importer and keeps its place
        // in the order.
        if (std::find(entry.extensions.begin(), entry.extensions.end(), ext) == entry.extensions.end())
            entry.extensions.push_back(ext);
        Get().importers[std::move(ext)] = importer;
    }
}

bool Resources::HasLoader(std::type_index type) { return Get().loaders.count(type) > 0; }

std::shared_ptr<void> Resources::Cached(std::type_index type, std::string_view path) {
    auto& cache = Get().cache;
    auto it = cache.find({type, std::string(path)});
    return it == cache.end() ? nullptr : it->second;
}

void Resources::Remember(std::type_index type, std::string_view path, std::shared_ptr<void> asset) {
    // Must come before the next line, which moves `asset` away and leaves it null.
    Get().paths[asset.get()] = std::string(path);
    Get().cache[{type, std::string(path)}] = std::move(asset);
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    if (auto cached = Cached(type, path)) return cached;
    // "<template>#<part>": importing the template registers its parts.
    if (const std::size_t hash = path.find('#'); hash != std::string_view::npos) {
        if (LoadErased(typeid(Prefab), path.substr(0, hash))) {
            if (auto part = Cached(type, path)) return part;
        }
        Log::Warning("Resources: nothing at '" + std::string(path) + "'");
        return nullptr;
    }
    auto& loaders = Get().loaders;
    auto loader = loaders.find(type);
    if (loader == loaders.end()) {
        Log::Error(std::string("Resources: no loader for the type of '") + std::string(path) + "'");
        return nullptr;
    }
    if (!SafeRelative(path)) {
        Log::Error("Resources: refused path '" + std::string(path) + "'");
        return nullptr;
    }
    auto file = FindFile(path, loader->second.extensions);
    if (!file) {
        Log::Warning("Resources: nothing at '" + std::string(path) + "'");
        return nullptr;
    }
    Source source{std::string(path), *file, {}};
    if (!ReadBytes(*file, source.bytes)) {
        Log::Error("Resources: cannot read '" + file->string() + "'");
        return nullptr;
    }
    std::shared_ptr<void> asset;
    try {
        asset = loader->second.load(source);
    } catch (const std::exception& e) {
        Log::Error("Resources: '" + file->string() + "': " + e.what());
    }
    // A failed load is not remembered, so the next request tries the file again.
    if (asset) Remember(type, path, asset);
    return asset;
}

// Sets `file` as soon as a file is found, so the caller can name it in later errors. Any valid
// JSON value is accepted here; LoadRecord checks that it is an object.
bool Resources::ReadJson(std::string_view path, nlohmann::json& parsed, std::string& file) {
    if (!SafeRelative(path)) {
        Log::Error("Resources: refused path '" + std::string(path) + "'");
        return false;
    }
    auto found = FindFile(path, JsonExtensions());
    if (!found) {
        Log::Warning("Resources: nothing at '" + std::string(path) + "'");
        return false;
    }
    file = found->string();
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(*found, bytes)) {
        Log::Error("Resources: cannot read '" + file + "'");
        return false;
    }
    parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded()) {
        Log::Error("Resources: '" + file + "' is not valid JSON");
        return false;
    }
    return true;
}

std::vector<std::string> Resources::ListPaths(std::type_index type, std::string_view folder) {
    // The set gives sorted order and merges files that differ only in extension: Lion.json and
    // Lion.glb give one path.
    std::set<std::string> paths;
    if (!SafeRelative(folder)) {
        Log::Error("Resources: refused path '" + std::string(folder) + "'");
        return {};
    }
    const fs::path base = Get().root;
    const fs::path start = base / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(start, ec)) return {};
    const auto& extensions = ExtensionsOf(type);
    // Stepping with an error code ends the walk on a failure and keeps the paths found so far,
    // where the plain ++ would throw.
    for (auto it = fs::recursive_directory_iterator(start, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        // Relative to the root, not to `folder`, and without extension, so each result can go
        // straight to Load: Animaux/Big/Lion.json gives "Animaux/Big/Lion".
        fs::path relative = fs::relative(it->path(), base, ec);
        relative.replace_extension();
        paths.insert(relative.generic_string());
    }
    return {paths.begin(), paths.end()};
}

// For a part this is the full "<template>#<part>" path. After UnloadUnusedAssets it is empty even
// for assets still held elsewhere.
std::string Resources::PathOf(const void* asset) {
    auto& paths = Get().paths;
    auto it = paths.find(asset);
    return it == paths.end() ? std::string() : it->second;
}

// Empties the whole cache, assets in use included, so a later Load makes a new instance beside one
// still held. The paths must go too: a freed address could be reused by another object, and PathOf
// would give it the old path.
void Resources::UnloadUnusedAssets() {
    Get().cache.clear();
    Get().paths.clear();
}

} // namespace engine
