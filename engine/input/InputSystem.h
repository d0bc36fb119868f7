#pragma once
// InputSystem: feeds Input from an input source in the engine's input phase
// (phase 1 of every frame).
//
// Usual order: engine.GetOrAddSystem<InputSystem>() (which also clears Input,
// so a new engine starts with nothing held) -> setSource(&source) -> step
// frames. Without a source each frame reports no input: held keys and
// fingers stay held, this frame's edges are cleared.
#include "engine/core/EngineSystem.h"
#include "engine/input/InputSource.h"

namespace engine {

class InputSystem final : public EngineSystem {
public:
    InputSystem();

    /// The source polled every frame, or nullptr for none. Not owned: it must
    /// stay alive while set (set nullptr, or another source, before freeing it).
    void setSource(InputSource* source) { source_ = source; }
    InputSource* source() const { return source_; }

    void PollInput() override;

private:
    InputSource* source_ = nullptr;
};

} // namespace engine
