// Saving and loading a full park in the game scene (null devices) against
// pugixml doing the same document's XML work, in the same run.
//
// The park: every one of the 121 tiles painted square by square with every
// paint, and objects of every template of the object bank placed wherever
// they fit, turned every way, cycling decorations on every look (so every
// field of the file is written).
//
// - Save (Collect from the park model, LevelXml::Write into bytes) against
//   pugixml writing the same document, already in memory, into bytes (goal:
//   at most 2 x). Writing the file itself (a temporary file, flushed to disk
//   and renamed into place) is measured on its own: disk time, not XML work.
// - Load (LevelXml::Read, then SaveLoad::Load: paints, effects and objects
//   through the park's actions) against pugixml parsing the same bytes plus
//   instantiating the same objects through the grid's plain path
//   (InstantiateDecoration, AddSimpleDecoration) on the same ground (goal:
//   at most 4 x). Each iteration starts from the scene's bare board; putting
//   it back is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include <unistd.h>

#include "engine/assets/Prefab.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/board/Decoration.h"
#include "game/board/DecorationTemplate.h"
#include "game/board/Grid.h"
#include "game/construction/ParkEditor.h"
#include "game/construction/PrefabBank.h"
#include "game/construction/ReversOption.h"
#include "game/levels/LevelXml.h"
#include "game/levels/SaveLoad.h"
#include "game/ui/GameProgram.h"

namespace {
using namespace Marrowick::Wildmere;
constexpr double kFrame = 1.0 / 60.0;

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// Collects pugixml's output in a string.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

/// The game scene with its board, history off; Furnish() lays the full park.
class ParkScene {
public:
    ParkScene() {
        engine::Log::setStderrEnabled(false);
        engine::Screen::SetResolution(1280, 720);
        engine::RenderSettings::ResetToDefaults();
        engine::RenderSystem::Get(); // the null device
        engine::SceneFiles::Install(std::string(WM_ASSETS_DIR) + "/scenes");
        GameProgram::Install();
        loaded_ = engine::SceneManager::LoadSceneNow("Game");
        for (int i = 0; i < 10; ++i) engine_.Step(kFrame);
        grid_ = Grid::instance();
        if (grid_) {
            grid_->revert().setRecording(false);
            Clear();
        }
    }

    bool ready() const { return loaded_ && grid_; }
    Grid& grid() { return *grid_; }
    engine::Engine& engine() { return engine_; }

    /// Every square painted (paint by square, so every paint lies on every
    /// few tiles), then every template tried on every square, in turn.
    void Furnish() {
        const int paints = grid_->park().paintCount();
        const int side = Board::SquaresPerSide();
        PaintAction ground;
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) ground.squares.push_back({{x, y}, {(x / 2 + 3 * (y / 2)) % paints, 0}});
        }
        ParkEditor::Do(*grid_, std::move(ground));
        const auto& templates = PrefabBank::instance().decos;
        std::size_t next = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                for (std::size_t tries = 0; tries < templates.size(); ++tries) {
                    const std::size_t k = next++ % templates.size();
                    if (TryPlace(templates[k], x, y, static_cast<int>(next % 4), static_cast<int>(next % 3))) break;
                }
            }
        }
        engine_.Step(kFrame);
    }

    /// Back to the bare board: no object, every square on the starting ground.
    void Clear() {
        while (!grid_->park().objects().empty()) {
            ParkEditor::Do(*grid_, RemoveAction{grid_->park().objects().begin()->first});
        }
        PaintAction ground;
        const int side = Board::SquaresPerSide();
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) ground.squares.push_back({{x, y}, {0, 0}});
        }
        ParkEditor::Do(*grid_, std::move(ground));
        grid_->revert().Clear();
        engine_.Step(kFrame);
    }

private:
    /// Places `prefab` with its footprint's corner cell on global square (x, y).
    bool TryPlace(const std::shared_ptr<const engine::Prefab>& prefab, int x, int y, int turns, int look) {
        const auto object = DecorationTemplate::Read(*prefab);
        if (!object) return false;
        const Footprint turned = object->footprint.Turned(turns);
        const float cx = static_cast<float>(x) + 0.5f * static_cast<float>(turned.width - 1);
        const float cy = static_cast<float>(y) + 0.5f * static_cast<float>(turned.height - 1);
        const int n = Board::SquaresPerTile();
        const TileCoord tile{static_cast<int>(cx) / n, static_cast<int>(cy) / n};
        const engine::Vector2 square{cx - static_cast<float>(n * tile.x), cy - static_cast<float>(n * tile.y)};
        const bool cycling = prefab->root.dump().find("CyclingDecoration") != std::string::npos;
        return ParkEditor::Do(*grid_, PlaceAction::Make(prefab, tile, square, turns, cycling ? look : 0)).ok();
    }

    engine::Engine engine_;
    bool loaded_ = false;
    Grid* grid_ = nullptr;
};

/// The full park and its file, made once for every benchmark (one Engine
/// at a time; kept to the end of the program, never torn down).
class FullPark {
public:
    static FullPark& Get() {
        static FullPark* park = new FullPark;
        return *park;
    }

    ParkScene scene;
    SaveLoad::SavedDatasAll level;
    std::string text;
    std::size_t objects = 0;

