#pragma once
// ProgramRun: runs the wildmere program as a child process (started
// directly, no shell) in a folder of its own, and keeps what it printed and
// its exit code. The child never sees a display, so every run is headless.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

/// A signal sent to the running program once `whenWritten` (relative to the
/// run's folder) exists; no signal by default.
struct ProgramInterrupt {
    int signal = 0;
    std::filesystem::path whenWritten;
};

struct ProgramRun {
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error

    /// Runs wildmere with `arguments` in `folder` (its working directory);
    /// `environment` ("NAME=value") is added to the test's own, replacing
    /// variables of the same name.
    static ProgramRun Start(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment = {}, const ProgramInterrupt& interrupt = {});
};

} // namespace engine::testing
