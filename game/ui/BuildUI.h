#pragma once
// BuildUI: the build menu's data asset ("BuildUI_Datas"): tabs of buttons,
// the templates to make them from and their sounds. Entry 0 of tabList is
// the main tab (layer 0); a button whose layer is >= 1 opens every tab of
// that layer; an ordinary button (layer < 1) runs the operations its
// callbacks name (indexes of BuildUIDynamic::callbacksName) and, when its
// states carry objects, offers those objects to drag onto the board.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SoundClip;
class Sprite;
struct Prefab;
} // namespace engine

namespace Marrowick::Wildmere {

struct BuildUI {
    struct Button {
        struct State {
            std::shared_ptr<engine::Sprite> icon;
            /// The placeable object template this state offers.
            std::shared_ptr<engine::Prefab> item;
        };
        std::shared_ptr<engine::SoundClip> soundOnChange;
        std::shared_ptr<engine::SoundClip> soundOnClick;
        std::shared_ptr<engine::Prefab> prefabButton;
        std::vector<int> callbacks;
        std::vector<State> states;
        std::shared_ptr<engine::Sprite> iconTab;
        int layer = 0;
        std::string name;
    };
    struct Tab {
        int layer = 0;
        std::shared_ptr<engine::Prefab> prefabTab;
        engine::Color colorBackground{1, 1, 1, 1};
        std::vector<Button> buttons;
    };

    std::shared_ptr<engine::Prefab> defaultPrefabButton;
    std::shared_ptr<engine::Prefab> defaultPrefabTab;
    std::string objectIconName = "Icon";
    std::shared_ptr<engine::SoundClip> defaultSoundOnChangeState;
    std::shared_ptr<engine::SoundClip> defaultSoundOnClick;
    std::shared_ptr<engine::SoundClip> soundActivationButton;
    std::vector<Tab> tabList;
    std::shared_ptr<engine::Prefab> prefabMainButton;
};

} // namespace Marrowick::Wildmere
