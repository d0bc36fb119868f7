#pragma once
// Shared set-up for the Input tests: a clean Input and log, and frames fed
// from a scripted source.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine::testing {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::Clear();
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    /// One frame whose poll reports `events`.
    void Frame(std::initializer_list<InputEvent> events) {
        const std::vector<InputEvent> list(events);
        source.PushFrame(list);
        Input::BeginFrame(&source);
    }
    /// One frame reporting whatever the source has queued for it.
    void Frame() { Input::BeginFrame(&source); }

    ScriptedInputSource source;
};

} // namespace engine::testing
