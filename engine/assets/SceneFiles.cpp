/*
 * Loads scenes from JSON files and connects that to SceneManager. Install may set the folder and
 * registers two callbacks: one tells whether a scene name has a file, the other, Load, reads it.
 * Load names the layers, builds the listed objects as roots and resolves references at the end,
 * with one ReadContext collecting errors under the file's name.
 */
#include "engine/assets/SceneFiles.h"

#include <cstdlib>
#include <fstream>

#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/ReadContext.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
// Worked out on the first call and then kept: a root of assets/Resources gives assets/scenes. A
// later Resources::setRoot doesn't move it; Install with a folder does.
fs::path& Folder() {
    static fs::path folder = Resources::root().parent_path() / "scenes";
    return folder;
}

fs::path FileOf(const std::string& name) { return Folder() / (name + ".json"); }

// Scene names come from data and saved state: plain names only.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

void ReadLayers(const nlohmann::json& layers, reflect::ReadContext& context) {
    if (!layers.is_object()) {
        context.ReportFieldError("layers", "expected an object of index: name");
        return;
    }
    for (const auto& [index, name] : layers.items()) {
        char* end = nullptr;
        const long layer = std::strtol(index.c_str(), &end, 10);
        // `end` stops at the first character that is not part of the number, so "8x" is refused
        // while "8" names layer 8. A bad entry is skipped and the others still apply.
        if (*end || layer < 0 || layer >= LayerMask::kLayerCount || !name.is_string()) {
            context.ReportFieldError("layers", "bad layer entry \"" + index + "\"");
            continue;
        }
        LayerMask::SetLayerName(static_cast<int>(layer), name.get<std::string>());
    }
}
} // namespace

void SceneFiles::Install(fs::path folder) {
    if (!folder.empty()) Folder() = std::move(folder);
    SceneManager::SetLoader(
        [](const std::string& name) {
            std::error_code ec;
            // The name is checked first, so one with a slash or backslash never becomes a path.
            return PlainName(name) && fs::is_regular_file(FileOf(name), ec);
        },
        &SceneFiles::Load);
}

fs::path SceneFiles::folder() { return Folder(); }

bool SceneFiles::Load(const std::string& name, Scene& scene) {
    const fs::path file = FileOf(name);
    std::ifstream in(file, std::ios::binary);
    // A file that could not be opened also parses to a discarded value, so it gets the same error
    // as bad JSON.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        Log::Error("Scene file '" + file.string() + "' is not a JSON object");
        return false;
    }
    reflect::ReadContext context(file.string());
    // Must come before the objects: LayerOf looks up their "layer" names while they are being
    // built.
    if (data.contains("layers")) ReadLayers(data["layers"], context);
    if (data.contains("objects") && data["objects"].is_array()) {
        for (const nlohmann::json& object : data["objects"]) ObjectBuilder::Build(object, nullptr, context);
    } else {
        context.ReportFieldError("scene", "expected \"objects\": [ ... ]");
    }
    context.setRoots(scene.GetRootGameObjects(), true);
    // Runs after the loop, so an object can refer to one listed after it.
    context.ResolveReferences();
    return true;
}

} // namespace engine
