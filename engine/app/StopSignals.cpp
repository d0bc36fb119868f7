/*
 * Swaps in signal handlers for the lifetime of an instance; the handler just stores the signal
 * number, which received() reports when polled.
 */
#include "engine/app/StopSignals.h"

namespace engine {
namespace {

volatile std::sig_atomic_t gReceived = 0;

extern "C" void RecordSignal(int signal) { gReceived = signal; }

void Catch(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = RecordSignal;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &previous);
}

} // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal arriving right after is not erased.
    gReceived = 0;
    Catch(SIGTERM, previousTerm_);
    Catch(SIGINT, previousInt_);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
}

int StopSignals::received() { return gReceived; }

} // namespace engine
