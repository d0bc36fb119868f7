/*
 * Runs the menu's row of saved parks and owns the layout and names of the save folders. Start
 * launches LoadLevels, which gathers the parks that have both a valid map and a readable
 * thumbnail, fills the slots and then enables the play button. _goodLevelsName and _levelPreview
 * run in parallel: index i is the park shown in Slots[i] and the id a click passes on. isDeleting
 * decides whether such a click deletes the park or stores it in LoadDefaultScene's static choice
 * and launches the game.
 */
#include "game/levels/SlotManager.h"

#include <algorithm>
#include <cctype>

#include <ctime>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/LaunchLevel.h"
#include "game/levels/LevelFiles.h"
#include "game/levels/LoadDefaultScene.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(SlotManager, engine::Behaviour, t.Field("launchLevel", &SlotManager::launchLevel);
                     t.Field("BT_play", &SlotManager::BT_play); t.Field("Slots", &SlotManager::Slots);
                     t.Field("BT_newLevel", &SlotManager::BT_newLevel); t.Field("Bt_Delete", &SlotManager::Bt_Delete);
                     t.Field("callbackExitButtonDelete", &SlotManager::callbackExitButtonDelete);
                     t.Message("SwitchExit", &SlotManager::SwitchExit););

namespace {
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

engine::Animator* SlotAnimator(engine::SceneObject& slot) {
    if (auto* a = slot.GetComponent<engine::Animator>()) return a;
    return slot.GetComponentInChildren<engine::Animator>(true);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

// Interface objects sit by their anchored position, others by their world position.
void PlaceOn(engine::SceneObject& moved, const engine::SceneObject& slot) {
    auto* movedRect = moved.GetComponent<engine::RectTransform>();
    const auto* slotRect = slot.GetComponent<engine::RectTransform>();
    if (movedRect && slotRect) movedRect->anchoredPosition = slotRect->anchoredPosition;
    else moved.transform().setPosition(slot.transform().position());
}

std::shared_ptr<engine::Sprite> LoadThumbnail(const std::filesystem::path& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadBytes(file);
    std::string reason;
    const std::optional<engine::PngImage> image = bytes ? engine::Png::Decode(*bytes, &reason) : std::nullopt;
    if (!image) {
        engine::Log::Warning("Thumbnail not readable: " + file.string() + " " + reason);
        return nullptr;
    }
    return engine::Sprite::Create(engine::Texture2D::FromImage(*image));
}
} // namespace

std::string SlotManager::pathMain() { return engine::Application::persistentDataPath() + "/SaveVeldra/"; }
std::string SlotManager::pathThumb() { return pathMain() + "Thumb"; }
std::string SlotManager::pathMap() { return pathMain() + "Map"; }
std::string SlotManager::NewLevelPath(const std::string& levelName) { return pathMap() + "/" + levelName + ".xml"; }
std::string SlotManager::NewThumbPath(const std::string& levelName) { return pathThumb() + "/" + levelName + ".jpg"; }

std::string SlotManager::FormatLevelName(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // Hours 0 and 12 both become 12 and the hour is not padded, so 14:07:09 ends the name in
    // 20709, just as 02:07:09 does.
    const int hour12 = utc.tm_hour % 12 == 0 ? 12 : utc.tm_hour % 12;
    return TwoDigits(utc.tm_mon + 1) + TwoDigits(utc.tm_mday) + TwoDigits(utc.tm_year % 100) +
           std::to_string(hour12) + TwoDigits(utc.tm_min) + TwoDigits(utc.tm_sec);
}

// Steps on second by second until neither a map nor a thumbnail has the name. Two times half a day
// apart can give the same name, so the clock alone is not enough.
std::string SlotManager::NewLevelName(std::chrono::system_clock::time_point from) {
    for (auto time = from;; time += std::chrono::seconds{1}) {
        const std::string name = FormatLevelName(time);
        if (!engine::Files::Exists(NewLevelPath(name)) && !engine::Files::Exists(NewThumbPath(name))) return name;
    }
}

std::string SlotManager::NewLevelName() { return NewLevelName(std::chrono::system_clock::now()); }

bool SlotManager::CheckDirectory(const std::string& path) {
    return engine::Files::IsDirectory(path) || engine::Files::CreateDirectory(path);
}

bool SlotManager::PreparreSaveDirectory() {
    // The main folder comes first since the other two lie in it; the first failure stops the rest.
    return CheckDirectory(pathMain()) && CheckDirectory(pathThumb()) && CheckDirectory(pathMap());
}

void SlotManager::Start() {
    _prepareLauchLevel = false;
    isDeleting = false;
    if (BT_play) BT_play->interactable = false;
    if (Bt_Delete) {
        engine::Ref<SlotManager> self(this);
        Bt_Delete->onClick.AddListener([self] {
            if (SlotManager* me = self.get()) me->SwitchExit();
        });
    }
    StartRoutine(LoadLevels(this));
}

void SlotManager::OnDestroy() { _levelPreview.clear(); }

engine::Routine SlotManager::LoadLevels(engine::Ref<SlotManager> self) {
    // The slots need the finished lists, so nothing is filled or enabled until this ends.
    co_await GetValidLevels(self);
    self->PreparreSlots(true);
    if (self->BT_play) self->BT_play->interactable = true;
    self->ready_ = true;
    self->SwitchAllSlots();
}

engine::Routine SlotManager::GetValidLevels(engine::Ref<SlotManager> self) {
    self->_goodLevelsName.clear();
    self->_levelPreview.clear();
    if (!PreparreSaveDirectory()) co_return;
    const std::vector<std::filesystem::path> thumbs = engine::Files::List(pathThumb(), ".jpg");
    const std::vector<std::filesystem::path> maps = engine::Files::List(pathMap(), ".xml");
    auto t = thumbs.begin();
    auto m = maps.begin();
    // Walks both lists side by side and depends on both being in ascending order of stem. With
    // thumbnails A, C and maps B, C, A is passed over, then B, and C is added; a file without its
    // partner does not reach TryAdd.
    while (t != thumbs.end() && m != maps.end()) {
        const std::string tn = t->stem().string();
        const std::string mn = m->stem().string();
        if (mn > tn) {
            ++t;
        } else if (mn < tn) {
            ++m;
        } else {
            self->TryAdd(*m++, *t++);
            // One park per frame, so decoding many thumbnails does not hold up a single frame.
            co_await engine::NextFrame{};
        }
    }
}

void SlotManager::TryAdd(const std::filesystem::path& map, const std::filesystem::path& thumb) {
    if (!LevelFiles::IsPark(map)) {
        engine::Log::Warning("Invalidate XML " + map.string());
        return;
    }
    // Both lists grow together or not at all, which keeps their indices matched.
    if (std::shared_ptr<engine::Sprite> preview = LoadThumbnail(thumb)) {
        _levelPreview.push_back(std::move(preview));
        _goodLevelsName.push_back(map.stem().string());
    }
}

engine::Button* SlotManager::SlotButton(engine::SceneObject& slot) {
    if (slot.transform().childCount() == 0) return nullptr;
    return slot.transform().GetChild(0)->sceneObject().GetComponent<engine::Button>();
}

// Shows parks in the first slots and hides the others, with BT_newLevel moved to the first free
// one. With 3 parks and 5 slots, slots 0 to 2 are shown, the button goes to slot 3, and 3 and 4
// are hidden. setListener is true on the first fill only, since a second listener would make one
// click count twice.
void SlotManager::PreparreSlots(bool setListener) {
    bool newPlaced = false;
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        engine::SceneObject* slot = Slots[i].get();
        if (!slot) continue;
        if (i < _goodLevelsName.size()) {
            slot->SetActive(true);
            engine::Transform* shot = slot->transform().Find("Screenshot");
            if (!shot && slot->transform().childCount() > 0) shot = slot->transform().GetChild(0)->Find("Screenshot");
            if (auto* image = shot ? shot->sceneObject().GetComponent<engine::Image>() : nullptr) {
                image->sprite = _levelPreview[i];
                image->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
            }
            if (setListener) AddListener(SlotButton(*slot), static_cast<int>(i));
            continue;
        }
        if (!newPlaced && BT_newLevel) {
            PlaceOn(*BT_newLevel, *slot);
            newPlaced = true;
        }
        slot->SetActive(false);
    }
}

