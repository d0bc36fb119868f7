// wm_modelgen: builds the game's models from their recipes, and their icons.
//
//   wm_modelgen [--prune] assets/models assets/Resources/Models
//   wm_modelgen --icons assets/Resources/Sprites/ui/models
//
// writes every recipe's model as .glb into the folder, prints each file with
// its triangle count, fails on a model over its triangle budget, and names
// the .glb files there that no recipe makes; --prune deletes those. Run from
// the repository root to regenerate the committed models; the output is
// byte-identical on every run. --icons draws a 256 x 256 icon of every model
// under Resources/Models into <folder>/<Folder>/<Name>.png (needs OpenGL;
// headless works; close but not byte-identical across renderers).
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/tools/modelgen/IconBaker.h"
#include "app/tools/modelgen/ModelGenerator.h"
#include "app/tools/spritegen/StaleFiles.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"

namespace {

constexpr int kIconSize = 256;

int BakeIcons(const std::filesystem::path& folder) {
    std::string error;
    std::unique_ptr<modelgen::IconBaker> baker = modelgen::IconBaker::Create(kIconSize, error);
    if (!baker) {
        std::cerr << "wm_modelgen: no OpenGL for icons: " << error << "\n";
        return 1;
    }
    std::set<std::string> made;
    int failures = 0;
    for (const auto& prefab : engine::Resources::LoadAll<engine::Prefab>("Models")) {
        const std::string file = prefab->path.substr(std::string("Models/").size()) + ".png";
        made.insert(file);
        const std::optional<engine::PngImage> icon = baker->Bake(prefab->path);
        if (!icon || !engine::Files::CreateDirectory((folder / file).parent_path()) ||
            !engine::Files::WriteAtomic(folder / file, engine::Png::Encode(*icon))) {
            std::cerr << "wm_modelgen: cannot make the icon " << (folder / file).string() << "\n";
            ++failures;
            continue;
        }
        std::cout << (folder / file).string() << "\n";
    }
    spritegen::PruneOrReport(spritegen::StaleFiles(folder, ".png", made), true, "wm_modelgen", "no model for");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--icons") return BakeIcons(args[1]);
    const bool prune = spritegen::TakePruneOption(args);
    if (args.size() != 2) {
        std::cerr << "usage: wm_modelgen [--prune] RECIPES-FOLDER OUTPUT-FOLDER | --icons ICON-FOLDER\n";
        return spritegen::kUsageError;
    }
    const modelgen::ModelBookReadResult read = modelgen::ReadModelBook(args[0]);
    if (!read.book) {
        std::cerr << "wm_modelgen: " << read.error << "\n";
        return 1;
    }
    const std::filesystem::path folder = args[1];
    std::set<std::string> made;
    int failures = 0;
    for (const modelgen::GeneratedModel& model : modelgen::GenerateAll(*read.book)) {
        made.insert(model.file);
        if (model.triangles > model.budget) {
            std::cerr << "wm_modelgen: " << model.file << ": " << model.triangles << " triangles, over its budget of "
                      << model.budget << "\n";
            ++failures;
            continue;
        }
        std::string error;
        if (modelgen::WriteModel(model, folder, error)) {
            std::cout << (folder / model.file).string() << " " << model.triangles << "\n";
        } else {
            std::cerr << "wm_modelgen: " << error << "\n";
            ++failures;
        }
    }
    spritegen::PruneOrReport(spritegen::StaleFiles(folder, ".glb", made), prune, "wm_modelgen", "no recipe makes");
    return failures == 0 ? 0 : 1;
}
