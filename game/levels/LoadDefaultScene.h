#pragma once
// LoadDefaultScene: which park the game scene opens, and keeping it.
//
// The start-up values (static, set by the menu or the command line before
// the game scene loads) say what to open: the player park fileName
// (loadStaticLevel), a new park fileName started from the template
// levelName (loadStaticLevelNew), or else the scene's own template park
// sceneName. One frame after the scene has started (every tile has its
// starting paint by then) the component loads it (SaveLoad::OnLoad).
//
// A player park is open when either flag is set. It is saved (SaveIfEditing)
// whenever the game could otherwise lose edits: leaving edit mode through
// the build menu, and when this component goes away — a scene change,
// quitting, the window closing — while the mode is not play. Scenes tear
// down newest object first, so the scene lists this component after the
// board: it saves while the board is still there.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Marrowick::Wildmere {

class LoadDefaultScene : public engine::Behaviour {
public:
    static inline std::string fileName;
    static inline std::string levelName;
    static inline bool loadStaticLevel = false;
    static inline bool loadStaticLevelNew = false;

    /// The template opened when no park was chosen (scene data).
    std::string sceneName;

    /// True when a player park is open (it is saved under fileName).
    static bool PlayerParkOpen() { return loadStaticLevel || loadStaticLevelNew; }
    /// Saves the open player park unless the mode is PlayMode (then nothing
    /// changed since the last save). False when nothing was saved.
    static bool SaveIfEditing();
    /// A new park name: the UTC time stamp "MMddyyHHmmss".
    static std::string NewLevelName();

protected:
    void Start() override;
    void OnDisable() override;

private:
    static engine::Routine LoadNextFrame(LoadDefaultScene* self);
    bool _loaded = false;
};

} // namespace Marrowick::Wildmere
