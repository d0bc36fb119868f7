#pragma once
// SceneManager: the loaded scenes and scene changes.
//
// One scene is active; new objects go there. LoadScene only records the
// request: the change happens at the end of the frame, after deferred
// destroys. Objects passed to DontDestroyOnLoad move to a scene of their own
// and survive changes. After a change every sceneLoaded listener is called.
//
// A scene name is resolved through the registered builders (scenes built in
// code, as in tests) and then through the loader (the asset module's JSON
// scenes under assets/scenes/).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    /// Whether the loader knows the scene `name`.
    using Finder = std::function<bool(const std::string& name)>;
    /// Builds the known scene `name` into `scene` (the active scene); false
    /// when building failed (already logged).
    using Loader = std::function<bool(const std::string& name, Scene& scene)>;
    using Listener = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    static Scene& GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    /// Requests a change to `name` at the end of this frame.
    static void LoadScene(const std::string& name);
    /// Loads `name` now (start-up and tests); false (and an error) when unknown.
    static bool LoadSceneNow(const std::string& name);
    static bool changePending();

    static void DontDestroyOnLoad(SceneObject* object);

    static void RegisterBuilder(const std::string& name, Builder builder);
    static void SetLoader(Finder finder, Loader loader);
    /// Returns an id for RemoveSceneLoaded.
    static int AddSceneLoaded(Listener listener);
    static void RemoveSceneLoaded(int id);

    /// Every loaded scene, the persistent one last.
    std::vector<Scene*> scenes() const;
    Scene& persistentScene() { return *persistent_; }
    Scene& active() { return *active_; }
    void ApplyPendingChange();
    void UnloadAll();

private:
    bool Load(const std::string& name);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    bool hasPending_ = false;
    std::vector<std::pair<std::string, Builder>> builders_;
    Finder finder_;
    Loader loader_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

} // namespace engine
