/*
 * Polls each added source in turn into the same frame.
 */
#include "engine/app/InputSourceChain.h"

namespace engine {

void InputSourceChain::Poll(InputFrame& next) {
    for (InputSource* source : sources_) source->Poll(next);
}

} // namespace engine
