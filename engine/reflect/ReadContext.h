#pragma once
// ReadContext: what field readers need while one file (a template or a
// scene) is being built: the file name for messages, and references to
// objects by path, resolved once the whole tree exists.
//
// Paths are names joined by '/': for a template, from its root ("" is the
// root itself, "Body/Head" a descendant); for a scene, the first name is a
// root object's. A reference to an object outside the file (a copy of a live
// object) is written as {"instance": id} and resolved among live objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class SceneObject;
}

namespace engine::reflect {

class ReadContext {
public:
    using Resolver = std::function<void(SceneObject* target)>;

    /// `file` names the data in messages.
    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    /// The roots paths start from: the template root, or the scene's roots.
    void setRoots(std::vector<SceneObject*> roots, bool sceneRoots);

    /// Records a reference (a path string, {"instance": id} or null) to
    /// resolve after the build; `resolve` gets the object or null.
    void DeferReference(const nlohmann::json& value, Resolver resolve);
    /// Resolves every deferred reference; unknown paths are logged.
    void ResolveReferences();

    /// Assets kept by the WriteContext of a copy ({"live": index} values).
    void setLiveAssets(std::vector<std::shared_ptr<void>> assets) { liveAssets_ = std::move(assets); }
    /// The kept asset `index`, or null.
    std::shared_ptr<void> LiveAsset(std::size_t index) const {
        return index < liveAssets_.size() ? liveAssets_[index] : nullptr;
    }

    /// Logs a field that could not be read.
    void ReportFieldError(const std::string& where, const std::string& what) const;

private:
    SceneObject* FindByPath(const std::string& path) const;

    std::string file_;
    std::vector<SceneObject*> roots_;
    bool sceneRoots_ = false;
    std::vector<std::pair<nlohmann::json, Resolver>> pending_;
    std::vector<std::shared_ptr<void>> liveAssets_;
};

} // namespace engine::reflect
