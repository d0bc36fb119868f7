/*
 * Keeps one process-wide quality level and derives the shadow switch, render scale and detail
 * density from it on each call, so a change shows at the next query.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {

int& level() {
    static int current = QualitySettings::kHigh;
    return current;
}

} // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> kNames{"Low", "Medium", "High"};
    return kNames;
}

int QualitySettings::GetQualityLevel() { return level(); }

void QualitySettings::SetQualityLevel(int index) {
    level() = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
}

bool QualitySettings::shadowsEnabled() { return level() >= kHigh; }

float QualitySettings::renderScale() {
    static constexpr float kScale[] = {0.5f, 0.75f, 1.0f};
    // The index stays within the three entries because level() starts at kHigh and SetQualityLevel
    // clamps: 7 becomes 2, -1 becomes 0.
    return kScale[level()];
}

float QualitySettings::detailDensity() {
    static constexpr float kDensity[] = {0.3f, 0.6f, 1.0f};
    return kDensity[level()];
}

} // namespace engine
