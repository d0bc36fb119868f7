#pragma once
// LoadDefaultScene: opens the chosen park when the game scene starts.
//
// The menu sets the static start-up values (they keep their values across
// scene loads): a saved park (loadStaticLevel, fileName), a new park from a
// template (loadStaticLevelNew, fileName = its new name, levelName = the
// template), or neither (the scene's own template `sceneName`).
//
// Just before its first update it waits until the scene has loaded and every
// tile of the board has taken its starting paint, then one more frame so
// every object's first update has run, and only then loads the park
// (LevelFiles::Load): a park loaded earlier would be partly repainted by
// the tiles' starting paint and then saved blank.
//
// A player park is open when either flag is set. It is saved (SaveIfEditing)
// whenever the game could otherwise lose edits: leaving edit mode through
// the build menu, when this component goes away (a scene change, quitting,
// the window closing) and when the program goes to the background (the
// window minimised, the browser tab hidden or closed), while the mode is not
// play. Scenes tear
// down newest object first, so the scene lists this component after the
// board: it saves while the board is still there.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Routine;
}

namespace Marrowick::Wildmere {

class LoadDefaultScene : public engine::Behaviour {
public:
    static inline std::string levelName;
    static inline std::string fileName;
    static inline bool loadStaticLevel = false;
    static inline bool loadStaticLevelNew = false;

    /// The scene's default template (scene data).
    std::string sceneName;

    /// True when the active scene has loaded and every tile is painted (or
    /// there is no board).
    static bool BoardReady();
    /// Back to the start-up values (tests, a new run).
    static void ResetChoice();
    /// True when a player park is open (it is saved under fileName).
    static bool PlayerParkOpen() { return loadStaticLevel || loadStaticLevelNew; }
    /// Saves the open player park unless the mode is PlayMode (then nothing
    /// changed since the last save). False when nothing was saved.
    static bool SaveIfEditing();

protected:
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause() override;

private:
    static engine::Routine LoadWhenReady(engine::Ref<LoadDefaultScene> self);
    bool _loaded = false;
};

} // namespace Marrowick::Wildmere
