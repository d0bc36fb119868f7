#pragma once
// SceneFiles: scenes as JSON files, assets/scenes/<name>.json:
//   { "layers": { "8": "Grid", ... },     (names of the game's layers)
//     "objects": [ <objects, see ObjectBuilder.h> ] }
// Install() makes SceneManager::LoadScene(name) find them. A file that is
// not valid JSON, or not of this shape, is logged naming the file; the
// objects that can be built are built.
#include <filesystem>
#include <string>

namespace engine {

class Scene;

class SceneFiles {
public:
    /// Scenes are looked up in `folder` (default: the assets folder's scenes/).
    static void Install(std::filesystem::path folder = {});
    static std::filesystem::path folder();
    /// Builds the scene file `name` into the active scene; false when the
    /// file is missing or not valid JSON.
    static bool Load(const std::string& name, Scene& scene);
};

} // namespace engine
