/*
 * Carries a folder of recipes through to .glb files in three steps. ReadModelBook loads the
 * palette and the recipes, GenerateAll builds and encodes each model in memory, and WriteModel
 * puts one result on disk. Reading stops at the first problem and returns its message instead of a
 * partial book.
 */
#include "app/tools/modelgen/ModelGenerator.h"

#include <algorithm>

#include "app/tools/modelgen/GlbWriter.h"
#include "app/tools/modelgen/ModelBuilder.h"
#include "app/tools/modelgen/RecipeReader.h"
#include "engine/platform/Files.h"

namespace modelgen {
namespace fs = std::filesystem;

namespace {
constexpr const char* kPaletteFile = "palette.json";

std::vector<fs::path> RecipeFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code failure;
    // The error_code forms of opening and stepping report trouble in failure instead of throwing.
    fs::recursive_directory_iterator it(folder, failure);
    for (const fs::recursive_directory_iterator end; !failure && it != end; it.increment(failure)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const fs::path relative = it->path().lexically_relative(folder);
        // Only the palette at the top is left out, since the whole relative path is compared.
        if (relative != kPaletteFile) files.push_back(relative);
    }
    // Directory order is unspecified; sorting makes the book's order, and which error is met
    // first, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

ModelBookReadResult ReadModelBook(const fs::path& folder) {
    const std::optional<std::string> paletteText = engine::Files::ReadText(folder / kPaletteFile);
    if (!paletteText) return {std::nullopt, "cannot read " + (folder / kPaletteFile).string()};
    // The palette comes first because each recipe's colours are checked against it.
    PaletteReadResult palette = ReadPalette(*paletteText);
    if (!palette.palette) return {std::nullopt, kPaletteFile + std::string(": ") + palette.error};
    ModelBook book{std::move(*palette.palette), {}};
    for (const fs::path& file : RecipeFiles(folder)) {
        const std::optional<std::string> text = engine::Files::ReadText(folder / file);
        if (!text) return {std::nullopt, "cannot read " + (folder / file).string()};
        // "Animaux/Lion.json" becomes "Animaux/Lion", with forward slashes on every platform;
        // ReadRecipe takes the default budget from the part before the slash.
        const std::string path = fs::path(file).replace_extension().generic_string();
        RecipeReadResult recipe = ReadRecipe(*text, path, book.palette);
        if (!recipe.recipe) return {std::nullopt, file.generic_string() + ": " + recipe.error};
        book.recipes.push_back(std::move(*recipe.recipe));
    }
    return {std::move(book), {}};
}

std::vector<GeneratedModel> GenerateAll(const ModelBook& book) {
    std::vector<GeneratedModel> out;
    for (const Recipe& recipe : book.recipes) {
        const Model model = BuildModel(recipe, book.palette);
        // The triangle count and the budget travel together so that the caller can compare them;
        // nothing is rejected here.
        out.push_back({recipe.path + ".glb", EncodeGlb(model), model.triangleCount(), recipe.budget});
    }
    return out;
}

bool WriteModel(const GeneratedModel& model, const fs::path& folder, std::string& error) {
    const fs::path path = folder / model.file;
    // The folder must exist before the file can be written, and a failure there skips the write.
    if (!engine::Files::CreateDirectory(path.parent_path()) || !engine::Files::WriteAtomic(path, model.bytes)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace modelgen
