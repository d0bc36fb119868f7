#pragma once
// LayerMask: the named layer table (32 layers) and mask helpers. Built-in
// names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
// "UI" 5. The game names its own layers with SetLayerName.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kAllLayers = ~0;
    /// Every layer but "Ignore Raycast": the ray casts' default mask.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

    /// Layer index of `name`, or -1.
    static int NameToLayer(std::string_view name);
    /// Name of `layer`, empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    /// Mask with the bits of the named layers; unknown names are ignored.
    static int GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
