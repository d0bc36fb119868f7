#pragma once
// PropertyBindings: the properties one player (Animator, ClipPlayer) drives
// on its object and the object's descendants, resolved once from clip tracks
// into numbered slots. Internal to engine/anim.
//
// Usual order of calls: Clear -> BindClip for every clip the player may
// play (at start or after the hierarchy changed) -> each frame SampleInto
// and Write (with Blend during cross-fades), or WriteSample. Binding
// allocates; sampling and writing do not.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/ColorBindings.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::anim {

class PropertyBindings {
public:
    void Clear();
    /// Binds every track of `clip` under `root` (once per clip; later calls
    /// return the same id). Tracks whose object or colour component is
    /// missing are reported with a warning and skipped. Tracks on the same
    /// property of the same target share a slot.
    int BindClip(SceneObject& root, std::shared_ptr<const Clip> clip);

    /// Puts the value of each bound track of clip `clipId` at `clipTime`
    /// seconds into its slot of `pose` (sized size()).
    void SampleInto(int clipId, float clipTime, std::vector<Vector4>& pose) const;
    /// Writes the value of each bound track of clip `clipId` at `clipTime`.
    void WriteSample(int clipId, float clipTime) const;

    /// Number of slots.
    int size() const { return static_cast<int>(bound_.size()); }
    /// Each slot's value when it was bound: the pose where no clip animates it.
    const std::vector<Vector4>& defaults() const { return defaults_; }

    /// `from` moved toward `to` by `weight` 0..1, as the slot's property blends
    /// (rotations along the shortest arc, active flags switch at half way).
    Vector4 Blend(int slot, const Vector4& from, const Vector4& to, float weight) const;
    /// Sets the slot's property to `value` where it differs (so unchanged
    /// transforms are not marked changed); targets destroyed since are skipped.
    void Write(int slot, const Vector4& value) const;

private:
    struct Bound {
        ClipProperty property;
        Ref<SceneObject> object;
        Ref<Component> component;
        const ColorBinding* color = nullptr;
        std::string colorName;
    };
    struct BoundClip {
        std::shared_ptr<const Clip> clip; // held so its address is never reused while cached
        std::vector<int> slots;           // per track; -1 when unbound
    };
    int BindTrack(SceneObject& root, const ClipTrack& track);
    /// Fills the target fields of `bound` for `track`; false when missing.
    bool Resolve(SceneObject& root, const ClipTrack& track, Bound& bound) const;
    int FindSlot(const Bound& bound) const;
    static Vector4 Read(const Bound& bound);

    std::vector<Bound> bound_;
    std::vector<BoundClip> clips_;
    std::vector<Vector4> defaults_;
};

} // namespace engine::anim