    /// False (the benchmark skipped) when the scene or its templates do not load.
    bool Ready(benchmark::State& state) const {
        if (!scene.ready() || objects == 0) state.SkipWithError("the game scene or its templates do not load");
        return scene.ready() && objects > 0;
    }
    /// The full park on the board (loaded again after a benchmark that took it off).
    void Show() {
        if (scene.grid().park().objects().size() == objects) return;
        scene.Clear();
        SaveLoad::Load(scene.grid(), level);
        scene.engine().Step(kFrame);
        engine::Log::Clear();
    }
    void Count(benchmark::State& state) const {
        state.counters["objects"] = static_cast<double>(objects);
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    }

private:
    FullPark() {
        if (!scene.ready()) return;
        scene.Furnish();
        level = SaveLoad::Collect(scene.grid().park());
        text = LevelXml::Write(level);
        objects = scene.grid().park().objects().size();
    }
};

void BM_SaveFullPark(benchmark::State& state) {
    FullPark& park = FullPark::Get();
    if (!park.Ready(state)) return;
    park.Show();
    for (auto _ : state) {
        std::string bytes = LevelXml::Write(SaveLoad::Collect(park.scene.grid().park()));
        benchmark::DoNotOptimize(bytes.data());
    }
    park.Count(state);
}
BENCHMARK(BM_SaveFullPark)->Unit(benchmark::kMicrosecond);

// The baseline: the same document as a pugixml tree, written with the same
// indentation, declaration and byte-order mark.
void BM_SaveFullPark_PugixmlFromMemory(benchmark::State& state) {
    FullPark& park = FullPark::Get();
    if (!park.Ready(state)) return;
    pugi::xml_document document;
    document.load_buffer(park.text.data(), park.text.size(), pugi::parse_default | pugi::parse_declaration);
    const unsigned flags = pugi::format_indent | pugi::format_write_bom;
    for (auto _ : state) {
        StringWriter out;
        document.save(out, "  ", flags, pugi::encoding_utf8);
        benchmark::DoNotOptimize(out.text.data());
    }
    StringWriter check;
    document.save(check, "  ", flags, pugi::encoding_utf8);
    // pugixml ends the file with a line end; the rest is the same text.
    state.counters["same_text"] = check.text == park.text + "\n" ? 1 : 0;
    park.Count(state);
}
BENCHMARK(BM_SaveFullPark_PugixmlFromMemory)->Unit(benchmark::kMicrosecond);

// The whole save of a player park, file included (for scale: disk time).
void BM_SaveFullParkToFile(benchmark::State& state) {
    FullPark& park = FullPark::Get();
    if (!park.Ready(state)) return;
    park.Show();
    const auto folder = std::filesystem::temp_directory_path() / ("wm_levelbench_" + std::to_string(::getpid()));
    engine::Application::setPersistentDataPath(folder.string());
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::OnSave("bench", false));
    engine::Log::Clear();
    engine::Application::setPersistentDataPath("");
    std::filesystem::remove_all(folder);
    park.Count(state);
}
BENCHMARK(BM_SaveFullParkToFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFullPark(benchmark::State& state) {
    FullPark& park = FullPark::Get();
    if (!park.Ready(state)) return;
    park.scene.Clear();
    for (auto _ : state) {
        std::string error;
        const auto level = LevelXml::Read(Bytes(park.text), error);
        if (level) SaveLoad::Load(park.scene.grid(), *level);
        state.PauseTiming();
        if (park.scene.grid().park().objects().size() != park.objects) state.SkipWithError("the park did not load whole");
        park.scene.Clear();
        engine::Log::Clear();
        state.ResumeTiming();
    }
    park.Count(state);
}
BENCHMARK(BM_LoadFullPark)->Unit(benchmark::kMicrosecond);

// The baseline: pugixml parses the same bytes, and the same templates are
// instantiated and registered directly, on the park's ground.
void BM_LoadFullPark_PugixmlAndInstantiate(benchmark::State& state) {
    FullPark& park = FullPark::Get();
    if (!park.Ready(state)) return;
    struct Placement {
        std::shared_ptr<const engine::Prefab> prefab;
        TileCoord tile;
        SaveLoad::ObjectSaved object;
    };
    std::vector<Placement> placements;
    for (const auto& entry : park.level.datas) {
        if (!entry) continue;
        for (const auto& o : entry->objs) {
            placements.push_back({PrefabBank::instance().Find(o.prefabName, o.elementType), entry->tileID, o});
        }
    }
    Grid& grid = park.scene.grid();
    park.Show();
    // The park's ground stays; its objects go.
    while (!grid.park().objects().empty()) ParkEditor::Do(grid, RemoveAction{grid.park().objects().begin()->first});
    park.scene.engine().Step(kFrame);
    std::vector<Decoration*> made;
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(park.text.data(), park.text.size()).status);
        for (const Placement& p : placements) {
            Decoration* d = grid.InstantiateDecoration(*p.prefab, IVector2::Make(p.tile.x, p.tile.y), p.object.squareID,
                                                       p.object.orientation, p.object.othDatas);
            grid.AddSimpleDecoration(d);
            made.push_back(d);
        }
        state.PauseTiming();
        for (Decoration* d : made) {
            d->Remove();
            engine::Object::Destroy(&d->sceneObject());
        }
        made.clear();
        park.scene.engine().Step(kFrame);
        state.ResumeTiming();
    }
    park.Count(state);
}
BENCHMARK(BM_LoadFullPark_PugixmlAndInstantiate)->Unit(benchmark::kMicrosecond);

} // namespace
