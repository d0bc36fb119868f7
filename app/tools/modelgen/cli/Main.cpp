// wm_modelgen: builds the game's models from their recipes.
//
//   wm_modelgen [--prune] assets/models assets/Resources/Models
//
// writes every recipe's model as .glb into the folder, prints each file with
// its triangle count, fails on a model over its triangle budget, and names
// the .glb files there that no recipe makes; --prune deletes those. Run from
// the repository root to regenerate the committed models; the output is
// byte-identical on every run.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/tools/modelgen/ModelGenerator.h"
#include "app/tools/spritegen/StaleFiles.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool prune = spritegen::TakePruneOption(args);
    if (args.size() != 2) {
        std::cerr << "usage: wm_modelgen [--prune] RECIPES-FOLDER OUTPUT-FOLDER\n";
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
