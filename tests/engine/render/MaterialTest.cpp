/*
 * Checks that materials take their defaults from a shader, keep the properties set on them, and
 * are copied for a single renderer on request. It also covers shader lookup: a name that cannot be
 * loaded yields the shared error shader plus a logged error instead of a null pointer. The tests
 * create a RenderTestWorld first and read failures back through the log's counters, clearing the
 * log wherever an earlier message could blur a count.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestWorld.h"

using namespace engine;
using engine::testing::RenderTestWorld;

TEST(MaterialTest, StartsWithTheShaderDefaults) {
    RenderTestWorld w;
    auto m = Material::Create("Skybox/Gradient");
    EXPECT_TRUE(m->shader()->isSupported());
    EXPECT_EQ(m->shader()->name(), "Skybox/Gradient");
    EXPECT_TRUE(m->HasProperty("_Color"));
    EXPECT_TRUE(m->HasProperty("_Color2"));
    EXPECT_FLOAT_EQ(m->GetColor("_Color2").a, 1.0f);
    // The queue comes from the shader, as the test never sets one on the material.
    EXPECT_EQ(m->renderQueue(), queue::kBackground);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST(MaterialTest, MissingShaderLogsAndFallsBackToTheErrorShader) {
    RenderTestWorld w;
    auto m = Material::Create("Nope/Missing");
    EXPECT_EQ(m->shader(), Shader::errorShader());
    EXPECT_FALSE(m->shader()->isSupported());
    EXPECT_EQ(Log::Count(LogLevel::Error, "Nope/Missing"), 1u);
    Log::Clear();
    // A name that climbs out of the shader folder is refused as a name, with a message different
    // from the one for a missing shader.
    Material::Create("../../etc/passwd");
    EXPECT_EQ(Log::Count(LogLevel::Error, "not a valid shader name"), 1u);
}

TEST(MaterialTest, PropertiesReadBackAndMissingOnesAreZero) {
    RenderTestWorld w;
    Material m(Shader::Find("Standard"));
    m.SetFloat("_Glossiness", 0.25f);
    m.SetInt("_Mode", 3);
    m.SetVector("_Dir", {1, 2, 3, 4});
    m.setColor({0.2f, 0.4f, 0.6f, 1});
    auto texture = Texture2D::Create(4, 4);
    m.setMainTexture(texture);
    m.setMainTextureOffset({0.5f, 0});
    m.setMainTextureScale({2, 2});

    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    EXPECT_EQ(m.GetVector("_Dir"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(m.mainTexture(), texture);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 2));
    m.setMainTexture(nullptr);
    // Offset and scale are stored apart from the texture, so even clearing it to null leaves the
    // scale at 2, 2.
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 2)) << "changing the texture keeps its tiling";

    EXPECT_FALSE(m.HasProperty("_Unknown"));
    // Reading an unknown property gives a zero value of its type: 0, transparent black or a null
    // texture. Callers who must tell "unset" from "zero" need HasProperty.
    EXPECT_EQ(m.GetFloat("_Unknown"), 0.0f);
    EXPECT_EQ(m.GetColor("_Unknown"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(m.GetTexture("_Unknown"), nullptr);
}

TEST(MaterialTest, RendererMaterialIsAnOwnCopyAndSharedMaterialIsShared) {
    RenderTestWorld w;
    auto shared = Material::Create("Standard");
    shared->setColor({1, 0, 0, 1});
    MeshRenderer* a = RenderTestWorld::MakeRenderer("a", MeshPrimitives::Box(), shared);
    MeshRenderer* b = RenderTestWorld::MakeRenderer("b", MeshPrimitives::Box(), shared);

    // The first request copies the shared material and puts the copy in this renderer's slot, so
    // later requests find it there. The copy takes the colour held at that moment, red.
    std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_EQ(a->sharedMaterial(), own) << "the copy replaces the shared one on this renderer";
    EXPECT_EQ(own->name, shared->name + " (Instance)");
    EXPECT_EQ(own->color(), (Color{1, 0, 0, 1}));

    own->setColor({0, 1, 0, 1});
    EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->sharedMaterial(), shared);

    shared->setColor({0, 0, 1, 1});
    // Renderer b still points at the shared material and turns blue with it, while a keeps the
    // green set on its copy.
    EXPECT_EQ(b->sharedMaterial()->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(a->material()->color(), (Color{0, 1, 0, 1}));

    // A new shared material is copied again on the next request.
    a->setSharedMaterial(shared);
    // Assigning a shared material gives up the earlier copy, so this request must make a new one
    // rather than return the shared object.
    EXPECT_NE(a->material(), shared);
}

TEST(MaterialTest, BrokenShaderFilesLogAndFallBack) {
    RenderTestWorld w;
    // Shader files are now looked up below the test assets, so this has to come before the first
    // Find.
    Application::setDataPath(WM_TEST_DATA_DIR "/render/assets");
    const char* names[] = {"Broken/NotJson", "Broken/MissingStage", "Broken/UnknownBlend", "Broken/IncludeOutside",
                           "Broken/NoSuchShader"};
    for (const char* name : names) {
        // Cleared for each name, so that exactly one error has to come from this lookup and
        // mention this name.
        Log::Clear();
        EXPECT_EQ(Shader::Find(name), Shader::errorShader()) << name;
        EXPECT_EQ(Log::Count(LogLevel::Error, name), 1u) << name;
    }
    // A folder where the file should be is said to be one, not a syntax error.
    Log::Clear();
    EXPECT_EQ(Shader::Find("Broken/Folder"), Shader::errorShader());
    EXPECT_EQ(Log::Count(LogLevel::Error, "Is a directory"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Shader 'Broken/Folder': cannot read '"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "syntax error"), 0u);
    Log::Clear();
    // A valid shader from the same folder, which shows that the failures above come from the files
    // themselves and not from the redirected data path.
    auto good = Shader::Find("Broken/Fine");
    EXPECT_TRUE(good->isSupported());
    EXPECT_EQ(good->state().blend, BlendMode::Additive);
    EXPECT_EQ(good->renderQueue(), 3100);
    // The searched text stands for the included file: finding it in the vertex source proves that
    // the include was expanded there.
    EXPECT_NE(good->source().vertex.find("shared helper"), std::string::npos) << "includes are pulled in";
    Application::setDataPath("");
}
