// Rendering assets loaded as resources: textures and sprites from PNG,
// sprite-sheet frames, materials and meshes from JSON — and what a broken or
// missing file gives (a clear error naming it, a visible stand-in, no crash).
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestWorld.h"
#include "tests/engine/render/TempResources.h"

using namespace engine;

namespace {
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kMagenta{1, 0, 1, 1};

// The tolerance is one step of an 8-bit channel, since colours that pass through PNG bytes or hex
// text are rounded to 1/255. A channel of 0.5 is stored as byte 128 and reads back as about 0.502,
// which is within the allowed 0.0039.
bool Near(const Color& a, const Color& b) {
    const float e = 1.0f / 255.0f;
    return std::abs(a.r - b.r) <= e && std::abs(a.g - b.g) <= e && std::abs(a.b - b.b) <= e && std::abs(a.a - b.a) <= e;
}

bool IsMissingChecker(const std::shared_ptr<Texture>& texture) {
    auto* t = dynamic_cast<Texture2D*>(texture.get());
    return t && t->width() == 8 && Near(t->GetPixel(0, 0), kMagenta) && Near(t->GetPixel(1, 0), {0, 0, 0, 1});
}

// Members are built in this order and destroyed in reverse, so the temporary resources root is set
// after the world exists and put back before the world goes away. Each test gets a fresh fixture,
// and with it an empty folder of its own.
struct RenderAssetsTest : ::testing::Test {
    engine::testing::RenderTestWorld w;
    engine::testing::TempResources files;
};
} // namespace

// --- Textures and sprites ---

TEST_F(RenderAssetsTest, PngLoadsAsTextureSpriteAndAnyTextureSharingOnePicture) {
    // Left half red, right half blue: rows run bottom-up through the file and back.
    files.WritePng("Art/halves.png", 4, 2, [](int x, int) { return x < 2 ? kRed : kBlue; });
    // Resource paths carry no extension, and the asset's name is the last part of the path:
    // "Art/halves" becomes "halves".
    auto texture = Resources::Load<Texture2D>("Art/halves");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    // One pixel is read from each half and each row. A picture mirrored left to right would swap
    // the two colours.
    EXPECT_TRUE(Near(texture->GetPixel(0, 1), kRed));
    EXPECT_TRUE(Near(texture->GetPixel(3, 0), kBlue));
    EXPECT_EQ(texture->filterMode(), FilterMode::Bilinear);
    EXPECT_EQ(texture->wrapMode(), WrapMode::Repeat);
    EXPECT_EQ(texture->name, "halves");

    // Comparing shared pointers checks for the same object, not for equal pixels: asking for the
    // base type Texture must not decode the file a second time.
    EXPECT_EQ(Resources::Load<Texture>("Art/halves"), texture);
    auto sprite = Resources::Load<Sprite>("Art/halves");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture);
    // A sprite loaded straight from a PNG covers the whole picture, with its rect in pixels.
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->name, "halves");
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(RenderAssetsTest, UnreadablePngGivesTheCheckerAndAnErrorNamingTheFile) {
    // The bytes start with the real eight-byte PNG signature, so a loader that looked only at the
    // signature would accept them. The failure has to be noticed in the data that follows.
    files.Write("Art/broken.png", "\x89PNG\r\n\x1a\nnot really");
    auto texture = Resources::Load<Texture2D>("Art/broken");
    EXPECT_TRUE(IsMissingChecker(texture));
    EXPECT_EQ(Log::Count(LogLevel::Error, "broken.png"), 1u);
    auto sprite = Resources::Load<Sprite>("Art/broken");
    ASSERT_TRUE(sprite) << "a sprite of the checker, so images still show something";
    EXPECT_EQ(sprite->texture(), texture);
}

