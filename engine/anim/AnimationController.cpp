/*
 * Turns controller JSON into an immutable asset and looks up its states and parameters by name.
 * Load and Parse differ only in where the text comes from: both hand the parsed document, a report
 * naming the source and the clip resolver to a ControllerReader, with the file stem as the
 * fallback name. Indices from the lookups hold for the asset's life, because nothing changes the
 * vectors after construction.
 */
#include "engine/anim/AnimationController.h"

#include <cassert>

#include "engine/anim/ControllerReader.h"
#include "engine/anim/JsonAsset.h"

namespace engine {

// The result is above 0 in every case, so callers can divide by it.
float AnimatorState::clipLength() const {
    // An empty state still takes time, so exit times on it behave.
    return clip && clip->length() > 0.0f ? clip->length() : 1.0f;
}

// Scans in order, so when two states match, the one with the lower index wins.
int AnimatorLayer::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name || states[i].fullPath == name) return static_cast<int>(i);
    }
    return -1;
}

AnimationController::AnimationController(std::string name, std::vector<AnimatorParameter> parameters,
                                         std::vector<AnimatorLayer> layers)
    : name_(std::move(name)), parameters_(std::move(parameters)), layers_(std::move(layers)) {
    // Tests the member because the parameter has been moved from. With NDEBUG defined the check
    // vanishes, and callers must ensure a layer themselves.
    assert(!layers_.empty());
}

std::shared_ptr<const AnimationController> AnimationController::Load(const std::string& path,
                                                                     const ClipResolver& resolver) {
    std::optional<nlohmann::json> doc = anim::ReadJsonFile(path);
    if (!doc) return nullptr;
    anim::LoadReport report(path);
    return anim::ControllerReader(*doc, report, resolver).Read(anim::FileStem(path));
}

std::shared_ptr<const AnimationController> AnimationController::Parse(std::string_view json,
                                                                      std::string_view sourceName,
                                                                      const ClipResolver& resolver) {
    anim::LoadReport report{std::string(sourceName)};
    std::optional<nlohmann::json> doc = anim::ParseJsonObject(json, report);
    if (!doc) return nullptr;
    return anim::ControllerReader(*doc, report, resolver).Read(anim::FileStem(sourceName));
}

int AnimationController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace engine
