// wildmere: the game program (options: engine/app/ProgramOptions.h).
#include "engine/app/Program.h"

int main(int argc, char** argv) {
    engine::Program::Settings settings;
    settings.startScene = "Demo";
    return engine::Program::Main(argc, argv, settings);
}
