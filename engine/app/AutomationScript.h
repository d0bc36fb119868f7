#pragma once
// AutomationScript: the text of the automation port, one command per line.
// Screen positions are pixels with the origin at the bottom left; numbers
// may have a fraction; words are matched exactly (lower case).
//
//   wait N                          N frames pass (0..100000000)
//   touch down|move|up|cancel X Y [FINGER]   a finger (default 0; any whole number)
//   tap X Y [FRAMES]                finger 0 down, held FRAMES frames (default 6,
//                                   as long as a child's tap), then up (FRAMES + 1 frames)
//   drag X1 Y1 X2 Y2 N              finger 0 down, N moves (N >= 1), up (N + 2 frames)
//   touch-world down|move|up|cancel X Z [FINGER]   a finger over board position
//                                   (X, 0, Z), through the main camera
//   mouse down|up X Y BUTTON        mouse button 0 (left), 1 (right), 2 (middle)
//   mouse move X Y
//   wheel DX DY                     wheel notches (DY > 0: away from the user)
//   key down|up|press NAME          a key by name (KeyCode.h: "escape", "left shift");
//                                   press: down, up in the next frame (2 frames)
//   click OBJECT-NAME               press the active interface element of that name
//   screenshot FILE                 PNG of the last frame drawn
//   dump FILE                       the state dump (StateDump.h)
//   log FILE                        the log kept so far (Log::entries), one "[level] message"
//                                   line each, as on standard error ("[error] ...")
//   quit                            stop the run before the next frame
//   background                      the program goes to the background, as when its
//                                   window is minimised (Engine::SendApplicationPause)
//   WORD [ARGUMENT]                 a verb the program added (ScriptVerbs.h; the game
//                                   adds "undo" and "redo"); ARGUMENT is the rest of
//                                   the line, for the verbs that take one
//   # comment                       (a line whose first non-blank is '#'); blank lines
//
// NAME, OBJECT-NAME and FILE are the rest of the line (they may hold spaces).
// Parse checks every line before anything runs; Format writes a command back
// in this form (numbers round-trip exactly), so recordings are scripts.
// A UTF-8 byte-order mark at the start is skipped. Lines are at most
// kMaxLineBytes long; messages quote at most 80 bytes of a line, with bytes
// other than printable ASCII escaped (\xNN). Script files hold at most
// kMaxScriptBytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/ScriptCommand.h"

namespace engine {

class AutomationScript {
public:
    static constexpr int kMaxWaitFrames = 100'000'000;
    static constexpr int kTapFrames = 6;
    static constexpr std::size_t kMaxLineBytes = 1000;
    static constexpr std::uintmax_t kMaxScriptBytes = 4 * 1024 * 1024;

    struct Result {
        std::vector<ScriptCommand> commands;
        /// 1-based line of the first bad line; 0 when every line parsed.
        int errorLine = 0;
        /// What is wrong with that line, e.g. "unknown command 'jump'".
        std::string error;
        bool ok() const { return errorLine == 0; }
    };

    /// Parses a whole script; stops at the first bad line.
    static Result Parse(std::string_view text);
    /// The line for `command` (without a line break).
    static std::string Format(const ScriptCommand& command);
};

} // namespace engine
