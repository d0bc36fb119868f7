// The committed models on the null device: draw calls of the whole sheet
// (one of each) and of a board of 200 objects of 30 kinds against the
// number of distinct mesh, sub-mesh and material triples (instancing draws
// each triple once), the frame time of that board, and loading every model
// as a template and copying it against reading the files and building the
// same meshes and materials directly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include "engine/assets/GltfReader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Callers construct the Engine first, since this creates a scene object. The camera is placed
// before LookAt, which turns it from its current position towards the middle of the board.
void StartRendering() {
    engine::Log::setStderrEnabled(false);
    engine::Screen::SetResolution(1280, 720);
    engine::RenderSettings::ResetToDefaults();
    engine::RenderSystem::Get();
    engine::SceneObject* o = engine::SceneObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->transform().setPosition({0, 40, 40});
    o->transform().LookAt({0, 0, 0});
    engine::Camera* camera = o->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 20;
}

// Distinct (mesh, sub-mesh, material) triples drawn under `root`.
std::size_t DistinctDraws(engine::Transform& root) {
    std::set<std::tuple<const void*, int, const void*>> draws;
    for (auto* renderer : root.sceneObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        const auto* filter = renderer->sceneObject().GetComponent<engine::MeshFilter>();
        // A renderer without a mesh has nothing to draw and adds no triple.
        if (!filter || !filter->sharedMesh) continue;
        for (int s = 0; s < filter->sharedMesh->subMeshCount(); ++s) {
            // Sub-mesh s is paired with material slot s, so a renderer needs at least as many
            // slots as its mesh has sub-meshes.
            draws.insert({filter->sharedMesh.get(), s, renderer->sharedMaterials[static_cast<std::size_t>(s)].get()});
        }
    }
    return draws.size();
}

// `count` copies cycling through the first `kinds` models, on a grid.
engine::SceneObject* Board(int count, std::size_t kinds) {
    const auto models = engine::Resources::LoadAll<engine::Prefab>("Models");
    engine::SceneObject* board = engine::SceneObject::Create("Board");
    // Keeps the index below within the loaded models when more kinds are asked for than exist; the
    // copies then repeat models sooner.
    kinds = std::min(kinds, models.size());
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = engine::Instantiate(*models[static_cast<std::size_t>(i) % kinds], &board->transform());
        // Rows of 15, two units apart, starting at -15 on both axes. Copy 199 is column 4 of row
        // 13 and lands at x = -7, z = 11.
        o->transform().setLocalPosition({static_cast<float>(i % 15) * 2.0f - 15, 0, static_cast<float>(i / 15) * 2.0f - 15});
    }
    return board;
}

// Steps whole frames of the board, then reports the draw calls next to the number of distinct
// triples, so that the two counters can be compared. The objects counter is the number of model
// copies, not of renderers.
void DrawBoard(benchmark::State& state, int count, std::size_t kinds) {
    engine::Engine engine;
    StartRendering();
    engine::SceneObject* board = Board(count, kinds);
    // One untimed frame first, so that work done once for a new scene stays out of the
    // measurement.
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.counters["drawCalls"] = static_cast<double>(engine::RenderSystem::Get().stats().drawCalls);
    state.counters["distinctDraws"] = static_cast<double>(DistinctDraws(board->transform()));
    state.counters["objects"] = count;
}

// With as many copies as kinds, i % kinds equals i and each model is used once. If the number of
// models changes, both arguments must follow: a larger set would be cut at 44 and a smaller one
// would repeat.
void BM_ModelSheetOneOfEach(benchmark::State& state) { DrawBoard(state, 44, 44); }
BENCHMARK(BM_ModelSheetOneOfEach)->Unit(benchmark::kMicrosecond);

// 200 is 6 x 30 + 20, so the first 20 kinds appear seven times and the other 10 six times.
void BM_BoardOf200ObjectsOf30Kinds(benchmark::State& state) { DrawBoard(state, 200, 30); }
BENCHMARK(BM_BoardOf200ObjectsOf30Kinds)->Unit(benchmark::kMicrosecond);

