// The models committed under assets/Resources/Models: made by the generator
// from assets/models (byte for byte), complete, nothing stale, within their
// triangle budgets, and fit for the game as the engine reads them: every
// model the game names exists, with the nodes the game looks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "app/tools/modelgen/ModelGenerator.h"
#include "engine/assets/GltfReader.h"
#include "engine/platform/Png.h"

namespace modelgen {
namespace {

// The two paths below are built from this one, so it has to stay first: variables like these are
// initialized in the order they are written.
const std::filesystem::path kAssets = WM_ASSETS_DIR;
const std::filesystem::path kModels = kAssets / "Resources/Models";
const std::filesystem::path kIcons = kAssets / "Resources/Sprites/ui/models";
const char* const kRegenerate = "run wm_modelgen assets/models assets/Resources/Models";
const char* const kRebake = "run wm_modelgen --icons assets/Resources/Sprites/ui/models";
constexpr int kIconSize = 256;

// A missing file gives an empty vector and no error, so callers check for emptiness or let the
// decoder refuse it.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Generates the models on first use and keeps them for the other tests. If the model book can't be
// read, the failure is reported in the test that asked first and the list stays empty. ADD_FAILURE
// is used because a fatal assertion can't be used in a function that returns a value.
const std::vector<GeneratedModel>& Generated() {
    static const std::vector<GeneratedModel> models = [] {
        const ModelBookReadResult read = ReadModelBook(kAssets / "models");
        if (!read.book) ADD_FAILURE() << read.error;
        return read.book ? GenerateAll(*read.book) : std::vector<GeneratedModel>{};
    }();
    return models;
}

TEST(CommittedModelsTest, EveryRecipeRegeneratesToTheCommittedBytesWithinItsBudget) {
    // Without this an empty list would pass the loop below with nothing checked.
    ASSERT_FALSE(Generated().empty());
    for (const GeneratedModel& model : Generated()) {
        SCOPED_TRACE(model.file);
        const std::vector<std::uint8_t> committed = ReadBytes(kModels / model.file);
        ASSERT_FALSE(committed.empty()) << "not committed; " << kRegenerate;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both byte arrays.
        EXPECT_TRUE(model.bytes == committed) << "stale; " << kRegenerate;
        EXPECT_LE(model.triangles, model.budget);
        // A model without triangles would stay within its budget, so a lower bound is needed as
        // well.
        EXPECT_GT(model.triangles, 0);
    }
}

TEST(CommittedModelsTest, NothingStaleIsCommitted) {
    // Comparing the two sets works in both directions: a committed file that no recipe makes
    // fails, and so does a generated file that isn't committed.
    std::set<std::string> committed, made;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kModels)) {
        // Paths become relative to the models folder, with forward slashes on all platforms, to
        // match the form of model.file.
        if (entry.is_regular_file()) committed.insert(entry.path().lexically_relative(kModels).generic_string());
    }
    for (const GeneratedModel& model : Generated()) made.insert(model.file);
    EXPECT_EQ(committed, made) << kRegenerate << " --prune";
}

// What the game looks for in a model: its file, and node names in it.
struct Needed {
    const char* file;
    std::vector<std::string> nodes;
};

const std::vector<std::string> kAnimal = {"Body", "Head", "Tail", "Footprint"};
const std::vector<std::string> kCharacter = {"Body", "Head", "Camera", "SitPoint", "ArmL", "ArmR", "LegL", "LegR"};

