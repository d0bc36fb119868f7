/*
 * Turns a folder of animation recipes into controller files in three separate steps.
 * ReadAnimationBook loads every recipe, GenerateAll pairs each with the model recipe of the same
 * path and lays the controller out as text in memory, and WriteController puts one result on disk.
 * The first two stop at the first problem and return only an error, so a caller that checks each
 * result before going on writes nothing from a book with a bad recipe.
 */
#include "app/tools/animgen/AnimationGenerator.h"

#include <algorithm>

#include "app/tools/animgen/AnimationRecipeReader.h"
#include "app/tools/animgen/ControllerBuilder.h"
#include "app/tools/animgen/JsonLayout.h"
#include "engine/platform/Files.h"

namespace animgen {
namespace fs = std::filesystem;

namespace {

// The recipes' paths below `folder`, sorted; empty when it cannot be listed.
std::vector<fs::path> Recipes(const fs::path& folder) {
    std::vector<fs::path> out;
    // With an error code the iterator does not throw on a folder it cannot open but equals the end
    // iterator, so the loop is skipped and the list stays empty.
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, failure))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(entry.path().lexically_relative(folder));
    // Directory order is unspecified; sorting fixes the order of the controllers and which bad
    // recipe is reported first.
    std::sort(out.begin(), out.end());
    return out;
}

// The result points into `models`, so it is valid only as long as that book is unchanged; null
// when no path matches exactly.
const modelgen::Recipe* FindModel(const modelgen::ModelBook& models, const std::string& path) {
    for (const modelgen::Recipe& model : models.recipes)
        if (model.path == path) return &model;
    return nullptr;
}

} // namespace

AnimationBookReadResult ReadAnimationBook(const fs::path& folder) {
    const std::vector<fs::path> files = Recipes(folder);
    if (files.empty()) return {std::nullopt, "no recipes in " + folder.string()};
    std::vector<AnimationRecipe> recipes;
    for (const fs::path& file : files) {
        const std::optional<std::string> text = engine::Files::ReadText(folder / file);
        if (!text) return {std::nullopt, "cannot read " + (folder / file).string()};
        // "Animaux/Lion.json" becomes "Animaux/Lion", with forward slashes on every platform;
        // GenerateAll later builds the output name from it.
        AnimationRecipeReadResult read = ReadAnimationRecipe(*text, fs::path(file).replace_extension().generic_string());
        if (!read.recipe) return {std::nullopt, file.generic_string() + ": " + read.error};
        recipes.push_back(std::move(*read.recipe));
    }
    return {std::move(recipes), {}};
}

GenerateResult GenerateAll(const std::vector<AnimationRecipe>& recipes, const modelgen::ModelBook& models) {
    GenerateResult result;
    for (const AnimationRecipe& recipe : recipes) {
        const modelgen::Recipe* model = FindModel(models, recipe.model);
        std::string error = model ? "" : "no model recipe \"" + recipe.model + "\"";
        // `error` already holds the missing-model message when there is no model; otherwise
        // BuildController fills it, so one return serves both failures.
        const std::optional<nlohmann::json> controller = model ? BuildController(recipe, *model, error) : std::nullopt;
        if (!controller) return {{}, recipe.path + ": " + error};
        result.controllers.push_back({recipe.path + ".json", LayoutJson(*controller)});
    }
    return result;
}

bool WriteController(const GeneratedController& controller, const fs::path& folder, std::string& error) {
    const fs::path path = folder / controller.file;
    // The file name can hold subfolders, so its parent must exist first; if that fails, the write
    // is not tried.
    if (!engine::Files::CreateDirectory(path.parent_path()) || !engine::Files::WriteAtomic(path, controller.text)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace animgen
