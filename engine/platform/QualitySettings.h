#pragma once
// QualitySettings: the rendering quality level, chosen from named levels.
//
// Levels are indices into names(), lowest quality first. The renderer reads
// the current level each frame (shadowsEnabled() says whether to draw
// shadows, renderScale() at what resolution); the game lowers the level when frames take too long. The level
// starts at the highest one and is not stored between runs.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    static constexpr int kLow = 0;
    static constexpr int kMedium = 1;
    static constexpr int kHigh = 2;

    /// Level names by index: "Low", "Medium", "High". Valid for the whole run.
    static const std::vector<std::string>& names();

    static int GetQualityLevel();
    /// Sets the level; an index outside 0..names().size()-1 is clamped into it.
    static void SetQualityLevel(int index);

    /// Shadows are drawn at High only.
    static bool shadowsEnabled();
    /// Fraction of the screen's resolution the scene is drawn at: 1 at
    /// High, 0.75 at Medium, 0.5 at Low (the interface stays sharp).
    static float renderScale();
    /// Factor on the number of small scattered details (ground effects): 1
    /// at High, 0.6 at Medium, 0.3 at Low.
    static float detailDensity();
};

} // namespace engine