TEST_F(RenderAssetsTest, SpriteFileDescribesOneFrameOfASheet) {
    // The sheet holds two 32x32 frames side by side, red in columns 0 to 31 and blue from 32 on.
    // The JSON below picks the second one.
    files.WritePng("Fx/leaves.png", 64, 32, [](int x, int) { return x < 32 ? kRed : kBlue; });
    files.Write("Fx/leaf.json", R"({"texture": "Fx/leaves", "rect": {"x": 32, "y": 0, "width": 32, "height": 32},
                                     "pivot": [0.5, 0], "pixelsPerUnit": 64})");
    auto sprite = Resources::Load<Sprite>("Fx/leaf");
    ASSERT_TRUE(sprite);
    // The sheet is shared with a direct load of the texture, so many frame files can refer to one
    // picture without copies of it.
    EXPECT_EQ(sprite->texture(), Resources::Load<Texture2D>("Fx/leaves"));
    EXPECT_EQ(sprite->rect(), (Rect{32, 0, 32, 32}));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 64.0f);
    EXPECT_EQ(sprite->name, "leaf");
    // The frame starts at pixel 32 of 64, and 32 / 64 = 0.5 in texture coordinates.
    EXPECT_FLOAT_EQ(sprite->uvRect().x, 0.5f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(RenderAssetsTest, SpriteFileProblemsAreReportedAndStillGiveASprite) {
    files.WritePng("Fx/small.png", 16, 16, kRed);
    files.Write("Fx/lost.json", R"({"texture": "Fx/nowhere"})");
    // The rect starts inside the 16-pixel texture but runs to 8 + 50 = 58. Only the part up to the
    // edge can be kept, which leaves a width of 16 - 8 = 8. The misspelt key is there to show that
    // it costs an error but not the sprite.
    files.Write("Fx/wide.json", R"({"texture": "Fx/small", "rect": {"x": 8, "y": 0, "width": 50, "height": 16},
                                     "pivotal": [0, 0]})");
    files.Write("Fx/garbage.json", "{ not json");

    auto lost = Resources::Load<Sprite>("Fx/lost");
    ASSERT_TRUE(lost);
    EXPECT_TRUE(IsMissingChecker(lost->texture()));
    // The message names both the sprite file that holds the reference and the path it asked for,
    // so that a broken link can be found from the log alone.
    EXPECT_EQ(Log::Count(LogLevel::Error, "lost.json: texture 'Fx/nowhere' is missing"), 1u);

    auto wide = Resources::Load<Sprite>("Fx/wide");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->rect(), (Rect{8, 0, 8, 16})) << "clamped to the texture";
    EXPECT_EQ(Log::Count(LogLevel::Error, "wide.json: unknown key 'pivotal'"), 1u);

    // This is the one case here that gives null: when the text cannot be parsed there is no
    // description to build a sprite from, unlike a file with a bad entry.
    EXPECT_FALSE(Resources::Load<Sprite>("Fx/garbage"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "garbage.json: not a JSON object"), 1u);
}

// --- Materials ---

