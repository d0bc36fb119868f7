// wildmere: the game program (options: engine/app/ProgramOptions.h). It
// starts on the menu; `--scene Game` opens the park directly (with --park or
// --template to choose it), `--scene Demo` shows the engine's demo scene.
#include "engine/app/Program.h"
#include "game/ui/GameProgram.h"

int main(int argc, char** argv) {
    engine::Program::Settings settings;
    settings.startScene = "Menu";
    settings.install = &Marrowick::Wildmere::GameProgram::Install;
    settings.verbs = Marrowick::Wildmere::GameProgram::Verbs();
    return engine::Program::Main(argc, argv, settings);
}
