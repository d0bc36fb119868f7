/*
 * Checks that the quality level starts at the highest of three named steps, is clamped when set
 * out of range and decides whether shadows are on.
 */
#include <gtest/gtest.h>

#include "engine/platform/QualitySettings.h"

using namespace engine;

TEST(QualitySettingsTest, LevelsAreNamedAndClamped) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kHigh);
    struct Case {
        int requested, expected;
        bool shadows;
    };
    const Case cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, true}, {-1, 0, false}, {99, 2, true}};
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.requested);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected) << c.requested;
        EXPECT_EQ(QualitySettings::shadowsEnabled(), c.shadows) << c.requested;
    }
    // The level is static, so High, the level expected at the top, is put back for later tests.
    QualitySettings::SetQualityLevel(QualitySettings::kHigh);
}
