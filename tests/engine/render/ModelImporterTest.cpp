// glTF models under the resources folder load as templates: one object per
// node with its name, transform and layer, meshes and materials from the
// file, parts loadable by path, templates that name a model; and a broken
// file gives a clear error and a visible placeholder.
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Png.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestWorld.h"
#include "tests/engine/render/TempResources.h"
#include "tests/support/GltfFixture.h"

using namespace engine;
using engine::testing::GltfFixture;

namespace {
// The fixture gives this layer the name "onlyNight" before a model is loaded, and the first test
// expects the node Head to end up on it.
constexpr int kNightLayer = 21;

struct ModelImporterTest : ::testing::Test {
    // Declared before files, so it is built first and destroyed last: the temporary folder goes
    // away while the world still exists.
    engine::testing::RenderTestWorld w;
    engine::testing::TempResources files;

    // Layer names are set by a static call and not on the world, so they outlive a test; that is
    // why the destructor writes the same slot again.
    ModelImporterTest() { LayerMask::SetLayerName(kNightLayer, "onlyNight"); }
    ~ModelImporterTest() override { LayerMask::SetLayerName(kNightLayer, ""); }

    // Passes the length along with the pointer, because a binary glTF holds zero bytes and would
    // be cut short if read as a C string.
    void WriteGlb(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
        files.Write(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }

    // Gives null when the parent has no such child. Tests that check the import itself assert on
    // the result; others chain straight on and rely on the fixture's nodes being there.
    static SceneObject* Child(SceneObject& parent, const std::string& name) {
        Transform* child = parent.transform().Find(name);
        return child ? &child->sceneObject() : nullptr;
    }
};
} // namespace

TEST_F(ModelImporterTest, AModelLoadsAsATemplateOfItsNodesMeshesAndMaterials) {
    // The file is written with its extension but loaded without it, as resource paths name assets.
    WriteGlb("Models/Toy.glb", GltfFixture().Glb());
    auto prefab = Resources::Load<Prefab>("Models/Toy");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name(), "Toy");
    SceneObject* toy = Instantiate(*prefab);
    ASSERT_TRUE(toy);
    EXPECT_EQ(toy->name(), "Toy (Clone)");
    SceneObject* body = Child(*toy, "Body");
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->transform().localPosition().x, -1.0f, 1e-5f);
    EXPECT_NEAR(body->transform().localPosition().z, 3.0f, 1e-5f);
    auto* filter = body->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    EXPECT_EQ(filter->sharedMesh->vertexCount(), 3);
    // The order 0, 2, 1 faces the opposite way from 0, 1, 2, which is what mirroring one axis on
    // import calls for; positions and winding have to change together.
    EXPECT_EQ(filter->sharedMesh->GetTriangles(0), (std::vector<std::uint32_t>{0, 2, 1}));
    EXPECT_NEAR(filter->sharedMesh->bounds().size().y, 1.0f, 1e-5f);
    auto* renderer = body->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Standard");
    // glTF colour factors are linear, and 0.7354 is the sRGB encoding of 0.5: 1.055 * 0.5^(1/2.4)
    // - 0.055.
    EXPECT_NEAR(renderer->sharedMaterial()->color().g, 0.7354f, 1e-3f);
    SceneObject* head = Child(*body, "Head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->layer, kNightLayer);
    // A node without a mesh becomes a plain object, with no empty filter added.
    EXPECT_FALSE(head->GetComponent<MeshFilter>());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(ModelImporterTest, GlowingAndBlendedMaterialsPickTheirShaders) {
    GltfFixture fixture;
    fixture.gltf["materials"][0]["emissiveFactor"] = {1.0, 0.5, 0.0};
    fixture.gltf["materials"].push_back({{"name", "Glass"}, {"alphaMode", "BLEND"}});
    // The copied primitive shares the geometry of the first and differs by its material index
    // alone. Two primitives in one mesh must give two submeshes and two material slots, in the
    // same order.
    fixture.gltf["meshes"][0]["primitives"].push_back(fixture.gltf["meshes"][0]["primitives"][0]);
    fixture.gltf["meshes"][0]["primitives"][1]["material"] = 1;
    // This one is saved as glTF text, so the test also covers the format that is not packed in a
    // binary container.
    files.Write("Models/Lamp.gltf", fixture.Text());
    SceneObject* lamp = Instantiate(*Resources::Load<Prefab>("Models/Lamp"));
    const auto& materials = Child(*lamp, "Body")->GetComponent<MeshRenderer>()->sharedMaterials;
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->shader()->name(), "Unlit/Color");
    // Red is 1 in the emissive factor, and 1 stays 1 when encoded from linear to sRGB, so no
    // conversion is needed in the expected value.
    EXPECT_NEAR(materials[0]->color().r, 1.0f, 1e-5f);
    EXPECT_EQ(materials[1]->shader()->name(), "Transparent/Diffuse");
    EXPECT_EQ(Child(*lamp, "Body")->GetComponent<MeshFilter>()->sharedMesh->subMeshCount(), 2);
}