// Takes the base by value and adds to that copy, so the shared lists stay as they are.
std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const std::vector<Needed>& NeededModels() {
    static const std::vector<Needed> needed = {
        {"Animaux/Lion.glb", With(kAnimal, {"LegFL", "LegFR", "LegBL", "LegBR"})},
        {"Animaux/Elephant.glb", With(kAnimal, {"Trunk", "TrunkTip", "EarL", "EarR", "LegFL", "LegBR"})},
        {"Animaux/Zebra.glb", With(kAnimal, {"Neck", "LegFL", "LegBR"})},
        {"Animaux/Giraffe.glb", With(kAnimal, {"Neck", "LegFL", "LegBR"})},
        {"Animaux/Gazel.glb", With(kAnimal, {"LegFL", "LegBR"})},
        {"Animaux/Crocodile.glb", With(kAnimal, {"Jaw", "TailTip", "LegFL", "LegBR"})},
        {"Animaux/Hippopotamus.glb", With(kAnimal, {"Jaw", "LegFL", "LegBR"})},
        {"Animaux/Flamingo.glb", With(kAnimal, {"Neck", "LegL", "LegR"})},
        {"Personnages/Tobble.glb", kCharacter},
        {"Personnages/Cochon.glb", With(kCharacter, {"Tail", "EarL", "EarR"})},
        {"Personnages/Lapin.glb", With(kCharacter, {"Tail", "EarL", "EarR"})},
        {"Personnages/Renard.glb", With(kCharacter, {"Tail", "EarL", "EarR"})},
        {"Personnages/Ecureil.glb", With(kCharacter, {"Tail", "EarL", "EarR"})},
        {"Batiments/Maison.glb", {"Door", "Window", "WindowLight", "Hotspot1", "Entrance"}},
        {"Batiments/CabaneArbre.glb", {"Hotspot1", "Hotspot2", "Hotspot3", "Ladder"}},
        {"Batiments/Scene.glb", {"StagePoint", "CurtainL", "CurtainR", "LightsGlow"}},
        {"Batiments/Cafe.glb", {"Window", "WindowLight", "Seat1", "Sunshade"}},
        {"Batiments/Grange.glb", {"DoorL", "DoorR", "Hotspot1"}},
        {"Batiments/Phare.glb", {"Lamp", "LampGlow"}},
        {"Decorations/Banc.glb", {"Seat1", "Seat2"}},
        {"Decorations/Lampadaire.glb", {"Lantern", "Glow"}},
        {"Decorations/Barriere.glb", {"Fence"}},
        {"Decorations/Fontaine.glb", {"Basin", "Spout"}},
        {"Decorations/Panneau.glb", {"Board"}},
        {"Decorations/TablePiqueNique.glb", {"Seat1", "Seat2", "Seat3", "Seat4"}},
        {"Flores/ArbreRond.glb", {"Trunk", "Crown"}},
        {"Flores/Sapin.glb", {"Trunk", "Crown"}},
        {"Flores/ArbreFruitier.glb", {"Trunk", "Crown"}},
        {"Flores/Buisson.glb", {"Bush"}},
        {"Flores/Massif.glb", {"Flowers", "Buds"}},
        {"Flores/Palmier.glb", {"Trunk", "Fronds"}},
        {"Flores/Cactus.glb", {"Stem"}},
        {"Structure/MurEnclos.glb", {"Wall"}},
        {"Structure/MurAngle.glb", {"Wall"}},
        {"Structure/Pont.glb", {"Deck", "RailL", "RailR"}},
        {"Structure/Portail.glb", {"GateL", "GateR"}},
        {"Structure/Rochers.glb", {"Rocks"}},
        {"Structure/Abreuvoir.glb", {"Trough", "DrinkPoint"}},
        {"Vehicules/Jeep.glb", {"Seat1", "Seat2", "Seat3", "Exit", "WheelFL", "WheelFR", "WheelBL", "WheelBR"}},
        {"Vehicules/Bateau.glb", {"Hull", "Seat1"}},
        {"Vehicules/Train.glb", {"Engine", "Wagon", "Seat1", "EngineWheelFL", "WagonWheelBR"}},
        {"Vehicules/Montgolfiere.glb", {"Basket", "Envelope", "Burner", "Seat1"}},
        {"Vehicules/Tracteur.glb", {"Seat1", "WheelFL", "WheelBR"}},
    };
    return needed;
}

TEST(CommittedModelsTest, TheEngineReadsEveryModelTheGameNeedsWithItsNodes) {
    for (const Needed& need : NeededModels()) {
        SCOPED_TRACE(need.file);
        // Reads the committed file and not the freshly generated bytes, so the test speaks for
        // what lies in the assets folder. A missing file arrives here as empty bytes and fails at
        // the assertion below, with its name in the trace.
        const engine::GltfReader::Result read = engine::GltfReader::Read(ReadBytes(kModels / need.file), true, {});
        ASSERT_TRUE(read.model) << read.error;
        std::set<std::string> names;
        for (const engine::ModelNode& node : read.model->nodes) names.insert(node.name);
        for (const std::string& name : need.nodes) EXPECT_TRUE(names.contains(name)) << name;
        // Asked of every model in the table, which is why the characters and buildings don't list
        // this node themselves.
        EXPECT_TRUE(names.contains("Footprint"));
    }
}

