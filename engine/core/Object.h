#pragma once
// Object: the base of everything that lives in a scene (scene objects and
// components). It has a name, a unique id and a slot in the liveness table
// that Ref<T> reads to learn whether the object still exists.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

namespace detail {
/// One generation number per slot; a slot's number changes when its object
/// is freed, so a Ref holding the old number reads null. One contiguous
/// table keeps Ref checks cheap. Slot 0 belongs to no object: a null Ref
/// (slot 0, generation 0) never matches it, so reading a Ref needs no null
/// test. Main thread only.
struct LiveSlots {
    static inline std::vector<std::uint32_t> generations{1};
    static inline std::vector<std::uint32_t> free;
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

    /// This object's liveness slot and the generation it holds there.
    std::uint32_t liveSlot() const { return slot_; }
    std::uint32_t liveGeneration() const { return generation_; }

protected:
    virtual void MarkDestroying() { destroying_ = true; }
    virtual void DestroyNow() = 0;
    bool destroying_ = false;

private:
    friend class Engine;
    std::string name_;
    std::uint64_t id_;
    std::uint32_t slot_;
    std::uint32_t generation_;
};

} // namespace engine