TEST_F(RenderAssetsTest, MaterialFileSetsShaderQueueAndEveryKindOfProperty) {
    files.WritePng("Textures/grass.png", 2, 2, kRed);
    // The properties cover the accepted ways to write a value: bare numbers, lists and texture
    // paths, a texture with offset and scale, and objects whose single key (int, vector, color)
    // states the type where the bare form would be ambiguous.
    files.Write("Materials/Grass.json", R"({
        "shader": "Standard", "renderQueue": 2450,
        "properties": {
            "_Color": [1, 0.5, 0],
            "_Cutoff": 0.25,
            "_MainTex": {"texture": "Textures/grass", "offset": [0.5, 0], "scale": [2, 3]},
            "_Detail": "Textures/grass",
            "_Mode": {"int": 2},
            "_Wind": {"vector": [1, 0, 0.5, 0]},
            "_Tint": {"color": "#FF800080"},
            "_Shine": 0.75,
            "_Glow": [0, 1, 0, 1] } })");
    auto material = Resources::Load<Material>("Materials/Grass");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader(), Shader::Find("Standard"));
    EXPECT_EQ(material->name, "Grass");
    EXPECT_EQ(material->renderQueue(), 2450);
    // The file gives three numbers, so alpha is filled in as 1.
    EXPECT_EQ(material->color(), (Color{1, 0.5f, 0, 1})) << "typed as the shader's colour";
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.25f);
    auto grass = Resources::Load<Texture2D>("Textures/grass");
    EXPECT_EQ(material->mainTexture(), grass);
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(material->mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(material->GetTexture("_Detail"), grass);
    // std::get throws if the variant holds another type, so this also proves that the tagged 2 was
    // stored as an int and not as a float.
    EXPECT_EQ(std::get<int>(material->properties().at("_Mode")), 2);
    EXPECT_EQ(material->GetVector("_Wind"), Vector4(1, 0, 0.5f, 0));
    // Eight hex digits are read as red, green, blue, alpha: FF is 1, 80 is 128 / 255, 00 is 0, and
    // the last 80 is the alpha.
    EXPECT_TRUE(Near(material->GetColor("_Tint"), {1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_TRUE(std::holds_alternative<float>(material->properties().at("_Shine")));
    // A bare list of four numbers is stored as a Color. That is why _Wind, also four numbers, uses
    // the tagged form to become a vector.
    EXPECT_TRUE(std::holds_alternative<Color>(material->properties().at("_Glow")));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(RenderAssetsTest, MaterialFileProblemsAreReportedAndLoseNothingElse) {
    // The unknown shader leaves the loader without declared property types, so values are judged
    // by their form alone. Nothing is asserted about _Color and _Cutoff from this file; the same
    // two wrong values are checked further down, against the Standard shader.
    files.Write("Materials/Odd.json", R"({
        "shader": "No/Such", "colour": 1,
        "properties": {
            "_Color": "red",
            "_MainTex": "Textures/absent",
            "_Cutoff": [1, 2],
            "_What": {"size": 3},
            "_Mode": {"int": 2.5},
            "_Sky": "#102030",
            "_Kept": 0.5 } })");
    auto material = Resources::Load<Material>("Materials/Odd");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader(), Shader::errorShader());
    EXPECT_EQ(Log::Count(LogLevel::Error, "Shader 'No/Such' not found"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Odd.json: unknown key 'colour'"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Odd.json: _MainTex: texture 'Textures/absent' is missing"), 1u);
    // The missing texture is replaced by the checker instead of leaving the property empty, so the
    // mistake shows on screen as well as in the log.
    EXPECT_TRUE(IsMissingChecker(material->mainTexture()));
    EXPECT_EQ(Log::Count(LogLevel::Error, "Odd.json: _What: expected one of float, int, color, vector or texture"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Odd.json: _Mode: expected a whole number"), 1u);
    // The valid entry must survive although several of its neighbours are refused: each property
    // succeeds or fails by itself.
    EXPECT_FLOAT_EQ(material->GetFloat("_Kept"), 0.5f);
    // Without the shader's declarations a "#RRGGBB" text is a colour, not a texture path.
    EXPECT_TRUE(Near(material->GetColor("_Sky"), {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}));
    // A text tried as a path would have logged a missing texture, as _MainTex did above. Zero such
    // errors shows that the hex form is recognised first.
    EXPECT_EQ(Log::Count(LogLevel::Error, "texture '#102030'"), 0u);

    // With a known shader the declared types decide: _Color wants a colour and _Cutoff a number,
    // so the errors can say what was expected.
    files.Write("Materials/Standardish.json",
                R"({"shader": "Standard", "properties": {"_Color": "red", "_Cutoff": [1, 2]}})");
    auto standard = Resources::Load<Material>("Materials/Standardish");
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->color(), (Color{1, 1, 1, 1})) << "the shader's default is kept";
    EXPECT_EQ(Log::Count(LogLevel::Error, "Standardish.json: _Color: expected a colour"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Standardish.json: _Cutoff: expected a number"), 1u);

    // Leaving the shader out is an error too, yet the result is still a material and not null.
    files.Write("Materials/Shaderless.json", R"({"properties": {}})");
    ASSERT_TRUE(Resources::Load<Material>("Materials/Shaderless"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "Shaderless.json: no \"shader\""), 1u);
}

// --- Meshes ---

TEST_F(RenderAssetsTest, MeshFilePrimitivesTakeTheirSettings) {
    struct Case {
        const char* json;
        Vector3 size; // of the bounds
    };
    // The sizes pin down what each setting means. A sphere of radius 2 is 4 across, a capsule's
    // height includes its round ends, and rounding a box does not enlarge it. The cone gives no
    // radius and comes out 1 wide, so the default radius is 0.5. A plane lies flat (no y extent),
    // while a quad stands upright (no z extent).
    const Case cases[] = {
        {R"({"primitive": "box", "size": [2, 3, 4]})", {2, 3, 4}},
        {R"({"primitive": "roundedBox", "size": [1, 2, 1], "radius": 0.2, "segments": 2})", {1, 2, 1}},
        {R"({"primitive": "sphere", "radius": 2})", {4, 4, 4}},
        {R"({"primitive": "cylinder", "radius": 1, "height": 3})", {2, 3, 2}},
        {R"({"primitive": "cone", "height": 2})", {1, 2, 1}},
        {R"({"primitive": "capsule", "radius": 0.5, "height": 3})", {1, 3, 1}},
        {R"({"primitive": "plane", "width": 4, "depth": 6, "subdivisions": 2})", {4, 0, 6}},
        {R"({"primitive": "quad", "width": 2, "height": 1})", {2, 1, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a path of its own, because loading the same path again hands back the
        // object loaded before.
        const std::string path = "Meshes/m" + std::to_string(n++);
        files.Write(path + ".json", c.json);
        auto mesh = Resources::Load<Mesh>(path);
        ASSERT_TRUE(mesh) << c.json;
        EXPECT_GT(mesh->vertexCount(), 0) << c.json;
        const Vector3 size = mesh->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.json;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.json;
        EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.json;
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(RenderAssetsTest, MeshFileExplicitListsMakeSubMeshesAndComputeNormals) {
    // Four corners of a unit square lying in the xz plane, split into two triangles that share the
    // edge between vertices 1 and 2. No normals are given, so the loader has to compute them.
    files.Write("Meshes/Pair.json", R"({
        "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0], [1, 0, 1]],
        "uv": [[0, 0], [0, 1], [1, 0], [1, 1]],
        "uv2": [[0, 0], [0, 1], [1, 0], [1, 1]],
        "colors": [[1, 0, 0, 1], [1, 0, 0, 1], [1, 0, 0, 1], [1, 0, 0, 1]],
        "subMeshes": [[0, 1, 2], [2, 1, 3]] })");
    auto mesh = Resources::Load<Mesh>("Meshes/Pair");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "Pair");
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    // Sub-mesh indices refer to the mesh's one vertex list and are not renumbered for each
    // sub-mesh.
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<std::uint32_t>{2, 1, 3}));
    EXPECT_EQ(mesh->uv2()[1], Vector2(0, 1));
    EXPECT_EQ(mesh->colors()[3], kRed);
    ASSERT_EQ(mesh->normals().size(), 4u);
    // For the first triangle the edges from vertex 0 are (0, 0, 1) and (1, 0, 0); their cross
    // product is (0, 1, 0), which points up.
    EXPECT_NEAR(mesh->normals()[0].y, 1.0f, 1e-5f) << "clockwise from above faces up";
    EXPECT_EQ(mesh->bounds().size(), Vector3(1, 0, 1));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(RenderAssetsTest, MeshFileProblemsLeaveOutOnlyWhatIsWrong) {
    // Two faults sit beside good data: one uv entry for three vertices, and a triangle that uses
    // index 7 where only 0 to 2 exist.
    files.Write("Meshes/Bad.json", R"({
        "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]],
        "uv": [[0, 0]],
        "subMeshes": [[0, 1, 2], [0, 1, 7]],
        "extra": true })");
    auto mesh = Resources::Load<Mesh>("Meshes/Bad");
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->uv().empty());
    EXPECT_EQ(mesh->GetTriangles(0).size(), 3u);
    // The bad sub-mesh is emptied but keeps its place, so the numbering of sub-meshes, and the
    // materials matched to it, does not shift.
    EXPECT_TRUE(mesh->GetTriangles(1).empty());
    EXPECT_EQ(Log::Count(LogLevel::Error, "Bad.json: uv: 1 entries for 3 vertices"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "out of bounds (3 vertices) in mesh 'Bad'"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Bad.json: unknown key 'extra'"), 1u);

    files.Write("Meshes/Blob.json", R"({"primitive": "blob", "radius": 1})");
    auto blob = Resources::Load<Mesh>("Meshes/Blob");
    ASSERT_TRUE(blob);
    // An unknown primitive gives a mesh without vertices instead of null, so code that uses the
    // result still has an object to work with.
    EXPECT_EQ(blob->vertexCount(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Blob.json: unknown primitive 'blob' (use box, roundedBox"), 1u);

    files.Write("Meshes/Typo.json", R"({"primitive": "sphere", "radius": "big", "rigns": 3})");
    auto typo = Resources::Load<Mesh>("Meshes/Typo");
    ASSERT_TRUE(typo);
    // The unusable radius falls back to 0.5, which makes the sphere 1 across. The misspelt "rigns"
    // is reported separately and does not stop the build.
    EXPECT_NEAR(typo->bounds().size().x, 1.0f, 1e-3f) << "the default radius";
    EXPECT_EQ(Log::Count(LogLevel::Error, "Typo.json: radius: expected a number"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Typo.json: unknown key 'rigns'"), 1u);
}
