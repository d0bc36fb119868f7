/*
 * Loads template names and pictures in a routine, then shows the one at the current position.
 * Stepping moves that position and redraws, and nothing reacts until the names are loaded.
 * Selecting hands the new park's name and the template's name to the next scene through static
 * fields of LoadDefaultScene, then asks the launcher to load it.
 */
#include "game/levels/LevelTemplateSelection.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/LaunchLevel.h"
#include "game/levels/LoadDefaultScene.h"
#include "game/levels/SlotManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(LevelTemplateSelection, engine::Behaviour,
                     t.Field("animator", &LevelTemplateSelection::animator);
                     t.Field("altDisplay", &LevelTemplateSelection::altDisplay);
                     t.Field("mainDisplay", &LevelTemplateSelection::mainDisplay);
                     t.Field("launchLevel", &LevelTemplateSelection::launchLevel);
                     t.Message("NextResource", &LevelTemplateSelection::NextResource);
                     t.Message("PrevResource", &LevelTemplateSelection::PrevResource);
                     t.Message("SelectLevel", &LevelTemplateSelection::SelectLevel););

namespace {
std::string NameOf(const void* asset) {
    const std::string path = engine::Resources::PathOf(asset);
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    return path.substr(path.find_last_of('/') + 1);
}
} // namespace

void LevelTemplateSelection::Start() {
    _isPreparring = false;
    // Kept before a picture turns the tint white, so that ApplyPosition can put it back for a
    // template without one.
    if (mainDisplay) defaultColor = mainDisplay->color;
    StartRoutine(LoadTemplates(this));
}

void LevelTemplateSelection::OnDestroy() {
    // The list's own references would keep the sprites alive, so they go before the unload.
    _levelsThumbs.clear();
    engine::Resources::UnloadUnusedAssets();
}

engine::Routine LevelTemplateSelection::LoadTemplates(engine::Ref<LevelTemplateSelection> self) {
    // Pictures load before names because the other methods test only the names: once a template
    // can be shown, its picture can be found.
    self->_levelsThumbs = engine::Resources::LoadAll<engine::Sprite>(_resourcePath);
    co_await engine::NextFrame{};
    self->_levelsNames = engine::Resources::LoadAll<engine::TextAsset>(_resourcePath);
    co_await engine::NextFrame{};
    self->ready_ = true;
    self->ApplyPosition();
}

std::string LevelTemplateSelection::currentName() const {
    if (_levelsNames.empty()) return {};
    // The index stays within 0 to size - 1, since the two step methods wrap it and nothing else
    // moves it.
    return _levelsNames[static_cast<std::size_t>(_currentPosition)]->name;
}

std::shared_ptr<engine::Sprite> LevelTemplateSelection::PictureOf(const std::string& name) const {
    for (const auto& sprite : _levelsThumbs) {
        if (NameOf(sprite.get()) == name) return sprite;
    }
    return nullptr;
}

void LevelTemplateSelection::ApplyPosition() {
    if (_levelsNames.empty()) return;
    const std::string name = currentName();
    std::shared_ptr<engine::Sprite> picture = PictureOf(name);
    if (engine::Text* alt = altDisplay.get()) {
        // The text object is active only while there is no picture, so the message and a preview
        // never show together.
        alt->sceneObject().SetActive(!picture);
        if (!picture) alt->text = "Error no preview: \n" + name;
    }
    if (engine::Image* main = mainDisplay.get()) {
        main->sprite = picture;
        main->color = picture ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : defaultColor;
    }
}

void LevelTemplateSelection::NextResource() {
    if (_levelsNames.empty()) return;
    // With 3 templates, position 2 goes to 3 % 3 = 0.
    _currentPosition = (_currentPosition + 1) % static_cast<int>(_levelsNames.size());
    ApplyPosition();
}

void LevelTemplateSelection::PrevResource() {
    if (_levelsNames.empty()) return;
    // With 3 templates, position 0 is first set to 3 and then lowered to 2.
    if (_currentPosition <= 0) _currentPosition = static_cast<int>(_levelsNames.size());
    --_currentPosition;
    ApplyPosition();
}

void LevelTemplateSelection::SelectLevel() {
    if (_isPreparring || _levelsNames.empty()) return;
    _isPreparring = true;
    if (!SlotManager::PreparreSaveDirectory()) return;
    const std::string name = SlotManager::NewLevelName();
    if (animator) animator->SetTrigger("closing");
    // These fields must be set before the launch, which without a delay loads the scene within the
    // call. `fileName` is the new park, `levelName` the template it starts from.
    LoadDefaultScene::fileName = name;
    LoadDefaultScene::levelName = currentName();
    LoadDefaultScene::loadStaticLevelNew = true;
    LoadDefaultScene::loadStaticLevel = false;
    if (LaunchLevel* launch = launchLevel.get()) launch->LaunchWithStream();
}

} // namespace Marrowick::Wildmere
