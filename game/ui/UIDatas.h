#pragma once
// UIDatas: one control the construction panel found by name: its object,
// Animator and Button (either may be absent), the operation bound to it,
// and its on/off state for toggles (`isLock`, starts off). The panel relays
// its Button's clicks to OnClick, which runs the bound operation.
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class SceneObject;
} // namespace engine

namespace Marrowick::Wildmere {

class UIDatas {
public:
    using Callback = std::function<void(UIDatas&)>;

    /// Takes `go`'s Animator and Button.
    explicit UIDatas(engine::SceneObject& go);

    engine::SceneObject* go() const { return _go.get(); }
    engine::Animator* animator() const { return _animator.get(); }
    engine::Button* button() const { return _button.get(); }
    const std::string& name() const { return name_; }

    void Bind(Callback callback) { _callBack = std::move(callback); }
    /// Runs the bound operation, if any.
    void OnClick();

    /// Animator helpers; nothing without an Animator.
    void SetBool(const char* parameter, bool value) const;
    void Play(const char* state) const;

    bool isLock = false;

private:
    engine::Ref<engine::SceneObject> _go;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Button> _button;
    std::string name_;
    Callback _callBack;
};

} // namespace Marrowick::Wildmere
