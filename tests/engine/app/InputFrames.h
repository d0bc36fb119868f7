#pragma once
// Frames of input as short text ("touch down 0 (10, 20)"), so tests compare
// what sources and the automation port deliver frame by frame and print it
// readably when it differs.
#include <string>
#include <vector>

#include "engine/app/AutomationPort.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSource.h"

namespace engine::testing {

std::string Describe(const InputEvent& e);
/// One string per event of the frame, in order; normalised positions in the
/// frame's pixels, as Input reads them.
std::vector<std::string> Describe(const InputFrame& frame);
/// Polls `source` `frames` times; each poll's events described.
std::vector<std::vector<std::string>> PollFrames(InputSource& source, int frames);
/// Runs `frames` frames as the program does: the port's due commands, then
/// the poll of its input.
std::vector<std::vector<std::string>> RunPort(AutomationPort& port, int frames);

} // namespace engine::testing
