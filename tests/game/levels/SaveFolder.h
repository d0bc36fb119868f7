/*
 * Gives tests clean global application and menu state for as long as a SaveFolder object lives.
 * Construction clears what an earlier test left and sets the data path, which has to happen before
 * the save directories are prepared; destruction clears the state again.
 */
#pragma once
// SaveFolder: a running engine whose persistent data folder is a fresh
// temporary folder, with helpers that write parks (level file and
// thumbnail) the way the game stores them.
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "game/levels/LoadDefaultScene.h"
#include "game/levels/SlotManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace levels_test {

inline const std::string kParkText =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SavedDatasAll>\n  <datas>\n  </datas>\n"
    "  <isNight>false</isNight>\n</SavedDatasAll>\n";

// The shade fills all four channels, alpha included, so the default picture is a partly
// transparent grey.
inline std::vector<std::uint8_t> PictureBytes(int width = 4, int height = 4, std::uint8_t shade = 180) {
    return engine::Png::Encode(
        {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), shade)});
}

struct SaveFolder {
    SaveFolder() {
        engine::Application::ResetForTests();
        engine::Application::setHeadless(true);
        engine::Application::setPersistentDataPath(folder.path().string());
        Marrowick::Wildmere::LoadDefaultScene::ResetChoice();
        Marrowick::Wildmere::SlotManager::PreparreSaveDirectory();
    }
    ~SaveFolder() {
        Marrowick::Wildmere::LoadDefaultScene::ResetChoice();
        engine::Application::ResetForTests();
    }
    // An empty level or thumb means that file is not written, which is how tests make half a park.
    static void WritePark(const std::string& name, const std::string& level = kParkText,
                          const std::vector<std::uint8_t>& thumb = PictureBytes()) {
        using Marrowick::Wildmere::SlotManager;
        if (!level.empty()) engine::Files::WriteAtomic(SlotManager::NewLevelPath(name), level);
        if (!thumb.empty()) engine::Files::WriteAtomic(SlotManager::NewThumbPath(name), thumb);
    }

    // Members are destroyed in reverse order, so the world is gone before its folder object is.
    engine::test::TempFolder folder;
    engine::testing::TestWorld world;
};

} // namespace levels_test
