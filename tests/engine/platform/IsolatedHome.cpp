// Points HOME, XDG_DATA_HOME and the persistent data folder of the whole
// test program at a temporary folder, so no test can ever read or write the
// real home, even one that falls back to the defaults by mistake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/Application.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

class IsolatedHome : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<engine::test::TempFolder>();
        ::setenv("HOME", home_->path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (*home_ / "xdg").c_str(), 1);
        engine::Application::ResetForTests();
    }
    void TearDown() override { home_.reset(); }

private:
    std::unique_ptr<engine::test::TempFolder> home_;
};

[[maybe_unused]] const auto* const kIsolatedHome = ::testing::AddGlobalTestEnvironment(new IsolatedHome);

} // namespace
