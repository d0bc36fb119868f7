#pragma once
// BoardHooks: what the board announces to the subsystems built over it (the
// camera, day and night, sound), so that the board never includes them. Each
// of those subsystems sets its hook once, at program start, from its own
// source file; the board raises the event through the static functions, and
// an unset hook (a program without that subsystem) is skipped.
#include <memory>

namespace engine {
class SceneObject;
class SoundClip;
} // namespace engine

namespace Marrowick::Wildmere {

struct BoardHooks {
    /// The board is built (end of Grid::Awake): the camera starts its opening zoom.
    static inline void (*onBoardBuilt)() = nullptr;
    /// Space toggled edit mode: the camera takes the edit view (`editing`) or the play view.
    static inline void (*onEditToggled)(bool editing) = nullptr;
    /// A decoration shown only by day or only by night woke on `object`.
    static inline void (*onDayOrNightObject)(engine::SceneObject& object) = nullptr;
    /// A board object plays a one-shot sound (`clip` may be null).
    static inline void (*onPlaySound)(const std::shared_ptr<engine::SoundClip>& clip) = nullptr;

    static void BoardBuilt() {
        if (onBoardBuilt) onBoardBuilt();
    }
    static void EditToggled(bool editing) {
        if (onEditToggled) onEditToggled(editing);
    }
    static void DayOrNightObject(engine::SceneObject& object) {
        if (onDayOrNightObject) onDayOrNightObject(object);
    }
    static void PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
        if (onPlaySound) onPlaySound(clip);
    }
};

} // namespace Marrowick::Wildmere