// Searches subfolders too and matches the extension exactly. The directory order is unspecified,
// which does no harm here as the baseline goes through every file on each pass.
std::vector<std::filesystem::path> ModelFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Resources::root() / "Models")) {
        if (entry.path().extension() == ".glb") files.push_back(entry.path());
    }
    return files;
}

// Loading through Resources (reading, the template, its parts) and copying
// each model once.
void BM_LoadEveryModelAsATemplate(benchmark::State& state) {
    engine::Engine engine;
    StartRendering();
    for (auto _ : state) {
        // Runs at the start of each pass, when the previous pass has released its prefabs and
        // destroyed its copies. Holding prefabs across passes would keep them in use. The cost of
        // unloading is part of the measured time.
        engine::Resources::UnloadUnusedAssets();
        for (const auto& prefab : engine::Resources::LoadAll<engine::Prefab>("Models")) {
            // Each copy is destroyed at once, so the scene does not grow from one pass to the
            // next.
            engine::Object::DestroyImmediate(engine::Instantiate(*prefab));
        }
    }
}
BENCHMARK(BM_LoadEveryModelAsATemplate)->Unit(benchmark::kMillisecond);

// Baseline: reading the same files (tinygltf's parse and the checked copy)
// and building the same meshes and materials directly, no template.
void BM_LoadEveryModelBaseline(benchmark::State& state) {
    engine::Engine engine;
    StartRendering();
    // The bytes are read into memory before the loop, so the timed part is parsing and building,
    // without disk access.
    std::vector<std::vector<std::uint8_t>> files;
    for (const auto& file : ModelFiles()) {
        std::ifstream in(file, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (auto _ : state) {
        for (const auto& bytes : files) {
            const engine::GltfReader::Result read = engine::GltfReader::Read(bytes, true, {});
            std::vector<std::shared_ptr<engine::Mesh>> meshes;
            for (const engine::ModelMesh& m : read.model->meshes) {
                auto mesh = std::make_shared<engine::Mesh>();
                std::vector<engine::Vector3> positions, normals;
                std::vector<std::vector<std::uint32_t>> subMeshes;
                for (const engine::ModelPrimitive& p : m.primitives) {
                    // Taken before the insert below: the number of vertices already stored is the
                    // offset of this primitive's indices. After a first primitive of 24 vertices,
                    // index 0 of the second becomes 24.
                    const auto base = static_cast<std::uint32_t>(positions.size());
                    positions.insert(positions.end(), p.positions.begin(), p.positions.end());
                    normals.insert(normals.end(), p.normals.begin(), p.normals.end());
                    subMeshes.push_back(p.indices);
                    // Shifts the copy in subMeshes; the model that was read stays unchanged.
                    for (auto& i : subMeshes.back()) i += base;
                }
                mesh->setVertices(std::move(positions));
                // Each primitive becomes one sub-mesh, in the same order, and the count is set
                // before the triangles are filled in by index.
                mesh->setSubMeshCount(static_cast<int>(subMeshes.size()));
                for (std::size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
                mesh->setNormals(std::move(normals));
                mesh->RecalculateBounds();
                meshes.push_back(std::move(mesh));
            }
            // The material is dropped at the end of the statement, so this measures creation and
            // colouring alone.
            for (const engine::ModelMaterial& m : read.model->materials) engine::Material::Create("Standard")->setColor(m.baseColor);
            for (const engine::ModelNode& node : read.model->nodes) {
                engine::SceneObject* o = engine::SceneObject::Create(node.name);
                // A negative index marks a node without a mesh; such a node still costs a scene
                // object. Other indices refer to the list built above, which keeps the model's
                // mesh order.
                if (node.mesh >= 0) {
                    o->AddComponent<engine::MeshFilter>()->sharedMesh = meshes[static_cast<std::size_t>(node.mesh)];
                    o->AddComponent<engine::MeshRenderer>();
                }
                engine::Object::DestroyImmediate(o);
            }
        }
    }
}
BENCHMARK(BM_LoadEveryModelBaseline)->Unit(benchmark::kMillisecond);
} // namespace
