/*
 * Resolves clip tracks to scene targets once, then moves values between clips, poses and the scene
 * by slot number. BindClip turns each track into a slot, or -1 when its target is missing, and
 * sampling passes over the -1 entries. bound_ and defaults_ grow together, so one slot number
 * indexes both as well as any pose. Clip ids and slots hold only until Clear, which drops all
 * three lists at once.
 */
#include "engine/anim/PropertyBindings.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::anim {
namespace {

Color ToColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
Vector4 FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

SceneObject* FindTarget(SceneObject& root, const std::string& path) {
    // An empty path means the root itself; other paths are looked up from the root's transform.
    if (path.empty()) return &root;
    Transform* found = root.transform().Find(path);
    return found ? &found->sceneObject() : nullptr;
}

} // namespace

void PropertyBindings::Clear() {
    bound_.clear();
    defaults_.clear();
    clips_.clear();
}

int PropertyBindings::BindClip(SceneObject& root, std::shared_ptr<const Clip> clip) {
    // The match is on the clip alone, not on root, so binding the same clip under another root or
    // a changed hierarchy needs Clear first.
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].clip == clip) return static_cast<int>(i);
    }
    BoundClip bound{clip, {}};
    bound.slots.reserve(clip->tracks().size());
    // A failed track still gets its -1 entry, which keeps slots[i] lined up with tracks()[i] for
    // the sampling loops.
    for (const ClipTrack& track : clip->tracks()) bound.slots.push_back(BindTrack(root, track));
    clips_.push_back(std::move(bound));
    return static_cast<int>(clips_.size()) - 1;
}

void PropertyBindings::SampleInto(int clipId, float clipTime, std::vector<Vector4>& pose) const {
    const BoundClip& bound = clips_[clipId];
    const std::vector<ClipTrack>& tracks = bound.clip->tracks();
    // Slots this clip does not animate keep what the pose already held, so the caller fills it
    // beforehand, for instance from defaults(). If two tracks share a slot, the later one wins.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (bound.slots[i] >= 0) pose[bound.slots[i]] = tracks[i].Sample(clipTime);
    }
}

void PropertyBindings::WriteSample(int clipId, float clipTime) const {
    const BoundClip& bound = clips_[clipId];
    const std::vector<ClipTrack>& tracks = bound.clip->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (bound.slots[i] >= 0) Write(bound.slots[i], tracks[i].Sample(clipTime));
    }
}

int PropertyBindings::BindTrack(SceneObject& root, const ClipTrack& track) {
    Bound bound{track.property, nullptr, nullptr, nullptr, track.colorName};
    if (!Resolve(root, track, bound)) return -1;
    // The search comes before Read so that a property shared by several clips keeps the default
    // taken at its first binding, not a value an animation has written since.
    if (int slot = FindSlot(bound); slot >= 0) return slot;
    defaults_.push_back(Read(bound));
    bound_.push_back(std::move(bound));
    return size() - 1;
}

bool PropertyBindings::Resolve(SceneObject& root, const ClipTrack& track, Bound& bound) const {
    SceneObject* target = FindTarget(root, track.path);
    if (!target) {
        Log::Warning("'" + root.name() + "': animated child '" + track.path + "' does not exist.");
        return false;
    }
    bound.object = target;
    // Other properties live on the object or its transform, so color and component stay null for
    // them; Read and Write use those two only for Color.
    if (track.property != ClipProperty::Color) return true;
    bound.color = ColorBindings::Find(track.component);
    if (!bound.color) {
        Log::Warning("No colour binding for component type '" + track.component + "'.");
        return false;
    }
    Component* component = bound.color->find(*target);
    if (!component) {
        Log::Warning("'" + target->name() + "' has no '" + track.component + "' to colour.");
        return false;
    }
    bound.component = component;
    return true;
}

int PropertyBindings::FindSlot(const Bound& bound) const {
    for (int i = 0; i < size(); ++i) {
        const Bound& b = bound_[i];
        if (b.property == bound.property && b.object == bound.object && b.component == bound.component &&
            b.colorName == bound.colorName) {
            return i;
        }
    }
    return -1;
}

Vector4 PropertyBindings::Read(const Bound& bound) {
    Transform& t = bound.object->transform();
    switch (bound.property) {
    case ClipProperty::LocalPosition: return Vector4(t.localPosition(), 0.0f);
    case ClipProperty::LocalRotation: return Vector4(t.localEulerAngles(), 0.0f);
    case ClipProperty::LocalScale: return Vector4(t.localScale(), 0.0f);
    case ClipProperty::Color: return FromColor(bound.color->get(*bound.component, bound.colorName));
    case ClipProperty::Active: return Vector4(bound.object->activeSelf() ? 1.0f : 0.0f);
    }
    return Vector4(0.0f);
}

Vector4 PropertyBindings::Blend(int slot, const Vector4& from, const Vector4& to, float weight) const {
    // Equal ends come back as they are; a rotation would otherwise pass through a quaternion and
    // could return as different Euler numbers.
    if (from == to) return from;
    switch (bound_[slot].property) {
    case ClipProperty::LocalRotation: {
        // Blending the Euler numbers directly would take 350 and 10 degrees about one axis through
        // 180 at half way; slerp goes through 0.
        Quaternion q = glm::slerp(math::FromEuler(Vector3(from)), math::FromEuler(Vector3(to)), weight);
        return Vector4(math::ToEuler(q), 0.0f);
    }
    case ClipProperty::Active: return weight < 0.5f ? from : to;
    default: return glm::mix(from, to, weight);
    }
}

void PropertyBindings::Write(int slot, const Vector4& value) const {
    const Bound& bound = bound_[slot];
    SceneObject* object = bound.object.get();
    if (!object) return;
    Transform& t = object->transform();
    switch (bound.property) {
    case ClipProperty::LocalPosition:
        if (t.localPosition() != Vector3(value)) t.setLocalPosition(Vector3(value));
        return;
    case ClipProperty::LocalRotation: {
        // Transform stores rotations normalised; compare in the same form.
        Quaternion q = glm::normalize(math::FromEuler(Vector3(value)));
        if (t.localRotation() != q) t.setLocalRotation(q);
        return;
    }
    case ClipProperty::LocalScale:
        if (t.localScale() != Vector3(value)) t.setLocalScale(Vector3(value));
        return;
    case ClipProperty::Color: {
        Component* component = bound.component.get();
        // The component can be gone while its object lives on, so it is checked separately.
        if (component && bound.color->get(*component, bound.colorName) != ToColor(value)) {
            bound.color->set(*component, bound.colorName, ToColor(value));
        }
        return;
    }
    case ClipProperty::Active: {
        // A sampled flag may lie between 0 and 1: 0.5 counts as active, 0.49 does not.
        bool active = value.x >= 0.5f;
        if (object->activeSelf() != active) object->SetActive(active);
        return;
    }
    }
}

} // namespace engine::anim
