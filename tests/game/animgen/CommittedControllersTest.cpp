// The animals' controllers committed under assets/Resources/Animations/Animaux:
// made by the generator from assets/animations (byte for byte) on the model
// recipes of assets/models, and nothing stale beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/tools/animgen/AnimationGenerator.h"
#include "engine/platform/Files.h"

namespace animgen {
namespace {

const std::filesystem::path kAssets = WM_ASSETS_DIR;
// The generator's `file` names are taken relative to this folder and already carry the "Animaux/"
// part, which is why the second test puts that prefix back before it looks a name up.
const std::filesystem::path kControllers = kAssets / "Resources/Animations";
const char* const kRegenerate = "run wm_animgen assets/animations assets/models assets/Resources/Animations";

GenerateResult Generated() {
    const AnimationBookReadResult book = ReadAnimationBook(kAssets / "animations");
    const modelgen::ModelBookReadResult models = modelgen::ReadModelBook(kAssets / "models");
    // Either book failing gives an empty controller list and both error texts joined. The first
    // test stops on that text. The second does not look at it, so there a failed read shows up as
    // every file on disk having no recipe.
    if (!book.recipes || !models.book) return {{}, book.error + models.error};
    return GenerateAll(*book.recipes, *models.book);
}

TEST(CommittedControllersTest, EveryRecipeRegeneratesToTheCommittedText) {
    const GenerateResult made = Generated();
    ASSERT_EQ(made.error, "");
    ASSERT_EQ(made.controllers.size(), 8u) << "one per animal";
    for (const GeneratedController& controller : made.controllers) {
        SCOPED_TRACE(controller.file);
        const std::optional<std::string> committed = engine::Files::ReadText(kControllers / controller.file);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(committed.has_value()) << "not committed; " << kRegenerate;
        // Compared inside EXPECT_TRUE so that a mismatch prints the hint and not two whole
        // controller texts.
        EXPECT_TRUE(*committed == controller.text) << "stale; " << kRegenerate;
    }
}

TEST(CommittedControllersTest, NothingStaleIsCommittedBesideThem) {
    std::set<std::string> made;
    for (const GeneratedController& controller : Generated().controllers) made.insert(controller.file);
    for (const auto& entry : std::filesystem::directory_iterator(kControllers / "Animaux"))
        EXPECT_TRUE(made.count("Animaux/" + entry.path().filename().string())) << entry.path() << " has no recipe";
}

} // namespace
} // namespace animgen
