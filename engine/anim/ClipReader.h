#pragma once
// Reads a Clip from its JSON object (format in Clip.h). Internal to
// engine/anim: used by Clip::Load/Parse and by controllers with inline clips.
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/Clip.h"
#include "engine/anim/JsonAsset.h"

namespace engine::anim {

/// Never null: bad tracks are reported through `report` and left out.
std::shared_ptr<const Clip> ReadClip(const nlohmann::json& object, std::string_view defaultName,
                                     const LoadReport& report);

} // namespace engine::anim
