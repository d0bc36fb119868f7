// The scene image: drawn smaller at the lower quality levels and stretched
// over the screen, or through the post-process's colour grade.
#include <gtest/gtest.h>

#include "engine/platform/QualitySettings.h"
#include "engine/render/PostProcess.h"
#include "tests/engine/render/GlRenderFixture.h"

using namespace engine;
using engine::testing::Luma;
using engine::testing::Near;
using engine::testing::PixelAt;

namespace {

struct SceneImageTest : engine::testing::GlRenderFixture {
    // The quality level is set by a static call and outlives the test. The second test counts on
    // the high level, where an ungraded scene goes straight to the screen.
    void TearDown() override { QualitySettings::SetQualityLevel(QualitySettings::kHigh); }
};

TEST_F(SceneImageTest, EachQualityLevelDrawsTheSceneAtItsScaleAndShowsTheSameColours) {
    struct Case {
        const char* name;
        int level;
        int sceneWidth; // 0: straight to the screen
    };
    // The products are whole numbers worked from left to right, so the width is multiplied by 3
    // before it is divided and loses nothing earlier.
    const Case cases[] = {{"high", QualitySettings::kHigh, 0},
                          {"medium", QualitySettings::kMedium, engine::testing::kWidth * 3 / 4},
                          {"low", QualitySettings::kLow, engine::testing::kWidth / 2}};
    MakeCamera({0, 0, -5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QualitySettings::SetQualityLevel(c.level);
        const PngImage image = Frame();
        // Read after Frame, since the width belongs to the picture just drawn at the new level.
        EXPECT_EQ(w.system().sceneWidth(), c.sceneWidth);
        EXPECT_TRUE(Near(PixelAt(image, engine::testing::kWidth / 2, engine::testing::kHeight / 2), kBackground));
        EXPECT_TRUE(Near(PixelAt(image, 2, 2), kBackground));
    }
}

TEST_F(SceneImageTest, ThePostProcessGradesTheSceneAndDarkensTheCorners) {
    MakeCamera({0, 0, -5});
    auto* grade = SceneObject::Create("Grade")->AddComponent<PostProcess>();
    // With neutral contrast and warmth, removing the colour leaves the centre as bright as the
    // background, and the vignette is the one setting that can darken the corner.
    grade->saturation = 0.0f;
    grade->contrast = 1.0f;
    grade->warmth = 0.0f;
    grade->vignette = 0.6f;
    const PngImage graded = Frame();
    // Grading needs the scene in an image first, so even the high level no longer draws straight
    // to the screen.
    EXPECT_EQ(w.system().sceneWidth(), engine::testing::kWidth);
    const Color centre = PixelAt(graded, engine::testing::kWidth / 2, engine::testing::kHeight / 2);
    EXPECT_NEAR(centre.r, centre.b, 0.02f) << "no colour left";
    EXPECT_NEAR(Luma(centre), Luma(kBackground), 0.03f);
    EXPECT_LT(Luma(PixelAt(graded, 1, 1)), Luma(centre) - 0.03f) << "the corner is darker";
    grade->setEnabled(false);
    EXPECT_TRUE(Near(PixelAt(Frame(), 1, 1), kBackground)) << "switched off, the picture is as drawn";
    EXPECT_EQ(w.system().sceneWidth(), 0);
}

} // namespace
