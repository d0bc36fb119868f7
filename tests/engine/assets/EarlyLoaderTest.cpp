// Loaders registered from static initialisers, as the rendering, sound and
// animation modules do: the built-in loaders must be complete whatever the
// order. This file's initialiser runs before Resources.cpp's; under the
// sanitizers' strict initialisation-order check (./test) reading a global
// of Resources.cpp that is not yet constructed fails the run.
#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"

using namespace engine;

namespace {
struct EarlyAsset {
    std::size_t size = 0;
};

const bool kEarlyLoader = [] {
    Resources::RegisterLoader<EarlyAsset>({".txt"}, [](const Resources::Source& s) {
        return std::make_shared<EarlyAsset>(EarlyAsset{s.bytes.size()});
    });
    return true;
}();

TEST(EarlyLoaderTest, BuiltInLoadersSurviveARegistrationBeforeTheirFile) {
    ASSERT_TRUE(kEarlyLoader);
    Resources::setRoot(std::string(WM_TEST_DATA_DIR) + "/assets/Resources");
    EXPECT_NE(Resources::Load<Prefab>("Things/Crate"), nullptr);
    EXPECT_NE(Resources::Load<EarlyAsset>("Things/note"), nullptr);
}
} // namespace
