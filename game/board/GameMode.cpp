/*
 * Holds the current game mode and tells registered GameState components when it changes. There is
 * one list of components per mode, filled by RegisterState from each component's mode mask.
 * ChangeState notifies the old mode's list, switches, then notifies the new mode's list. A
 * component that registers is brought in line with the current mode at once, so it need not wait
 * for the next change.
 */
#include "game/board/GameMode.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Registrar.h"
#include "game/board/GameState.h"
#include "game/shared/PerEngine.h"

namespace Marrowick::Wildmere {

WM_REFLECT_ENUM(GameMode::States,
                {{"MainMenu", GameMode::States::MainMenu},       {"EditMode", GameMode::States::EditMode},
                 {"PlayMode", GameMode::States::PlayMode},       {"DrawingMode", GameMode::States::DrawingMode},
                 {"EraseMode", GameMode::States::EraseMode},     {"DeleteMode", GameMode::States::DeleteMode},
                 {"DragMode", GameMode::States::DragMode},       {"PaintMode", GameMode::States::PaintMode},
                 {"DragModeTile", GameMode::States::DragModeTile}, {"DragModeGUI", GameMode::States::DragModeGUI},
                 {"DragCharacter", GameMode::States::DragCharacter}, {"UpRailMode", GameMode::States::UpRailMode},
                 {"DownRailMode", GameMode::States::DownRailMode}, {"Count", GameMode::States::Count}});

namespace {
// Bit n of the mask stands for the mode with value n: mask 6 (binary 110) holds modes 1 and 2 but
// not 0.
bool HasMode(int mask, int mode) { return (mask >> mode) & 1; }
} // namespace

GameMode::GameMode() : linkObjects(kModeCount), _st(defaultState) {}

GameMode& GameMode::instance() { return Marrowick::Tools::PerEngine<GameMode>::Get(); }

std::string GameMode::Name(States state) { return engine::reflect::EnumNames<States>::Name(state); }

void GameMode::ChangeState(States nextState) {
    // Asking for the current mode again notifies nobody.
    if (nextState == _st) return;
    // Runs before _st changes, because it picks the list by _st and handlers must still see the
    // mode being left. A component listed in both modes gets the disable call and then the enable
    // call.
    OnStateDisable(nextState);
    const States previous = _st;
    _st = nextState;
    OnStateEnable(previous);
}

// Both passes re-read the list's length at each step: handlers may change it.
void GameMode::OnStateEnable(States previousState) {
    const int mode = static_cast<int>(_st);
    // A value with no list of its own has no listeners; this also keeps the index in range.
    if (mode < 0 || mode >= kModeCount) return;
    for (std::size_t i = 0; i < linkObjects[static_cast<std::size_t>(mode)].size(); ++i) {
        // The entry is looked up again by index because a handler that registers a component may
        // make the list reallocate. Destroyed components read as null.
        if (GameState* g = linkObjects[static_cast<std::size_t>(mode)][i].get()) g->OnStateEnable(previousState);
    }
}

void GameMode::OnStateDisable(States nextState) {
    const int mode = static_cast<int>(_st);
    if (mode < 0 || mode >= kModeCount) return;
    for (std::size_t i = 0; i < linkObjects[static_cast<std::size_t>(mode)].size(); ++i) {
        if (GameState* g = linkObjects[static_cast<std::size_t>(mode)][i].get()) g->OnStateDisable(nextState);
    }
}

void GameMode::RegisterState(GameState* obj) {
    if (!obj) return;
    for (int n = 0; n < kModeCount; ++n) {
        auto& list = linkObjects[static_cast<std::size_t>(n)];
        // The search keeps each component at most once per list, so registering twice does not
        // double its notifications.
        if (HasMode(obj->state(), n) && std::find(list.begin(), list.end(), obj) == list.end()) list.emplace_back(obj);
    }
    // Runs even when the component was already listed, so a repeated call applies the current mode
    // again.
    Refresh(*obj);
}

void GameMode::UnRegisterState(GameState* obj) {
    if (!obj) return;
    // Every list, not only those of the current mask: a mask changed after
    // registering must not leave a destroyed component behind.
    for (int n = 0; n < kModeCount; ++n) {
        auto& list = linkObjects[static_cast<std::size_t>(n)];
        auto it = std::find(list.begin(), list.end(), obj);
        // One erase per list is enough, as RegisterState lets in no duplicates. The component gets
        // no disable call when it leaves.
        if (it != list.end()) list.erase(it);
    }
}

void GameMode::RefreshObject(engine::SceneObject* ob) {
    if (!ob) return;
    // Reaches only the one GameState that GetComponent returns.
    if (GameState* g = ob->GetComponent<GameState>()) Refresh(*g);
}

void GameMode::Refresh(GameState& obj) {
    // No change is under way here, so the current mode is passed as the previous or next one.
    // Handlers therefore cannot count on that argument differing from the current mode.
    if (HasMode(obj.state(), static_cast<int>(_st))) obj.OnStateEnable(_st);
    else obj.OnStateDisable(_st);
}

} // namespace Marrowick::Wildmere
