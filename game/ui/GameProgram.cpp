/*
 * Hooks the game into the surrounding program and turns two command-line choices into the park to
 * open. Install() registers the dump sections and the board check, then hands the parsed options
 * to ChooseStartPark(), which writes LoadDefaultScene's static fields for the scene load that
 * follows. Verbs() builds the script commands; undo and redo pass on ParkEditor's result and carry
 * their reason for failing in the error argument.
 */
#include "game/ui/GameProgram.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/ProgramOptions.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Files.h"
#include "game/agents/AnimalDump.h"
#include "game/agents/CharacterDump.h"
#include "game/construction/ParkEditor.h"
#include "game/levels/LoadDefaultScene.h"
#include "game/levels/SlotManager.h"
#include "game/navigation/NavigationVerbs.h"
#include "game/services/AdsData.h"
#include "game/services/GameStateDump.h"
#include "game/ui/BoardSceneCheck.h"

namespace Marrowick::Wildmere {

namespace {
/// Exit code of a --park or --template that names no park.
constexpr int kNoSuchPark = 3;

[[noreturn]] void NoSuchPark(const char* what, const std::string& name, const std::string& where) {
    std::fprintf(stderr, "wildmere: no %s named \"%s\" in %s\n", what, name.c_str(), where.c_str());
    std::exit(kNoSuchPark);
}

} // namespace

void GameProgram::Install() {
    GameStateDump::Register();
    AnimalDump::Register();
    CharacterDump::Register();
    BoardSceneCheck::Install();
    ChooseStartPark(engine::ProgramOptions::current());
    // getenv gives null for an unset variable, and serverBase then keeps the value it had.
    if (const char* server = std::getenv(kAdsServerVariable)) AdsData::serverBase = server;
}

// A name that gives no park ends the program before anything starts.
void GameProgram::ChooseStartPark(const engine::ProgramOptions& options) {
    if (!options.park.empty()) {
        // The name test comes first and short-circuits, so a name such as "../etc" is refused
        // before a path is built from it. When both options are given, --park wins.
        if (!SlotManager::IsValidLevelName(options.park) ||
            !engine::Files::Exists(SlotManager::NewLevelPath(options.park))) {
            NoSuchPark("saved park", options.park, SlotManager::pathMap());
        }
        LoadDefaultScene::fileName = options.park;
        LoadDefaultScene::loadStaticLevel = true;
    } else if (!options.templateName.empty()) {
        if (!SlotManager::IsValidLevelName(options.templateName) ||
            !engine::Resources::Load<engine::TextAsset>("Level/Veldra/" + options.templateName)) {
            NoSuchPark("template park", options.templateName, "Level/Veldra/");
        }
        LoadDefaultScene::levelName = options.templateName;
        // levelName picks the template, while fileName gets a new name of its own, so the new park
        // is not tied to the template's name.
        LoadDefaultScene::fileName = SlotManager::NewLevelName();
        LoadDefaultScene::loadStaticLevelNew = true;
    }
}

std::vector<engine::ScriptVerbs::Verb> GameProgram::Verbs() {
    std::vector<engine::ScriptVerbs::Verb> verbs{{"undo",
                                                  [](std::string& error) {
                                                      // The reason is written before the attempt, so it is
                                                      // already in place when the call returns false.
                                                      error = "nothing to undo";
                                                      return ParkEditor::Undo();
                                                  }},
                                                 {"redo", [](std::string& error) {
                                                      error = "nothing to redo";
                                                      return ParkEditor::Redo();
                                                  }}};
    for (engine::ScriptVerbs::Verb& verb : NavigationVerbs::Verbs()) verbs.push_back(std::move(verb));
    return verbs;
}

} // namespace Marrowick::Wildmere
