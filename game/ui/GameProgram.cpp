#include "game/ui/GameProgram.h"

#include "game/agents/AnimalDump.h"
#include "game/construction/ParkEditor.h"
#include "game/navigation/NavigationVerbs.h"
#include "game/services/GameStateDump.h"
#include "game/ui/BoardSceneCheck.h"

namespace Marrowick::Wildmere {

void GameProgram::Install() {
    GameStateDump::Register();
    AnimalDump::Register();
    BoardSceneCheck::Install();
}

std::vector<engine::ScriptVerbs::Verb> GameProgram::Verbs() {
    std::vector<engine::ScriptVerbs::Verb> verbs{{"undo",
                                                  [](std::string& error) {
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
