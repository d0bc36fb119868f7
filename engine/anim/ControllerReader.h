#pragma once
// Reads an AnimationController from its JSON object (format in
// AnimationController.h). Internal to engine/anim.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/anim/JsonAsset.h"

namespace engine::anim {

class ControllerReader {
public:
    ControllerReader(const nlohmann::json& document, const LoadReport& report,
                     const AnimationController::ClipResolver& resolver);
    /// Null when no layer could be read (reported).
    std::shared_ptr<const AnimationController> Read(const std::string& defaultName);

private:
    void ReadParameters();
    std::optional<AnimatorParameter> ReadParameter(const nlohmann::json& entry, const std::string& where) const;
    void ReadClips();
    std::optional<AnimatorLayer> ReadLayer(const nlohmann::json& entry, int index);
    void ReadStates(const nlohmann::json& entry, AnimatorLayer& layer);
    std::shared_ptr<const Clip> ReadStateClip(const nlohmann::json& state, const std::string& stateName,
                                              const std::string& where);
    void ReadDefaultState(const nlohmann::json& entry, AnimatorLayer& layer, const std::string& where) const;
    void ReadTransitions(const nlohmann::json& entry, AnimatorLayer& layer, const std::string& where) const;
    /// The transition and the index of its source state (-1: any state).
    std::optional<std::pair<int, AnimatorTransition>> ReadTransition(const nlohmann::json& entry,
                                                                     const AnimatorLayer& layer,
                                                                     const std::string& where) const;
    /// False (reported) when any condition is unusable: the transition is dropped.
    bool ReadConditions(const nlohmann::json& entry, AnimatorTransition& transition, const std::string& where) const;
    std::optional<AnimatorCondition> ReadCondition(const nlohmann::json& entry, const std::string& where) const;

    const nlohmann::json& document_;
    const LoadReport& report_;
    const AnimationController::ClipResolver& resolver_;
    std::vector<AnimatorParameter> parameters_;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

} // namespace engine::anim
