#include "game/ui/GameProgram.h"

#include <cstdlib>

#include "engine/app/ProgramOptions.h"
#include "game/construction/ParkEditor.h"
#include "game/levels/LoadDefaultScene.h"
#include "game/levels/SlotManager.h"
#include "game/services/AdsData.h"
#include "game/services/GameStateDump.h"
#include "game/ui/BoardSceneCheck.h"

namespace Marrowick::Wildmere {

void GameProgram::Install() {
    GameStateDump::Register();
    BoardSceneCheck::Install();
    ChooseStartPark(engine::ProgramOptions::current());
    if (const char* server = std::getenv(kAdsServerVariable)) AdsData::serverBase = server;
}

void GameProgram::ChooseStartPark(const engine::ProgramOptions& options) {
    if (!options.park.empty()) {
        LoadDefaultScene::fileName = options.park;
        LoadDefaultScene::loadStaticLevel = true;
    } else if (!options.templateName.empty()) {
        LoadDefaultScene::levelName = options.templateName;
        LoadDefaultScene::fileName = SlotManager::NewLevelName();
        LoadDefaultScene::loadStaticLevelNew = true;
    }
}

std::vector<engine::ScriptVerbs::Verb> GameProgram::Verbs() {
    return {{"undo",
             [](std::string& error) {
                 error = "nothing to undo";
                 return ParkEditor::Undo();
             }},
            {"redo", [](std::string& error) {
                 error = "nothing to redo";
                 return ParkEditor::Redo();
             }}};
}

} // namespace Marrowick::Wildmere
