/*
 * Turns live game state into JSON for the engine's state dump. Register hands StateDump one
 * function per section; each function takes no arguments and reads its subject through an instance
 * accessor when it is called, so a dump shows the state of that moment. Where a subject can be
 * absent, the function returns a null JSON value instead of failing. The functions share no state
 * of their own and change nothing in the game.
 */
#include "game/services/GameStateDump.h"

#include "engine/app/StateDump.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/Decoration.h"
#include "game/board/GameMode.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/camera/CameraManager.h"
#include "game/camera/DayCycleManager.h"

namespace Marrowick::Wildmere {
namespace {
nlohmann::json Vector(const engine::Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

/// The board camera: the started one, else the one waiting on the main camera.
const CameraManager* BoardCamera() {
    // The started manager wins; the main camera is asked only when no instance exists, so a dump
    // can still describe a board camera that has not started.
    if (const CameraManager* started = CameraManager::instance()) return started;
    const engine::Camera* main = engine::Camera::main();
    return main ? main->GetComponent<CameraManager>() : nullptr;
}


} // namespace

void GameStateDump::Register() {
    engine::StateDump::AddSection("mode", &GameStateDump::Mode);
    engine::StateDump::AddSection("light", &GameStateDump::Light);
    engine::StateDump::AddSection("camera", &GameStateDump::Camera);
    engine::StateDump::AddSection("paints", &GameStateDump::Paints);
    engine::StateDump::AddSection("objects", &GameStateDump::Objects);
}

nlohmann::json GameStateDump::Mode() { return GameMode::Name(GameMode::instance().currentState()); }

nlohmann::json GameStateDump::Light() {
    const DayCycleManager* light = DayCycleManager::instance();
    // Both branches are wrapped in json so that the conditional has one type; a
    // default-constructed json is null.
    return light ? nlohmann::json(DayCycleManager::Name(light->currentMode())) : nlohmann::json();
}

nlohmann::json GameStateDump::Camera() {
    const CameraManager* manager = BoardCamera();
    // Empty braces build a null json here, not an empty object.
    if (!manager) return {};
    const engine::Camera* camera = manager->GetComponent<engine::Camera>();
    const engine::Transform& transform = manager->transform();
    // The library reads a braced list as an object when each element is a pair starting with a
    // string, so every entry here must keep its string key first. The view values come from the
    // manager, the position and angles from its transform. Without a Camera component on the same
    // object only "orthographicSize" becomes null.
    return {{"status", CameraManager::Name(manager->st())},
            {"rotation", manager->rotation()},
            {"zoom", manager->currentZoomLevel()},
            {"position", Vector(transform.position())},
            {"euler", Vector(transform.eulerAngles())},
            {"orthographicSize", camera ? nlohmann::json(camera->orthographicSize) : nlohmann::json()}};
}

nlohmann::json GameStateDump::Paints() {
    const Grid* grid = Grid::instance();
    if (!grid) return {};
    const int side = Board::SquaresPerSide();
    nlohmann::json columns = nlohmann::json::array();
    // The outer loop runs over x, so the first index of the result is x: the paint of square (3,
    // 5) is found at paints[3][5]. Swapping the loops would transpose the board for every reader
    // of the dump.
    for (int x = 0; x < side; ++x) {
        nlohmann::json column = nlohmann::json::array();
        for (int y = 0; y < side; ++y) column.push_back(grid->park().PaintAt({x, y}).paint);
        columns.push_back(std::move(column));
    }
    return columns;
}

nlohmann::json GameStateDump::Objects() {
    const Grid* grid = Grid::instance();
    if (!grid) return {};
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& [id, object] : grid->park().objects()) {
        // The park's record and its decoration in the scene are looked up separately. An object
        // without a decoration is still listed, with a null position.
        const Decoration* shown = grid->PlacedDecoration(id);
        objects.push_back({{"name", object.templateName},
                           {"tile", {object.tile.x, object.tile.y}},
                           {"square", {object.square.x, object.square.y}},
                           {"orientation", object.orientation},
                           {"levels", object.footprint.levels},
                           {"position", shown ? Vector(shown->transform().position()) : nlohmann::json()},
                           {"placed", true}});
    }
    return objects;
}

} // namespace Marrowick::Wildmere
