/*
 * Checks the photo album against real files, and with it the overview picture, the random id text
 * and the round mask. The album tests write small pictures whose brightness encodes their number,
 * open a Galerie over the folder, then move or remove and compare which textures are held and
 * which shade is on display. Photos have to be written before the album is opened to be in its
 * list from the start; later ones go in through UpdateImage.
 */
#include <gtest/gtest.h>


#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/levels/Galerie.h"
#include "game/levels/Guid.h"
#include "game/levels/MakeTexture.h"
#include "game/levels/ScreenShoot_overview.h"
#include "engine/render/Texture2D.h"
#include "tests/game/levels/SaveFolder.h"

using namespace Marrowick::Wildmere;
using engine::SceneObject;

namespace {
struct AlbumTest : ::testing::Test, levels_test::SaveFolder {
    // Photo i is named "p<i>.png" and has shade 10 * i, so a shade read back identifies the photo:
    // 30 means p3. Keep count at 10 or below, since "p10" sorts before "p2" and list position and
    // number would then part ways.
    void AddPhotos(int count) {
        engine::Files::CreateDirectory(Galerie::AlbumPath());
        // Written out of name order: the album lists by name.
        for (int i = count - 1; i >= 0; --i) {
            engine::Files::WriteAtomic(Galerie::AlbumPath() + "p" + std::to_string(i) + ".png",
                                       levels_test::PictureBytes(2, 2, static_cast<std::uint8_t>(10 * i)));
        }
    }
    // The root stays inactive until the buttons, image and panels are assigned, so whatever
    // Galerie does on activation finds them set. The modes object starts inactive, which lets a
    // test see the album switch it back on.
    Galerie* Open() {
        SceneObject* root = SceneObject::Create("Album");
        root->SetActive(false);
        auto* g = root->AddComponent<Galerie>();
        g->galerie_access = SceneObject::Create("Access")->AddComponent<engine::Button>();
        g->BT_next = SceneObject::Create("Next")->AddComponent<engine::Button>();
        g->BT_prev = SceneObject::Create("Prev")->AddComponent<engine::Button>();
        g->rawImage = SceneObject::Create("Photo")->AddComponent<engine::RawImage>();
        g->GO_galerie = SceneObject::Create("Panel");
        g->BTS_Mode = SceneObject::Create("Modes");
        g->BTS_Mode->SetActive(false);
        root->SetActive(true);
        return g;
    }
    // Ids of the photos that hold a decoded texture, in list order; the others are known by path
    // only.
    static std::vector<int> InMemory(const Galerie& g) {
        std::vector<int> ids;
        for (const auto& photo : g.img) {
            if (photo.imgTexture) ids.push_back(photo.id);
        }
        return ids;
    }
    // Red level of the shown photo on a 0 to 255 scale, or -1 when no Texture2D is shown. Adding
    // 0.5 rounds to nearest, as 30 / 255 * 255 may come out just under 30 and would be cut to 29.
    static int Shade(const Galerie& g) {
        auto texture = std::dynamic_pointer_cast<engine::Texture2D>(g.rawImage->texture);
        return texture ? static_cast<int>(texture->GetPixel(0, 0).r * 255.0f + 0.5f) : -1;
    }
};
} // namespace

TEST_F(AlbumTest, ThreePhotoWindowFollowsTheViewer) {
    AddPhotos(5);
    Galerie* g = Open();
    ASSERT_EQ(g->img.size(), 5u);
    EXPECT_EQ(g->img[3].imgPath, Galerie::AlbumPath() + "p3.png");
    EXPECT_EQ(InMemory(*g), (std::vector<int>{0, 1}));
    EXPECT_FALSE(g->BT_prev->interactable);
    EXPECT_TRUE(g->galerie_access->interactable);
    // The expected window is the current photo and its neighbours, clipped to the list: 1, 2, 3
    // around photo 2, but only 3, 4 at the end. The fifth step presses Next on the last photo and
    // has to change nothing.
    struct Step {
        bool next;
        int current;
        std::vector<int> window;
    } steps[] = {{true, 1, {0, 1, 2}}, {true, 2, {1, 2, 3}}, {true, 3, {2, 3, 4}}, {true, 4, {3, 4}},
                 {true, 4, {3, 4}},    {false, 3, {2, 3, 4}}, {false, 2, {1, 2, 3}}};
    for (const Step& s : steps) {
        s.next ? g->Next() : g->Prev();
        EXPECT_EQ(g->currentID, s.current);
        EXPECT_EQ(InMemory(*g), s.window) << "at " << s.current;
        EXPECT_EQ(Shade(*g), 10 * s.current);
    }
    g->currentID = 4;
    g->UpdateTexture(-1);
    EXPECT_FALSE(g->BT_next->interactable);
    EXPECT_TRUE(g->BT_prev->interactable);
}

