// wm_animgen: builds the animals' animation controllers from their recipes.
//
//   wm_animgen RECIPES-FOLDER MODEL-RECIPES-FOLDER OUTPUT-FOLDER
//   wm_animgen assets/animations assets/models assets/Resources/Animations
//
// writes every recipe's controller as <OUTPUT-FOLDER>/<Folder>/<Name>.json and
// prints each file. Run from the repository root to regenerate the committed
// controllers; the output is byte-identical on every run.
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/animgen/AnimationGenerator.h"
#include "app/tools/spritegen/StaleFiles.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 3) {
        std::cerr << "usage: wm_animgen RECIPES-FOLDER MODEL-RECIPES-FOLDER OUTPUT-FOLDER\n";
        return spritegen::kUsageError;
    }
    const animgen::AnimationBookReadResult book = animgen::ReadAnimationBook(args[0]);
    if (!book.recipes) {
        std::cerr << "wm_animgen: " << book.error << "\n";
        return 1;
    }
    const modelgen::ModelBookReadResult models = modelgen::ReadModelBook(args[1]);
    if (!models.book) {
        std::cerr << "wm_animgen: " << models.error << "\n";
        return 1;
    }
    const animgen::GenerateResult made = animgen::GenerateAll(*book.recipes, *models.book);
    if (!made.error.empty()) {
        std::cerr << "wm_animgen: " << made.error << "\n";
        return 1;
    }
    for (const animgen::GeneratedController& controller : made.controllers) {
        std::string error;
        if (!animgen::WriteController(controller, args[2], error)) {
            std::cerr << "wm_animgen: " << error << "\n";
            return 1;
        }
        std::cout << args[2] << "/" << controller.file << "\n";
    }
    return 0;
}