void SlotManager::AddListener(engine::Button* bt, int id) {
    if (!bt) return;
    engine::Ref<SlotManager> self(this);
    // id is the slot's index, not a name, so after a deletion the same listener serves whichever
    // park has moved into the slot.
    bt->onClick.AddListener([self, id] {
        if (SlotManager* me = self.get()) me->PrepareLauchLevel(id);
    });
}

void SlotManager::SwitchAllSlots() {
    for (const auto& slotRef : Slots) {
        engine::SceneObject* slot = slotRef.get();
        if (!slot || !slot->activeSelf()) continue;
        if (engine::Animator* animator = SlotAnimator(*slot)) {
            animator->SetTrigger(isDeleting ? "ready_to_delete" : "standard");
        }
    }
    ShowControls();
    if (engine::Behaviour* callback = callbackExitButtonDelete.get()) callback->setEnabled(isDeleting);
    if (!isDeleting && Bt_Delete) {
        if (auto* animator = Bt_Delete->GetComponent<engine::Animator>()) animator->Play("Normal");
    }
}

void SlotManager::ShowControls() {
    // With as many parks as slots there is no free place for a new one, and in delete mode the
    // button is hidden as well.
    SetShown(BT_newLevel, !isDeleting && _goodLevelsName.size() < Slots.size());
    if (Bt_Delete) Bt_Delete->sceneObject().SetActive(!_goodLevelsName.empty());
}

