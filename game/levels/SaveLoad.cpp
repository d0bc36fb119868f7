/*
 * Converts between the live park and the level records, in both directions. Saving settles the
 * target path, lets Collect copy the model into records, replaces the night flag with what the
 * scene shows, and writes the text. Loading parses the text first and then replays the records as
 * park actions through ParkEditor. Both directions share two numberings, tile x * tileByLine + y
 * and square column + 3 * row, so a change to either must be made on both sides.
 */
#include "game/levels/SaveLoad.h"

#include <span>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/board/Grid.h"
#include "game/camera/DayCycleManager.h"
#include "game/construction/PaintGrid.h"
#include "game/construction/ParkEditor.h"
#include "game/construction/PrefabBank.h"
#include "game/construction/ReversOption.h"
#include "game/levels/LevelXml.h"
#include "game/levels/SlotManager.h"
#include "game/navigation/MapGenerator.h"
#include "game/services/DontDestroy.h"
#include "game/services/GameActions.h"

namespace Marrowick::Wildmere {

namespace {
using engine::Log;

int TileCount() { return GameSettings::tileByLine * GameSettings::tileByLine; }

const char* LightName(bool night) { return night ? "Set <b><color=black> Night </color></b>" : "Set <b><color=black> Day </color></b>"; }

// A running change to night already counts as night, so a park saved at dusk reopens dark; the
// remaining modes count as day. The park's own flag is used when the scene has no DayCycleManager.
bool SceneIsNight(const ParkModel& park) {
    const DayCycleManager* light = DayCycleManager::instance();
    if (!light) return park.night();
    const DayCycleManager::Mode mode = light->currentMode();
    return mode == DayCycleManager::Mode::DayToNight || mode == DayCycleManager::Mode::Night;
}

/// Paints the tile's squares that can take their saved paint, as one
/// stroke; squares that cannot are logged and keep their paint.
void PaintTile(Grid& grid, const SaveLoad::SavedDatas& tile) {
    PaintAction stroke;
    // The shorter length wins: a tile with 4 ids paints squares 0 to 3 and leaves the rest alone,
    // and ids beyond the tile's squares are ignored.
    const int squares = std::min(GameSettings::squaresByTile(), static_cast<int>(tile.textureID.size()));
    for (int s = 0; s < squares; ++s) {
        const int id = tile.textureID[static_cast<std::size_t>(s)];
        // Square 5 becomes column 5 % 3 = 2, row 5 / 3 = 1, the reverse of column + 3 * row.
        const GlobalSquare g = Board::ToGlobal(tile.tileID, {s % 3, s / 3});
        const PaintAction::Square square{g, {id, PaintGrid::DrawPaletteIndex(grid, id)}};
        // Nothing is applied until the stroke is complete, so each square is checked against the
        // park as it was before this tile was painted. Checking one by one keeps a refused square
        // from costing the tile its other paints.
        const ActionResult result = PaintAction::CheckSquare(grid.park(), square);
        if (result.ok()) {
            stroke.squares.push_back(square);
        } else if (result.reason != ActionResult::Reason::Unchanged) {
            // Unchanged is no failure, since the square already has the wanted paint, so it is
            // left out of the stroke without a log line.
            Log::Error("Paint " + std::to_string(id) + " of square " + std::to_string(s) + " of tile " +
                       std::to_string(tile.tileID.x) + "x" + std::to_string(tile.tileID.y) + " not loaded (" +
                       ActionResult::Name(result.reason) + ")");
        }
    }
    if (!stroke.squares.empty()) ParkEditor::Do(grid, std::move(stroke));
}

// Each object is an action of its own, so a missing template or a refusal skips that object and
// the loop goes on. The prefab is moved into the action, which is why the messages take the name
// from the record.
void PlaceObjects(Grid& grid, const SaveLoad::SavedDatas& tile) {
    for (const SaveLoad::ObjectSaved& o : tile.objs) {
        auto prefab = PrefabBank::instance().Find(o.prefabName, o.elementType);
        if (!prefab) {
            Log::Error("Object " + o.prefabName + " has no template; not loaded");
            continue;
        }
        const ActionResult result = ParkEditor::Do(
            grid, PlaceAction::Make(std::move(prefab), tile.tileID, o.squareID, QuarterTurns(o.orientation), o.othDatas));
        if (!result.ok()) {
            Log::Error("Object " + o.prefabName + " on tile " + std::to_string(tile.tileID.x) + "x" +
                       std::to_string(tile.tileID.y) + " not loaded (" + ActionResult::Name(result.reason) + ")");
        }
    }
}

// Collect relies on this before it computes an index. With 11 tiles a line, tile (0, 11) would
// give index 11, which belongs to tile (1, 0), and tile (11, 0) would give 121, one past the last
// tile.
bool OnBoardTile(const TileCoord& t) {
    return t.x >= 0 && t.y >= 0 && t.x < GameSettings::tileByLine && t.y < GameSettings::tileByLine;
}

void OpenCurtain() {
    if (DontDestroy* persistent = DontDestroy::instance()) GameActions::PlayAnimations(&persistent->sceneObject(), "Out");
}
} // namespace

SaveLoad::SavedDatasAll SaveLoad::Collect(const ParkModel& park) {
    SavedDatasAll level;
    level.isNight = park.night();
    level.datas.reserve(TileCount() + 1);
    for (int i = 0; i < TileCount(); ++i) {
        SavedDatas tile;
        // Entry 25 is tile (2, 3), as 25 / 11 = 2 and 25 % 11 = 3; the object loop below goes back
        // with 2 * 11 + 3 = 25.
        tile.tileID = {i / GameSettings::tileByLine, i % GameSettings::tileByLine};
        tile.textureID.reserve(static_cast<std::size_t>(GameSettings::squaresByTile()));
        for (int s = 0; s < GameSettings::squaresByTile(); ++s) {
            tile.textureID.push_back(park.PaintAt(Board::ToGlobal(tile.tileID, {s % 3, s / 3})).paint);
        }
        level.datas.emplace_back(std::move(tile));
    }
    for (const auto& [id, object] : park.objects()) {
        if (!OnBoardTile(object.tile)) continue;
        // The entry can be dereferenced unchecked because the null one is appended after this
        // loop.
        auto& tile = *level.datas[static_cast<std::size_t>(object.tile.x * GameSettings::tileByLine + object.tile.y)];
        tile.objs.push_back({EGridElementType::Decoration, object.square, object.orientation, object.templateName, object.extra});
    }
    level.datas.emplace_back(); // the null last entry
    return level;
}

void SaveLoad::Load(Grid& grid, const SavedDatasAll& level) {
    ReversOption& history = grid.revert();
    // The previous recording state is kept and put back at the end, so a caller that had recording
    // off finds it still off.
    const bool recording = history.isRecording();
    history.setRecording(false);
    Log::Info(LightName(level.isNight));
    // The action sets the light in the park model; the DayCycleManager, if there is one, is then
    // forced to match. SceneIsNight reads the manager first, so a later save depends on the two
    // agreeing.
    ParkEditor::Do(grid, LightAction{level.isNight});
    if (DayCycleManager* light = DayCycleManager::instance()) {
        level.isNight ? light->ForceNight() : light->ForceDay();
    }
    // Every tile is painted before any object is placed, so an object that
    // stands on water finds its water whatever tile comes first in the file.
    for (const auto& entry : level.datas) {
        if (entry && OnBoardTile(entry->tileID)) PaintTile(grid, *entry);
    }
    for (const auto& entry : level.datas) {
        if (entry && OnBoardTile(entry->tileID)) PlaceObjects(grid, *entry);
    }
    grid.ApplyTexture();
    // The animals of a park opened in play mode walk on this map at once:
    // it must know the park's water and obstacles now, not at the next
    // entry into play mode.
    MapGenerator::instance()->UpdateMap();
    // Cleared before recording resumes, so undo cannot reach steps that belong to the park open
    // before this load.
    history.Clear();
    history.setRecording(recording);
}

// The board and the target folder are settled before anything is collected, so an early false
// leaves the level file untouched. The result is that of the atomic write, and the closing log
// line appears whether or not it succeeded.
bool SaveLoad::OnSave(const std::string& path, bool isOurLevel) {
    Grid* grid = Grid::instance();
    if (!grid) return false;
    std::string file;
    if (isOurLevel) {
        const std::string folder = engine::Application::dataPath() + "/Resources/Level";
        if (!engine::Files::CreateDirectory(folder)) return false;
        file = folder + "/" + path + ".xml";
    } else {
        if (!SlotManager::PreparreSaveDirectory()) return false;
        file = SlotManager::NewLevelPath(path);
    }
    Log::Info("<b>¤¤¤¤ Start Save ¤¤¤¤</b>");
    SavedDatasAll level = Collect(grid->park());
    // Collect took the flag from the park model; the scene's light overrides it here.
    level.isNight = SceneIsNight(grid->park());
    Log::Info(LightName(level.isNight));
    for (const auto& entry : level.datas) {
        if (!entry) continue;
        for (const ObjectSaved& o : entry->objs) Log::Info("Add <color=green>Decoration</color> " + o.prefabName);
    }
    const bool written = engine::Files::WriteAtomic(file, LevelXml::Write(level));
    if (written) {
        Log::Info(isOurLevel ? "Save done as template level at <color=red>" + path + "</color>"
                             : "Save done as custom level at <color=red>" + file + "</color>");
    }
    Log::Info("<b>¤¤¤¤ End Save ¤¤¤¤</b>");
    return written;
}

bool SaveLoad::OnLoad(const std::string& path, bool isCustome) {
    Log::Info("<b>¤¤¤¤ Start Loading ¤¤¤¤</b>");
    std::optional<SavedDatasAll> level;
    // This text survives when no bytes could be read, because LevelXml::Read, which receives it as
    // its error output, runs just when there is something to parse.
    std::string error = "not found";
    const std::string shown = isCustome ? SlotManager::NewLevelPath(path) : path;
    if (isCustome) {
        if (auto bytes = engine::Files::ReadBytes(shown)) level = LevelXml::Read(*bytes, error);
    } else if (auto asset = engine::Resources::Load<engine::TextAsset>("Level/Veldra/" + path)) {
        level = LevelXml::Read(asset->bytes, error);
    }
    Grid* grid = Grid::instance();
    // Parsing is finished by now, so a bad file never reaches the board. A good file without a
    // board also fails, but logs just the first error, as there is no parse error to report.
    if (level && grid) {
        Log::Info((isCustome ? "Loading save from custom level <color=red>" : "Loading save from local level <color=red>") +
                  shown + "</color>");
        Load(*grid, *level);
    } else {
        Log::Error("<color=red> Fail to load level " + shown + "</color>");
        if (!level) Log::Error("Level file " + shown + ": " + error);
    }
    OpenCurtain();
    Log::Info("<b>¤¤¤¤ End Loading ¤¤¤¤</b>");
    return level && grid;
}

} // namespace Marrowick::Wildmere
