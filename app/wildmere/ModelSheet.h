#pragma once
// ModelSheet: the "Models" scene — every model under Resources/Models laid
// out on a board-sized ground in rows (one row per folder, sorted by name),
// each slowly turning, for checking them by eye in the edit framing (camera
// pitch 45 degrees) and the play framing (20 degrees), by day and by night.
// Keys: "n" switches day and night (night-only parts show, day-only ones
// hide), "v" switches the framing. Everything is built in Awake.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Light;
class SceneObject;
} // namespace engine

namespace wildmere::app {

class ModelSheet : public engine::Behaviour {
public:
    /// Turning speed of every model, degrees per second.
    float turnSpeed = 12.0f;
    /// Distance between models in a row and between rows, world units.
    float spacing = 3.6f;
    bool night = false;
    /// The play framing (pitch 20) instead of the edit one (45).
    bool playView = false;
    /// Only this folder's row ("Animaux"), seen closer; empty: every row.
    std::string folder;

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildView();
    void BuildModels();
    void ApplyLight();
    void ApplyFraming();

    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::Light> sun_;
    std::vector<engine::Ref<engine::SceneObject>> dayOnly_;
    std::vector<engine::Ref<engine::SceneObject>> nightOnly_;
    int widestRow_ = 1;
};

} // namespace wildmere::app
