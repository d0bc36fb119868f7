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

} // namespace engine
