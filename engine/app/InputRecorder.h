#pragma once
// InputRecorder: an input source that passes on what another source reports
// and writes it down as an automation script (AutomationScript.h), so the
// session replays exactly: every poll is one frame, each event becomes one
// command in the frame it was reported in, and `wait N` commands stand for
// the frames between. Normalised positions are written in pixels.
//
// Usual order: InputRecorder(liveSource) -> give the recorder to the input
// system instead of the live source -> frames -> Script() (or WriteTo).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/ScriptCommand.h"
#include "engine/input/InputSource.h"

namespace engine {

class InputRecorder final : public InputSource {
public:
    /// `inner` must outlive the recorder. `header` is written first as
    /// comment lines (one per line of it); empty for none.
    explicit InputRecorder(InputSource& inner, std::string header = {});

    void Poll(InputFrame& next) override;

    /// The recording so far, ending with a wait up to the last frame polled.
    std::string Script() const;
    /// Writes Script() to `path` (atomically); false (logged) on failure.
    bool WriteTo(const std::filesystem::path& path) const;

    std::uint64_t frames() const { return polls_; }

private:
    void Record(const InputEvent& event, const InputFrame& frame);
    void WaitUntil(std::uint64_t frame);

    InputSource& inner_;
    std::string header_;
    std::vector<ScriptCommand> commands_;
    std::uint64_t polls_ = 0;
    std::uint64_t cursor_ = 0; // the frame the recorded commands have reached
};

} // namespace engine
