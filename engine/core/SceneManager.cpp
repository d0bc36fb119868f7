/*
 * Carries out scene changes and moves objects between scenes. LoadScene only records a name, which
 * ApplyPendingChange later hands to Load; LoadSceneNow calls Load directly. Load finds a builder
 * or the loader, empties the old active scene, fills a new one and then calls the listeners. The
 * static calls act on the manager of the current Engine.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
SceneManager& Manager() { return Engine::current().scenes(); }

// Every object stores its own scene pointer, so moving a root has to update its whole subtree.
void SetSceneOfTree(SceneObject& object, Scene* scene, void (*setter)(SceneObject&, Scene*)) {
    setter(object, scene);
    for (const auto& child : object.children()) SetSceneOfTree(*child, scene, setter);
}
} // namespace

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    active_->loaded_ = true;
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() { UnloadAll(); }

Scene& SceneManager::GetActiveScene() { return Manager().active(); }

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (Scene* scene : Manager().scenes()) {
        if (scene->name() == name) return scene;
    }
    return nullptr;
}

void SceneManager::LoadScene(const std::string& name) {
    SceneManager& m = Manager();
    // A second request before the change is applied replaces the first.
    m.pending_ = name;
    m.hasPending_ = true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    SceneManager& m = Manager();
    // An immediate load cancels a recorded request, which would otherwise replace the new scene
    // later.
    m.hasPending_ = false;
    return m.Load(name);
}

bool SceneManager::changePending() { return Manager().hasPending_; }

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // A scene's list holds only roots, so passing a child moves the whole tree it belongs to.
    SceneObject* root = object;
    while (root->parentObject()) root = root->parentObject();
    SceneManager& m = Manager();
    if (root->scene_ == m.persistent_.get()) return;
    // Detach looks the root up through its scene pointer, so it must run before that pointer is
    // changed below.
    m.persistent_->roots_.push_back(root->Detach());
    SetSceneOfTree(*root, m.persistent_.get(), [](SceneObject& o, Scene* s) { o.scene_ = s; });
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    SceneManager& m = Manager();
    // Registering a known name replaces its builder, which keeps names unique in the list.
    for (auto& [known, b] : m.builders_) {
        if (known == name) {
            b = std::move(builder);
            return;
        }
    }
    m.builders_.emplace_back(name, std::move(builder));
}

void SceneManager::SetLoader(Finder finder, Loader loader) {
    Manager().finder_ = std::move(finder);
    Manager().loader_ = std::move(loader);
}

int SceneManager::AddSceneLoaded(Listener listener) {
    SceneManager& m = Manager();
    m.listeners_.emplace_back(m.nextListenerId_, std::move(listener));
    // Ids start at 1 and are not reused, so a stale id cannot remove a later listener.
    return m.nextListenerId_++;
}

void SceneManager::RemoveSceneLoaded(int id) {
    auto& l = Manager().listeners_;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

std::vector<Scene*> SceneManager::scenes() const { return {active_.get(), persistent_.get()}; }

void SceneManager::ApplyPendingChange() {
    if (!hasPending_) return;
    hasPending_ = false;
    Load(pending_);
}

bool SceneManager::Load(const std::string& name) {
    // A registered builder wins over the loader; the finder is asked only when no builder has the
    // name.
    auto builder = std::find_if(builders_.begin(), builders_.end(), [&](const auto& b) { return b.first == name; });
    // An unknown name leaves the current scene as it is.
    if (builder == builders_.end() && !(finder_ && loader_ && finder_(name))) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    // The old scene is emptied while it is still the active one, so OnDestroy code can still reach
    // it through GetActiveScene.
    active_->DestroyAll();
    active_ = std::make_unique<Scene>(name);
    bool built = true;
    {
        // The block ends the batch before the scene counts as loaded and before listeners run.
        AwakeBatch batch; // every object gets its fields before any Awake
        if (builder != builders_.end()) {
            builder->second(*active_);
        } else {
            built = loader_(name, *active_);
        }
    }
    active_->loaded_ = true;
    // When the loader fails, the old scene is already gone: the new one stays active and no
    // listener is called.
    if (!built) return false;
    // Listeners may add or remove listeners: call a copy.
    auto listeners = listeners_;
    // A listener removed by an earlier one during this loop is still called this time.
    for (auto& [id, listener] : listeners) listener(*active_);
    return true;
}

void SceneManager::UnloadAll() {
    // The scenes are emptied but kept, so a second call finds no roots and does nothing.
    if (active_) active_->DestroyAll();
    if (persistent_) persistent_->DestroyAll();
}

} // namespace engine
