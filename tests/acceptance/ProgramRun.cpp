/*
 * Runs the game as a child process and returns its exit code and output. Start prepares the
 * argument and environment lists, spawns the child with its output sent to two files in the given
 * folder, may signal it once a certain file appears, then waits for its end and reads both files
 * back. Because the output goes to files, no pipe can fill up and stall the child while Start
 * waits.
 */
#include "tests/acceptance/ProgramRun.h"

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <fstream>
#include <sstream>

extern char** environ;

namespace engine::testing {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The test's environment without a display, with `added` ("NAME=value")
/// replacing variables of the same name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& added) {
    auto replaced = [&added](const std::string& variable) {
        // The name keeps its "=", so an added "HOME=x" replaces HOME but not a variable called
        // HOMEPAGE.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        return std::any_of(added.begin(), added.end(), [&name](const std::string& a) { return a.starts_with(name); });
    };
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        const std::string variable = *v;
        const bool display = variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=");
        if (!display && !replaced(variable)) variables.push_back(variable);
    }
    variables.insert(variables.end(), added.begin(), added.end());
    return variables;
}

// The pointers refer into the strings themselves, so the vector must outlive them and stay
// unchanged until the spawn. The null at the end marks where the list stops.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProgramRun ProgramRun::Start(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment, const ProgramInterrupt& interrupt) {
    ProgramRun run;
    const std::filesystem::path outFile = folder / ".wildmere-stdout";
    const std::filesystem::path errFile = folder / ".wildmere-stderr";

    std::vector<std::string> argv = {WM_WILDMERE_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = ChildEnvironment(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added, so the output files are opened
    // after the change of folder; a relative folder would then be looked up from inside itself.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number directly instead of setting errno.
    if (failed != 0) {
        run.err = std::string("cannot start the program: ") + std::strerror(failed);
        return run;
    }
    int status = 0;
    bool ended = false;
    if (interrupt.signal) {
        // Waits up to a minute for the file, or until the program ends.
        for (int tries = 0; tries < 6000 && !ended; ++tries) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended && std::filesystem::exists(folder / interrupt.whenWritten)) {
                kill(pid, interrupt.signal);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Skipped when the loop has already reaped the child, whose status would be gone by now. If
    // the minute passes without the file, no signal is sent and this waits for as long as the
    // program runs.
    if (!ended) waitpid(pid, &status, 0);
    // Death by a signal is reported the way shells do it: SIGTERM, 15, gives 143.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(outFile);
    run.err = ReadAll(errFile);
    return run;
}

} // namespace engine::testing
