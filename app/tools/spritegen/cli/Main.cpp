// wm_spritegen: draws the game's sprites and icons from their description.
//
//   wm_spritegen [--prune] assets/sprites/sprites.json assets/Resources/Sprites [file...]
//
// writes every described picture (or only the named ones, given as their
// path below the folder without ".png": "grass_0", "ui/paint_3") as PNG into
// the folder, and names the PNG files there that the description no longer
// has; --prune deletes those. Run from the repository root to regenerate the
// committed sprites; the output is byte-identical on every run.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/tools/spritegen/SpriteBookReader.h"
#include "app/tools/spritegen/SpriteGenerator.h"
#include "app/tools/spritegen/StaleFiles.h"
#include "engine/platform/Files.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool prune = spritegen::TakePruneOption(args);
    if (args.size() < 2) {
        std::cerr << "usage: wm_spritegen [--prune] SPRITES.json OUTPUT-FOLDER [FILE...]\n";
        return spritegen::kUsageError;
    }
    const std::filesystem::path input = args[0];
    const std::filesystem::path folder = args[1];
    const std::set<std::string> only(args.begin() + 2, args.end());

    const std::optional<std::string> text = engine::Files::ReadText(input);
    if (!text) {
        std::cerr << "wm_spritegen: cannot read " << input.string() << "\n";
        return 1;
    }
    const spritegen::SpriteBookReadResult read = spritegen::ReadSpriteBook(*text);
    if (!read.book) {
        std::cerr << "wm_spritegen: " << input.string() << ": " << read.error << "\n";
        return 1;
    }
    std::set<std::string> described;
    for (const spritegen::SpriteSet& set : read.book->sets) {
        for (const spritegen::Picture& picture : set.pictures) described.insert(spritegen::FileOf(set, picture));
    }
    for (const std::string& name : only) {
        if (!described.contains(name + ".png")) {
            std::cerr << "wm_spritegen: no picture is written to '" << name << ".png'\n";
            return 1;
        }
    }
    int failures = 0;
    for (const spritegen::GeneratedSprite& sprite : spritegen::GenerateAll(*read.book)) {
        if (!only.empty() && !only.contains(sprite.file.substr(0, sprite.file.size() - 4))) continue;
        std::string error;
        if (spritegen::WriteSprite(sprite, folder, error)) {
            std::cout << (folder / sprite.file).string() << "\n";
        } else {
            std::cerr << "wm_spritegen: " << error << "\n";
            ++failures;
        }
    }
    // ui/models holds the model generator's icons.
    spritegen::PruneOrReport(spritegen::StaleFiles(folder, ".png", described, "ui/models"), prune, "wm_spritegen",
                             "not in the description:");
    return failures == 0 ? 0 : 1;
}