TEST(CommittedModelsTest, TheBoatStaysOnWaterAndTheBridgeStandsAnywhere) {
    const ModelBookReadResult read = ReadModelBook(kAssets / "models");
    ASSERT_TRUE(read.book) << read.error;
    std::map<std::string, std::string> ground;
    // Recipe paths carry no .glb ending. A path that isn't in the book yields an empty string from
    // operator[] below and so fails its comparison.
    for (const Recipe& recipe : read.book->recipes) ground[recipe.path] = recipe.ground;
    EXPECT_EQ(ground["Vehicules/Bateau"], "water");
    EXPECT_EQ(ground["Structure/Pont"], "any");
    EXPECT_EQ(ground["Animaux/Lion"], "land");
}

TEST(CommittedModelsTest, NightOnlyPartsGlowAndEveryFolderHasSomeByDayAndByNight) {
    std::map<std::string, std::set<std::string>> layersByFolder;
    for (const GeneratedModel& model : Generated()) {
        const engine::GltfReader::Result read = engine::GltfReader::Read(model.bytes, true, {});
        ASSERT_TRUE(read.model) << model.file << ": " << read.error;
        for (const engine::ModelNode& node : read.model->nodes) {
            if (node.layer.empty()) continue;
            // Groups by top folder: Batiments/Maison.glb counts for Batiments. One node with the
            // layer anywhere in a folder is enough.
            layersByFolder[model.file.substr(0, model.file.find('/'))].insert(node.layer);
        }
    }
    // The two lists differ: Decorations need a node on onlyNight, Flores one on onlyDay, and
    // Batiments and Vehicules need both.
    for (const char* folder : {"Batiments", "Decorations", "Vehicules"}) EXPECT_TRUE(layersByFolder[folder].contains("onlyNight")) << folder;
    for (const char* folder : {"Batiments", "Flores", "Vehicules"}) EXPECT_TRUE(layersByFolder[folder].contains("onlyDay")) << folder;
}

// Icons are drawn by the renderer, so they are checked for what they show,
// not byte for byte: one per model, clear around, solid in the middle.
TEST(CommittedModelsTest, EveryModelHasItsIconClearAroundAndSolidInTheMiddle) {
    std::set<std::string> icons, models;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kIcons)) {
        if (entry.is_regular_file()) icons.insert(entry.path().lexically_relative(kIcons).generic_string());
    }
    for (const GeneratedModel& model : Generated()) {
        // Drops the four characters of .glb: Flores/Cactus.glb becomes Flores/Cactus.png.
        const std::string icon = model.file.substr(0, model.file.size() - 4) + ".png";
        models.insert(icon);
        SCOPED_TRACE(icon);
        std::string reason;
        const std::optional<engine::PngImage> image = engine::Png::Decode(ReadBytes(kIcons / icon), &reason);
        ASSERT_TRUE(image) << reason << "; " << kRebake;
        ASSERT_EQ(image->width, kIconSize);
        ASSERT_EQ(image->height, kIconSize);
        // The border value keeps the highest alpha found on the outermost ring of pixels, so a
        // single pixel there that isn't fully clear fails the icon.
        int border = 0, solidInMiddle = 0;
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                // Pixels are four bytes each, row after row, with alpha last: x = 1, y = 1 reads
                // index (256 + 1) * 4 + 3 = 1031.
                const int alpha = image->pixels[(static_cast<std::size_t>(y) * kIconSize + x) * 4 + 3];
                if (x == 0 || y == 0 || x == kIconSize - 1 || y == kIconSize - 1) border = std::max(border, alpha);
                // The middle is where both distances from 128 are below 64, so 65 to 191 on each
                // axis: 127 * 127 = 16129 pixels.
                const bool middle = std::abs(x - kIconSize / 2) < kIconSize / 4 && std::abs(y - kIconSize / 2) < kIconSize / 4;
                if (middle && alpha == 255) ++solidInMiddle;
            }
        }
        EXPECT_EQ(border, 0) << "cut off at the edge";
        // 65536 / 40 is 1638 in integers, so at least 1639 pixels, about a tenth of the middle,
        // must be fully opaque.
        EXPECT_GT(solidInMiddle, kIconSize * kIconSize / 40) << "too little drawn";
    }
    // Equal sets mean that no model is without an icon and no icon is left over from a model that
    // is gone.
    EXPECT_EQ(icons, models) << kRebake;
}

} // namespace
} // namespace modelgen
