#pragma once
// LevelTemplateSelection: the template browser of the menu. It shows one
// template park at a time (its picture, or the text "Error no preview: \n" +
// its name in `altDisplay`), steps through them with wrap-around
// (NextResource, PrevResource), and SelectLevel starts a new park from the
// template shown: a fresh name (SlotManager::NewLevelName), "closing" on
// `animator`, the start-up values of LoadDefaultScene, then `launchLevel`.
// Only the first choice counts; when the save folders cannot be made, the
// choice is blocked without launching.
//
// Templates are the level files (".xml") under "Level/Veldra/" in the
// resources, in name order; pictures are the sprites (".png") of the same
// names there. They are loaded over two frames after Start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class Routine;
class Sprite;
class Text;
struct TextAsset;
} // namespace engine

namespace Marrowick::Wildmere {

class LaunchLevel;

class LevelTemplateSelection : public engine::Behaviour {
public:
    static inline const std::string _resourcePath = "Level/Veldra/";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> altDisplay;
    engine::Ref<engine::Image> mainDisplay;
    engine::Ref<LaunchLevel> launchLevel;

    void NextResource();
    void PrevResource();
    void SelectLevel();
    void ApplyPosition();

    /// The template shown's name; empty before the templates are loaded.
    std::string currentName() const;
    std::size_t templateCount() const { return _levelsNames.size(); }
    bool ready() const { return ready_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine LoadTemplates(engine::Ref<LevelTemplateSelection> self);
    std::shared_ptr<engine::Sprite> PictureOf(const std::string& name) const;

    std::vector<std::shared_ptr<engine::TextAsset>> _levelsNames;
    std::vector<std::shared_ptr<engine::Sprite>> _levelsThumbs;
    int _currentPosition = 0;
    bool _isPreparring = false;
    bool ready_ = false;
    engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Marrowick::Wildmere