void SlotManager::SwitchExit() {
    isDeleting = !isDeleting;
    SwitchAllSlots();
}

void SlotManager::DeletePark(int id) {
    const auto index = static_cast<std::size_t>(id);
    const std::string name = _goodLevelsName[index];
    if (!engine::Files::Delete(pathMap() + "/" + name + ".xml") || !engine::Files::Delete(pathThumb() + "/" + name + ".jpg")) {
        engine::Log::Warning("Fail to delete previous save named " + name);
    }
    // Both lists lose the same index, so the later parks move down by one: after deleting id 1 of
    // 3, the former id 2 is id 1.
    _goodLevelsName.erase(_goodLevelsName.begin() + id);
    _levelPreview.erase(_levelPreview.begin() + id);
}

void SlotManager::PrepareLauchLevel(int id) {
    // Guards the indexing below and in DeletePark, which does no check of its own.
    if (id < 0 || static_cast<std::size_t>(id) >= _goodLevelsName.size()) return;
    if (isDeleting) {
        DeletePark(id);
        PreparreSlots(false);
        // One deletion ends delete mode; SwitchAllSlots below reads this flag, so it is cleared
        // first.
        isDeleting = false;
        if (Bt_Delete) {
            if (auto* animator = Bt_Delete->GetComponent<engine::Animator>()) animator->SetTrigger("Pressed");
        }
        SwitchAllSlots();
        return;
    }
    // A second click while the launch is under way must not change the park already chosen.
    if (_prepareLauchLevel) return;
    // Written before the launch because the game scene reads these statics when it starts. The
    // new-park flag is cleared so that no earlier choice stays set.
    LoadDefaultScene::fileName = _goodLevelsName[static_cast<std::size_t>(id)];
    LoadDefaultScene::loadStaticLevel = true;
    LoadDefaultScene::loadStaticLevelNew = false;
    if (LaunchLevel* launch = launchLevel.get()) launch->LaunchWithStream();
    _prepareLauchLevel = true;
}

// Accepts 1 to 64 bytes of letters, digits, hyphens and underscores. Dots and slashes fail, so a
// valid name stays a single file name in NewLevelPath. The unsigned char parameter matters:
// isalnum is undefined for negative values other than EOF.
bool SlotManager::IsValidLevelName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

} // namespace Marrowick::Wildmere
