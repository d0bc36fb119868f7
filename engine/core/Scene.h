#pragma once
// Scene: a named set of root objects. The SceneManager owns the scenes.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// False while the scene is being built, true once loading finished.
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    /// Roots in order; pointers valid until each object is freed.
    std::vector<SceneObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Engine;
    friend class Transform;
    /// Frees every object (OnDisable/OnDestroy run first).
    void DestroyAll();

    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace engine
