#pragma once
// InputSourceChain: one input source made of several, polled in the order
// they were added into the same frame (a window's live input and a script's
// input in one run).
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class InputSourceChain final : public InputSource {
public:
    /// `source` must outlive the chain.
    void Add(InputSource& source) { sources_.push_back(&source); }
    void Poll(InputFrame& next) override;

private:
    std::vector<InputSource*> sources_;
};

} // namespace engine