TEST_F(AlbumTest, NewPhotosDecodeOnlyNearTheEnd) {
    AddPhotos(4);
    Galerie* g = Open();
    const std::string extra = Galerie::AlbumPath() + "zz.png";
    engine::Files::WriteAtomic(extra, levels_test::PictureBytes(2, 2, 90));
    g->UpdateImage(extra); // viewer far back: stays on disk
    EXPECT_EQ(g->img.back().imgTexture, nullptr);

    // The list began with four photos, so position 4 is the entry that the first UpdateImage
    // added.
    g->currentID = 4;
    g->UpdateTexture(-1);
    g->UpdateImage(extra); // viewer on the last photo: decoded at once
    EXPECT_NE(g->img.back().imgTexture, nullptr);
    g->Next();
    // Only the extra picture has shade 90; the first four go from 0 to 30.
    EXPECT_EQ(Shade(*g), 90);
}

TEST_F(AlbumTest, RemovingPhotos) {
    AddPhotos(2);
    Galerie* g = Open();
    g->RemoveImage(); // the first: index stays 0 and shows the next one
    EXPECT_EQ(g->currentID, 0);
    // Shade 10 is p1, which moved down into position 0 when p0 left the list.
    EXPECT_EQ(Shade(*g), 10);
    EXPECT_FALSE(engine::Files::Exists(Galerie::AlbumPath() + "p0.png"));
    g->RemoveImage(); // the only one: the panel closes, the modes return
    EXPECT_TRUE(g->img.empty());
    EXPECT_FALSE(g->GO_galerie->activeSelf());
    EXPECT_TRUE(g->BTS_Mode->activeSelf());
    EXPECT_FALSE(g->galerie_access->interactable);
}

TEST_F(AlbumTest, UnreadablePhotoShowsNothingAndEmptyAlbumIsClosed) {
    // No album folder exists yet, so there is nothing to open and the access button stays off.
    EXPECT_FALSE(Open()->galerie_access->interactable);
    engine::Files::CreateDirectory(Galerie::AlbumPath());
    engine::Files::WriteAtomic(Galerie::AlbumPath() + "bad.png", std::string("not a picture"));
    Galerie* g = Open();
    // The file gets its place in the list even though its bytes don't decode; only the display
    // stays empty.
    ASSERT_EQ(g->img.size(), 1u);
    EXPECT_EQ(g->rawImage->texture, nullptr);
}

// Covers both ways for a camera to be out of use: the component disabled, and its object inactive.
// The shooter must be ready again afterwards, and even the album folder must not have been
// created.
TEST_F(AlbumTest, PhotoWithoutActiveCameraIsNotTaken) {
    SceneObject* overview = SceneObject::Create("Overview");
    overview->AddComponent<engine::Camera>()->setEnabled(false);
    auto* shooter = overview->AddComponent<ScreenShoot_overview>();
    SceneObject* off = SceneObject::Create("Off");
    off->AddComponent<engine::Camera>();
    off->SetActive(false);
    shooter->toscreenshoot.emplace_back(off->GetComponent<engine::Camera>());
    shooter->CharacterPicture();
    EXPECT_TRUE(shooter->ready());
    EXPECT_FALSE(engine::Files::Exists(Galerie::AlbumPath()));
}

TEST_F(AlbumTest, PicturesLeaveTheInterfaceLayerOut) {
    const int ui = engine::LayerMask::NameToLayer("UI");
    EXPECT_EQ(ScreenShoot_overview::PictureMask() & (1 << ui), 0);
    // Putting the interface bit back must give bits 0 to 30 all set, which shows that no other
    // layer was dropped.
    EXPECT_EQ(ScreenShoot_overview::PictureMask() | (1 << ui), 0x7FFFFFFF);
}

TEST(GuidTest, DefaultTextFormAndFresh) {
    const std::string a = Guid::NewText();
    ASSERT_EQ(a.size(), 36u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 13, 18 and 23, and make 32 + 4
        // = 36 characters. Upper case digits fail the check below.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        EXPECT_EQ(a[i] == '-', hyphen) << a;
        if (!hyphen) {
            EXPECT_NE(std::string("0123456789abcdef").find(a[i]), std::string::npos) << a;
        }
    }
    EXPECT_EQ(a[14], '4') << a; // version 4
    EXPECT_NE(a, Guid::NewText());
}

TEST(MakeTextureTest, ClearCircleOpaqueOutsideBlendedRim) {
    auto mask = MakeTexture::Mask(40, 20, 3.0f);
    EXPECT_FLOAT_EQ(mask->GetPixel(20, 10).a, 0.0f); // centre
    EXPECT_FLOAT_EQ(mask->GetPixel(0, 10).a, 1.0f);  // beyond the radius of 10
    const float rim = mask->GetPixel(20 + 9, 10).a;  // d = 9, between 7 and 10
    // The rim is 3 wide, so alpha climbs from 0 at distance 7 to 1 at distance 10: (9 - 7) / 3 =
    // 2/3.
    EXPECT_NEAR(rim, 2.0f / 3.0f, 0.01f);
}
