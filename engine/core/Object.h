#pragma once
// Object: the base of everything that lives in a scene (scene objects and
// components). It has a name, a unique id and an anchor that Ref<T> reads to
// learn whether the object still exists.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
/// Shared between an object and every Ref to it; `alive` drops to false when
/// the object is freed.
struct Anchor {
    bool alive = true;
};
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t instanceId() const { return id_; }

    /// True once Destroy was called: the object is skipped by updates and
    /// queries at once and freed at the end of the frame.
    bool destroying() const { return destroying_; }

    /// Destroys a scene object (with its children) or a component at the end
    /// of the frame. Null is ignored; a second call does nothing.
    static void Destroy(Object* object);
    /// Destroys at once. For tools and tests; never while the object's own
    /// code is on the stack.
    static void DestroyImmediate(Object* object);

    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

protected:
    virtual void MarkDestroying() { destroying_ = true; }
    virtual void DestroyNow() = 0;
    bool destroying_ = false;

private:
    friend class Engine;
    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<detail::Anchor> anchor_;
};

} // namespace engine
