// Thumbnails and photos drawn through OpenGL (skipped without a context).
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "game/levels/Galerie.h"
#include "game/levels/ScreenShoot_overview.h"
#include "game/levels/SlotManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/render/GlRenderFixture.h"

using namespace Marrowick::Wildmere;
using engine::SceneObject;

namespace {
// Sets up two cameras: the scene camera, whose background shows in the photo, and a disabled one
// beside ScreenShoot_overview, whose background shows in the thumbnail. A test asks the shooter
// for a picture, steps the world twice and reads the file back.
class ThumbnailGlTest : public engine::testing::GlRenderFixture {
protected:
    void SetUp() override {
        GlRenderFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the rest
        // would run with no GL context.
        if (IsSkipped()) return;
        engine::Application::setPersistentDataPath(folder.path().string());
        SlotManager::PreparreSaveDirectory();
        camera = MakeCamera({0, 10, 0}, {90, 0, 0}, true);
        SceneObject* overview = SceneObject::Create("Overview");
        overviewCamera = overview->AddComponent<engine::Camera>();
        // With a solid clear colour and no models in the scene, the middle pixel has that colour,
        // so it tells which setting the thumbnail was taken with.
        overviewCamera->clearFlags = engine::CameraClearFlags::SolidColor;
        overviewCamera->setEnabled(false);
        shooter = overview->AddComponent<ScreenShoot_overview>();
        shooter->toscreenshoot.emplace_back(camera);
    }
    void TearDown() override { engine::Application::ResetForTests(); }
    // Gives an empty optional for a missing file as well as for one that does not decode as PNG.
    std::optional<engine::PngImage> Read(const std::string& file) {
        const auto bytes = engine::Files::ReadBytes(file);
        return bytes ? engine::Png::Decode(*bytes) : std::nullopt;
    }
    engine::test::TempFolder folder;
    engine::Camera* camera = nullptr;
    engine::Camera* overviewCamera = nullptr;
    ScreenShoot_overview* shooter = nullptr;
};
} // namespace

TEST_F(ThumbnailGlTest, ThumbnailIs512SquarePngAndASecondSaveReplacesIt) {
    overviewCamera->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    shooter->PreparreScreenShoot("park", false);
    shooter->PreparreScreenShoot("other", false); // busy: dropped
    w.world.Step(2);
    ASSERT_TRUE(shooter->ready());
    auto first = Read(SlotManager::NewThumbPath("park"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 512);
    EXPECT_EQ(first->height, 512);
    EXPECT_TRUE(engine::testing::Near(engine::testing::PixelAt(*first, 256, 256), {1, 0, 0, 1}));
    EXPECT_FALSE(engine::Files::Exists(SlotManager::NewThumbPath("other")));

    overviewCamera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    // Same name, new colour: a blue middle pixel shows that the file was replaced and that the
    // shooter takes requests again after finishing one.
    shooter->PreparreScreenShoot("park", false);
    w.world.Step(2);
    auto second = Read(SlotManager::NewThumbPath("park"));
    ASSERT_TRUE(second);
    EXPECT_TRUE(engine::testing::Near(engine::testing::PixelAt(*second, 256, 256), {0, 0, 1, 1}));
}

TEST_F(ThumbnailGlTest, PhotoOfTheScreenGoesToTheAlbumAndTheViewer) {
    SceneObject* album = SceneObject::Create("Album");
    auto* viewer = album->AddComponent<Galerie>();
    shooter->galerie = viewer;
    shooter->CharacterPicture();
    w.world.Step(2);
    ASSERT_EQ(viewer->img.size(), 1u);
    auto photo = Read(viewer->img[0].imgPath);
    ASSERT_TRUE(photo);
    // The photo has the size of the screen, not the 512 square of a thumbnail.
    EXPECT_EQ(photo->width, engine::testing::kWidth);
    EXPECT_EQ(photo->height, engine::testing::kHeight);
    EXPECT_TRUE(engine::testing::Near(engine::testing::PixelAt(*photo, 10, 10), kBackground));
    EXPECT_NE(viewer->img[0].imgTexture, nullptr);
}