TEST_F(ModelImporterTest, PartsLoadByPathAndComeBackAfterTheCacheIsDropped) {
    WriteGlb("Models/Toy.glb", GltfFixture().Glb());
    SceneObject* toy = Instantiate(*Resources::Load<Prefab>("Models/Toy"));
    auto mesh = Resources::Load<Mesh>("Models/Toy#mesh/0");
    // Compares pointers: loading a part by path must give the very mesh the instance uses, not an
    // equal copy.
    EXPECT_EQ(mesh, Child(*toy, "Body")->GetComponent<MeshFilter>()->sharedMesh);
    EXPECT_TRUE(Resources::Load<Material>("Models/Toy#material/0"));
    EXPECT_EQ(Resources::PathOf(mesh.get()), "Models/Toy#mesh/0");
    Resources::UnloadUnusedAssets();
    // The part is asked for directly after the unload, without loading Models/Toy again first, so
    // its path alone must be enough to find it.
    EXPECT_TRUE(Resources::Load<Mesh>("Models/Toy#mesh/0"));
    // An index past the last mesh and a model that does not exist both give null.
    EXPECT_FALSE(Resources::Load<Mesh>("Models/Toy#mesh/9"));
    EXPECT_FALSE(Resources::Load<Mesh>("Models/Absent#mesh/0"));
    // A copy of a live instance names the same parts.
    SceneObject* copy = Instantiate(*toy);
    EXPECT_EQ(Child(*copy, "Body")->GetComponent<MeshFilter>()->sharedMesh,
              Child(*toy, "Body")->GetComponent<MeshFilter>()->sharedMesh);
}

TEST_F(ModelImporterTest, ATemplateNamesAModelAndOverridesIt) {
    WriteGlb("Models/Toy.glb", GltfFixture().Glb());
    // The child entry is matched to the model's node by name. It gives a scale and no mesh, so
    // whatever else Body has must come from the model.
    files.Write("Animaux/Toy.json",
                R"({ "name": "Toy", "prefab": "Models/Toy", "tag": "Animal",
                     "children": [ { "name": "Body", "scale": [2, 2, 2] } ] })");
    auto animal = Resources::Load<Prefab>("Animaux/Toy");
    ASSERT_TRUE(animal);
    SceneObject* toy = Instantiate(*animal);
    ASSERT_TRUE(toy);
    EXPECT_EQ(toy->tag, "Animal");
    SceneObject* body = Child(*toy, "Body");
    // The renderer and the scale are checked on the same object: the first shows that it came from
    // the model, the second that the override reached it.
    ASSERT_TRUE(body && body->GetComponent<MeshRenderer>());
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 2.0f);
    // The meshes and materials inside the model must not be counted as templates of their own.
    EXPECT_EQ(Resources::LoadAll<Prefab>("Models").size(), 1u);
}

TEST_F(ModelImporterTest, ABrokenModelLogsItsNameAndShowsAPlaceholder) {
    const std::vector<std::uint8_t> glb = GltfFixture().Glb();
    // A binary glTF starts with a 12-byte header and an 8-byte chunk header, so keeping 60 bytes
    // leaves a valid start and breaks off 40 bytes into the first chunk.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"Models/Garbage.glb", "not a model at all"},
        {"Models/Truncated.glb", std::string(glb.begin(), glb.begin() + 60)},
        {"Models/Empty.glb", ""},
        {"Models/BadText.gltf", "{ \"asset\": "},
    };
    for (const auto& [file, bytes] : cases) {
        SCOPED_TRACE(file);
        // The counts below expect exactly one message, so those of the previous case have to go
        // first.
        Log::Clear();
        files.Write(file, bytes);
        const std::string path = std::filesystem::path(file).replace_extension().string();
        auto prefab = Resources::Load<Prefab>(path);
        ASSERT_TRUE(prefab);
        EXPECT_EQ(Log::Count(LogLevel::Error, std::filesystem::path(file).filename().string()), 1u);
        EXPECT_EQ(Log::Count(LogLevel::Error, "a placeholder is shown instead"), 1u);
        SceneObject* shown = Instantiate(*prefab);
        SceneObject* placeholder = Child(*shown, "Placeholder");
        ASSERT_TRUE(placeholder);
        const Color color = placeholder->GetComponent<MeshRenderer>()->sharedMaterial()->color();
        EXPECT_EQ(color, (Color{1, 0, 1, 1}));
    }
}

TEST_F(ModelImporterTest, ATexturedMaterialDrawsTheModelsPicture) {
    GltfFixture fixture;
    // Two RGBA texels in one row, red then blue. With a single row the result does not depend on
    // whether the image is flipped vertically, and the blue texel at x = 1 shows that the columns
    // keep their order.
    fixture.AddTexture(Png::Encode({2, 1, {255, 0, 0, 255, 0, 0, 255, 255}}));
    files.Write("Models/Painted.gltf", fixture.Text());
    SceneObject* painted = Instantiate(*Resources::Load<Prefab>("Models/Painted"));
    // The cast gives null if the main texture is of another kind, which the assertion below
    // catches.
    auto texture = std::dynamic_pointer_cast<Texture2D>(Child(*painted, "Body")->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->GetPixel(1, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(texture, Resources::Load<Texture2D>("Models/Painted#texture/0"));
}
