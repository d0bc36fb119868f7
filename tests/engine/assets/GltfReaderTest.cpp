// Reading glTF models into plain data: the node tree, transforms, meshes and
// materials in the engine's axes and colours, from .gltf text and .glb; and
// what malformed, truncated, oversized or hostile files give (a refusal with
// a reason, never a crash).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/GltfReader.h"
#include "engine/platform/Png.h"
#include "tests/support/GltfFixture.h"

using namespace engine;
using engine::testing::GltfFixture;

namespace {
// Passes the text's bytes to the reader as a non-binary file. The text must stay alive only for
// the call's arguments; an empty folder means that buffers in separate files can't be read.
GltfReader::Result ReadText(const std::string& text, const std::filesystem::path& folder = {},
                            const GltfReader::Limits& limits = {}) {
    return GltfReader::Read({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, false, folder, limits);
}

GltfReader::Result ReadGlb(const std::vector<std::uint8_t>& bytes) { return GltfReader::Read(bytes, true, {}); }

// Compares with a small tolerance, since rotations and mirrored values are computed in floating
// point.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Holds the expectations that the text and the binary form share. It returns void because ASSERT
// needs that, and a failed ASSERT leaves only this function, so the caller still goes on to its
// next file.
void ExpectFixtureModel(const GltfReader::Result& read) {
    ASSERT_TRUE(read.model) << read.error;
    const ModelData& m = *read.model;
    ASSERT_EQ(m.nodes.size(), 2u);
    EXPECT_EQ(m.nodes[0].name, "Body");
    // A parent is an index into the same node list, and -1 marks a root; mesh uses -1 in the same
    // way for none.
    EXPECT_EQ(m.nodes[0].parent, -1);
    EXPECT_EQ(m.nodes[1].name, "Head");
    EXPECT_EQ(m.nodes[1].parent, 0);
    EXPECT_EQ(m.nodes[1].mesh, -1);
    EXPECT_EQ(m.nodes[1].layer, "onlyNight");
    // glTF's +X is the engine's -X: positions, normals and turns mirror.
    ExpectNear(m.nodes[0].position, {-1, 2, 3});
    // Checks the turn by what it does to a vector. Comparing quaternion components would be
    // fragile, as a quaternion and its negative are the same rotation.
    ExpectNear(m.nodes[1].rotation * Vector3(0, 0, 1), {-1, 0, 0});
    ASSERT_EQ(m.meshes.size(), 1u);
    ASSERT_EQ(m.meshes[0].primitives.size(), 1u);
    const ModelPrimitive& p = m.meshes[0].primitives[0];
    ASSERT_EQ(p.positions.size(), 3u);
    ExpectNear(p.positions[1], {-1, 0, 0});
    ExpectNear(p.normals[0], {0, 0, 1});
    // Counter-clockwise fronts become the engine's clockwise ones.
    EXPECT_EQ(p.indices, (std::vector<std::uint32_t>{0, 2, 1}));
    // Mirroring x alone would turn this cross product to the far side of the normal. Swapping the
    // triangle's last two indices turns it back, so the dot product must be positive.
    const Vector3 face = glm::cross(p.positions[p.indices[1]] - p.positions[p.indices[0]],
                                    p.positions[p.indices[2]] - p.positions[p.indices[0]]);
    EXPECT_GT(glm::dot(face, p.normals[0]), 0.0f);
    ASSERT_EQ(m.materials.size(), 1u);
    EXPECT_EQ(m.materials[0].name, "Coat");
    // Linear 0.5 is drawn as sRGB 0.735.
    EXPECT_NEAR(m.materials[0].baseColor.r, 0.7354f, 1e-3f);
    EXPECT_EQ(p.material, 0);
}
} // namespace

TEST(GltfReaderTest, TextAndBinaryFilesReadIntoTheEngineAxesAndColours) {
    GltfFixture fixture;
    ExpectFixtureModel(ReadText(fixture.Text()));
    ExpectFixtureModel(ReadGlb(fixture.Glb()));
}

TEST(GltfReaderTest, AMatrixTransformAndUnindexedTrianglesRead) {
    GltfFixture fixture;
    // glTF doesn't allow a node to have both a matrix and a separate translation, so the
    // translation goes first.
    fixture.gltf["nodes"][0].erase("translation");
    // The matrix is stored column by column: the diagonal gives the scale 2, and the last column
    // gives the translation (1, 2, 3), which becomes (-1, 2, 3) when x is mirrored.
    fixture.gltf["nodes"][0]["matrix"] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    fixture.gltf["meshes"][0]["primitives"][0].erase("indices");
    const GltfReader::Result read = ReadText(fixture.Text());
    ASSERT_TRUE(read.model) << read.error;
    ExpectNear(read.model->nodes[0].position, {-1, 2, 3});
    ExpectNear(read.model->nodes[0].scale, {2, 2, 2});
    // Without indices the vertices are taken in order as 0, 1, 2, and the winding swap then
    // applies as usual, giving 0, 2, 1.
    EXPECT_EQ(read.model->meshes[0].primitives[0].indices, (std::vector<std::uint32_t>{0, 2, 1}));
}

// One way to spoil a valid model: edit changes the fixture's JSON in place, and reason is a part
// of the message that must come back.
struct Refusal {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* reason;
};

TEST(GltfReaderTest, MalformedModelsAreRefusedWithAReason) {
    const std::vector<Refusal> cases = {
        {"accessor past its buffer", [](nlohmann::json& g) { g["accessors"][0]["count"] = 1000; }, "past"},
        {"index past the vertices",
         [](nlohmann::json& g) {
             // Both counts are lowered together so that positions and normals still agree. Then
             // index 2 is the only thing wrong, as two vertices allow just 0 and 1; lowering one
             // count alone gives the "count" refusal tested below.
             g["accessors"][0]["count"] = 2;
             g["accessors"][1]["count"] = 2;
         },
         "past the vertices"},
        {"missing mesh", [](nlohmann::json& g) { g["nodes"][0]["mesh"] = 7; }, "mesh"},
        {"node is its own child", [](nlohmann::json& g) { g["nodes"][1]["children"] = {1}; }, "twice"},
        {"missing accessor", [](nlohmann::json& g) { g["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 9; }, ""},
        {"normals count differs", [](nlohmann::json& g) { g["accessors"][1]["count"] = 2; }, "count"},
        {"unknown component type", [](nlohmann::json& g) { g["accessors"][0]["componentType"] = 1; }, ""},
        {"no version", [](nlohmann::json& g) { g.erase("asset"); }, ""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps one edit from carrying over into the next.
        GltfFixture fixture;
        c.edit(fixture.gltf);
        const GltfReader::Result read = ReadText(fixture.Text());
        EXPECT_FALSE(read.model);
        EXPECT_FALSE(read.error.empty());
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

TEST(GltfReaderTest, FilesBeyondTheLimitsAreRefused) {
    GltfFixture fixture;
    GltfReader::Limits limits;
    // The fixture has 3 vertices and 2 nodes, so limits of 2 and 1 are each exceeded by one. The
    // limits are reset between steps so that only one is lowered at a time and the message can be
    // tied to it.
    limits.maxVertices = 2;
    EXPECT_NE(ReadText(fixture.Text(), {}, limits).error.find("vertices"), std::string::npos);
    limits = {};
    limits.maxNodes = 1;
    EXPECT_NE(ReadText(fixture.Text(), {}, limits).error.find("nodes"), std::string::npos);
    limits = {};
    limits.maxBytes = 64;
    EXPECT_NE(ReadText(fixture.Text(), {}, limits).error.find("larger"), std::string::npos);
    EXPECT_FALSE(ReadText("").model);
}

TEST(GltfReaderTest, EveryTruncationOrCorruptionOfABinaryFileIsRefusedOrReadWithoutACrash) {
    const std::vector<std::uint8_t> glb = GltfFixture().Glb();
    // Tries every prefix from empty up to one byte short of the complete file.
    for (std::size_t size = 0; size < glb.size(); ++size) {
        const GltfReader::Result read = ReadGlb({glb.begin(), glb.begin() + static_cast<std::ptrdiff_t>(size)});
        // Not every damaged file has to be refused, but the result must be consistent: a model
        // never comes together with an error.
        EXPECT_TRUE(!read.model || read.error.empty());
    }
    for (std::size_t at = 0; at < glb.size(); ++at) {
        std::vector<std::uint8_t> corrupt = glb;
        // XOR with a value other than zero changes the byte whatever it was, so each pass differs
        // from the valid file in exactly one place.
        corrupt[at] ^= 0xA5;
        const GltfReader::Result read = ReadGlb(corrupt);
        EXPECT_TRUE(!read.model || read.error.empty());
    }
    // A GLB file begins with a 12-byte header and an 8-byte chunk header, so 40 bytes hold only
    // the first 20 bytes of JSON, which can't be a complete model.
    EXPECT_FALSE(ReadGlb({glb.begin(), glb.begin() + 40}).model);
}

TEST(GltfReaderTest, ExternalFilesAreReadOnlyFromTheModelsOwnFolder) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wm-gltf-external";
    std::filesystem::create_directories(folder / "inner");
    GltfFixture fixture;
    {
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before the reader opens the file.
        std::ofstream(folder / "inner" / "toy.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(fixture.bin.data()), static_cast<std::streamsize>(fixture.bin.size()));
        // Gets the same valid bytes as toy.bin, so a refusal below can only be due to where the
        // file lies and not to what it contains.
        std::ofstream(folder / "secret.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(fixture.bin.data()), static_cast<std::streamsize>(fixture.bin.size()));
    }
    fixture.gltf["buffers"][0]["uri"] = "toy.bin";
    EXPECT_TRUE(ReadText(fixture.gltf.dump(), folder / "inner").model);
    // The same model without a folder is refused: there is nowhere to look for the separate
    // buffer.
    EXPECT_FALSE(ReadText(fixture.gltf.dump(), {}).model);
    fixture.gltf["buffers"][0]["uri"] = "../secret.bin";
    EXPECT_FALSE(ReadText(fixture.gltf.dump(), folder / "inner").model);
    // An absolute path leaves the folder just as ".." does, and must be refused even though the
    // file exists.
    fixture.gltf["buffers"][0]["uri"] = (folder / "secret.bin").string();
    EXPECT_FALSE(ReadText(fixture.gltf.dump(), folder / "inner").model);
    std::filesystem::remove_all(folder);
}

TEST(GltfReaderTest, PicturesAreDecodedWithinTheirLimitAndOthersLeftOut) {
    // 2 x 1: red on the left, blue on the right (rows bottom-up, like the engine's).
    const PngImage picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    GltfFixture fixture;
    fixture.AddTexture(Png::Encode(picture));
    GltfReader::Result read = ReadText(fixture.Text());
    ASSERT_TRUE(read.model) << read.error;
    ASSERT_EQ(read.model->images.size(), 1u);
    EXPECT_EQ(read.model->images[0].width, 2);
    // The pixels must come back in the same row order as they were encoded.
    EXPECT_EQ(read.model->images[0].rgba, picture.pixels);
    EXPECT_EQ(read.model->materials[0].baseColorImage, 0);

    GltfReader::Limits limits;
    // The picture is 2 pixels wide, so it breaks the limit. Unlike the limits on vertices or nodes
    // this doesn't refuse the model: the image keeps its place in the list with no pixels, and the
    // indices of materials stay valid.
    limits.maxImageSide = 1;
    read = ReadText(fixture.Text(), {}, limits);
    ASSERT_TRUE(read.model) << read.error;
    EXPECT_TRUE(read.model->images[0].rgba.empty());

    // These bytes open like a JPEG and not like a PNG, so the picture can't be decoded and is left
    // empty while the model still loads.
    fixture.AddTexture({0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4});
    read = ReadText(fixture.Text());
    ASSERT_TRUE(read.model) << read.error;
    EXPECT_TRUE(read.model->images[0].rgba.empty());
}
