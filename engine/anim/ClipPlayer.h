#pragma once
// ClipPlayer: plays named clips on its scene object, one at a time, each
// with its own speed and time (the clip-list player, as opposed to the
// Animator's state machine).
//
// Usual order of calls: AddComponent<ClipPlayer>() -> AddClip(clip) or
// setClip(clip) (the default clip) -> Play() / Play(name) -> Stop();
// GetState(name) / states() to read or change a clip's speed and time.
//
// Stepping: in LateUpdate, by Time::deltaTime() * the playing clip's speed.
// Only the playing clip's properties are written; everything else keeps its
// value. A clip that does not loop stops at its end: its last pose stays,
// its time goes back to 0. Targets are bound by the tracks' paths the first
// time a clip plays; call Rebind after adding or renaming animated
// descendants.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/Behaviour.h"

namespace engine {

class ClipPlayer final : public Behaviour {
public:
    struct ClipState {
        std::string name;
        std::shared_ptr<const Clip> clip; // never null
        /// Multiplies the pace; 0 holds the clip where it is. Negative plays backwards.
        float speed = 1.0f;
        /// Seconds into the clip (within one cycle while looping); may be
        /// set, also while playing.
        float time = 0.0f;
        /// Starts as the clip's own flag.
        bool loop = false;
        bool playing = false;

        float length() const { return clip->length(); }
        /// time / length (0 for a zero-length clip).
        float normalizedTime() const;
    };

    /// Play the default clip each time the player becomes enabled.
    bool playAutomatically = true;

    /// Adds `clip` under `name` (default: the clip's name), replacing a clip
    /// of that name. Null is ignored.
    void AddClip(std::shared_ptr<const Clip> clip, std::string name = {});
    /// The default clip; null when none.
    const std::shared_ptr<const Clip>& clip() const { return clip_; }
    /// Sets the default clip, adding it under its name when no clip of that
    /// name is there yet.
    void setClip(std::shared_ptr<const Clip> clip);
    int clipCount() const { return static_cast<int>(states_.size()); }
    /// Every clip, in the order added (data files list them this way).
    std::vector<std::shared_ptr<const Clip>> clips() const;
    /// Adds each of `clips` (see AddClip).
    void setClips(std::vector<std::shared_ptr<const Clip>> clips);

    /// Plays the default clip; false when there is none.
    bool Play();
    /// Plays the clip named `name` from its current time, stopping (and
    /// rewinding) the others; false and a warning when there is no such clip.
    bool Play(std::string_view name);
    /// Stops and rewinds every clip.
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// The clip played last ("" before any).
    const std::string& currentClipName() const { return currentName_; }

    /// Null when there is no clip named `name`. Valid until the next AddClip
    /// or setClip.
    ClipState* GetState(std::string_view name);
    const ClipState* GetState(std::string_view name) const;
    /// Every clip, in the order added. Valid until the next AddClip or setClip.
    std::span<ClipState> states() { return states_; }

    void Rebind() { bindings_.Clear(); }

    /// Advances the playing clip by `seconds` (its speed applied) and writes
    /// its pose. LateUpdate calls it with Time::deltaTime().
    void Step(float seconds);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    int IndexOf(std::string_view name) const;
    void Rewind(ClipState& state);

    std::vector<ClipState> states_;
    std::shared_ptr<const Clip> clip_;
    std::string currentName_;
    anim::PropertyBindings bindings_;
};

} // namespace engine
