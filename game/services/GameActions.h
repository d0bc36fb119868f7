#pragma once
// GameActions: the game's small shared operations, all static and stateless,
// for the main thread:
// - PlayAnimations: fire an animation trigger on a scene object, or switch
//   the object off / on with the keyword "disable" / "enable" (any case);
// - PlaySound: put a clip (one, a random one, or each of a list) on a source
//   and start it;
// - Timer: a routine, started by the caller, that calls back once `time`
//   seconds of scaled game time have passed;
// - GetComponentHierarchy / GetComponentsHierarchy: depth-first, pre-order
//   searches of a subtree (inactive objects included);
// - IndexOf / Contains / Find: linear searches from index 0;
// - GetOrientation: the compass direction of a displacement on the board plane.
// Absent inputs (null object, source, clip or callback) make an operation do nothing.
#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "game/board/Orientation.h"
#include "game/services/DataRecords.h"

namespace Marrowick::Wildmere {

class GameActions {
public:
    /// A timer callback; receives the very array given to Timer.
    using Action_Data = std::function<void(const std::shared_ptr<std::vector<std::any>>& obj)>;

    /// Plays each record in order (any DataEnum_Animation kind).
    template <class Record>
    static void PlayAnimations(const std::vector<Record>& toPlay) {
        for (const Record& record : toPlay) PlayAnimations(static_cast<const DataEnum_Animation&>(record));
    }
    static void PlayAnimations(const DataEnum_Animation& toPlay);
    /// On the object carrying `a`, with forceEnabled.
    static void PlayAnimations(const engine::Animator& a, std::string_view trigger);
    /// With forceEnabled.
    static void PlayAnimations(engine::SceneObject* gm, std::string_view trigger);
    /// Null or destroyed `gm`: nothing. "disable" / "enable" (any case)
    /// deactivate / activate `gm` and stop. Otherwise activate `gm` if
    /// `forceEnabled`, then set the trigger (case kept) on `gm`'s own
    /// Animator if it has one and `gm` is active in the hierarchy; an
    /// unfired trigger is not kept for later.
    static void PlayAnimations(engine::SceneObject* gm, std::string_view trigger, bool forceEnabled);

    /// random: one clip drawn uniformly (nothing for an empty list); else
    /// each clip in turn, so the last present one keeps playing.
    static void PlaySound(engine::SoundSource* s, const std::vector<std::shared_ptr<engine::SoundClip>>& clip,
                          bool random = false);
    /// Puts `clip` on `s` and plays it from the start; nothing if either is null.
    static void PlaySound(engine::SoundSource* s, const std::shared_ptr<engine::SoundClip>& clip);

    /// Not started: the caller starts it on one of its behaviours. It calls
    /// back in the first frame whose clock is at least `time` seconds after
    /// the start frame's (at once for time <= 0); a stopped routine never does.
    static engine::Routine Timer(float time, Action_Data endCB, std::shared_ptr<std::vector<std::any>> datas);
    static engine::Routine Timer(float time, std::function<void()> endCB);

    /// First T on a node named exactly `name` in the subtree of `from`; null if none.
    template <class T>
    static T* GetComponentHierarchy(const engine::SceneObject* from, std::string_view name) {
        if (!from || from->destroying()) return nullptr;
        if (from->name() == name) {
            if (T* found = from->GetComponent<T>()) return found;
        }
        for (const auto& child : from->children()) {
            if (T* found = GetComponentHierarchy<T>(child.get(), name)) return found;
        }
        return nullptr;
    }
    /// First T in the subtree of `from`; null if none.
    template <class T>
    static T* GetComponentHierarchy(const engine::SceneObject* from) {
        if (!from || from->destroying()) return nullptr;
        if (T* found = from->GetComponent<T>()) return found;
        for (const auto& child : from->children()) {
            if (T* found = GetComponentHierarchy<T>(child.get())) return found;
        }
        return nullptr;
    }
    /// Every T in the subtree of `from`, in pre-order.
    template <class T>
    static std::vector<T*> GetComponentsHierarchy(const engine::SceneObject* from) {
        std::vector<T*> found;
        CollectHierarchy(from, found);
        return found;
    }

    /// Index of the first element equal to `elem`, or -1.
    template <class T>
    static int IndexOf(const std::vector<T>& array, const T& elem) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (array[i] == elem) return static_cast<int>(i);
        }
        return -1;
    }
    template <class T>
    static bool Contains(const std::vector<T>& array, const T& elem) {
        return IndexOf(array, elem) >= 0;
    }
    /// The first element matching, or T{}.
    template <class T, class Match>
    static T Find(const std::vector<T>& array, Match match) {
        for (const T& element : array) {
            if (match(element)) return element;
        }
        return T{};
    }

    /// WEST / EAST by the sign of (to - from).x, NORTH / SOUTH by the sign of
    /// its z (north is -z), combined; y ignored; exact comparisons with 0.
    static Orientation GetOrientation(const engine::Vector3& from, const engine::Vector3& to);

private:
    template <class T>
    static void CollectHierarchy(const engine::SceneObject* from, std::vector<T*>& found) {
        if (!from || from->destroying()) return;
        for (T* own : from->GetComponents<T>()) found.push_back(own);
        for (const auto& child : from->children()) CollectHierarchy(child.get(), found);
    }
};

} // namespace Marrowick::Wildmere
