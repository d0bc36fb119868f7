#include "engine/anim/ColorBindings.h"

#include <map>
#include <memory>

namespace engine {
namespace {

// Bindings live behind unique_ptr and are replaced in place, so a pointer
// from Find stays valid whatever is registered later.
std::map<std::string, std::unique_ptr<ColorBinding>, std::less<>>& registry() {
    static std::map<std::string, std::unique_ptr<ColorBinding>, std::less<>> bindings;
    return bindings;
}

} // namespace

void ColorBindings::Register(std::string componentType, ColorBinding binding) {
    std::unique_ptr<ColorBinding>& slot = registry()[std::move(componentType)];
    if (slot) {
        *slot = std::move(binding);
    } else {
        slot = std::make_unique<ColorBinding>(std::move(binding));
    }
}

const ColorBinding* ColorBindings::Find(std::string_view componentType) {
    auto& bindings = registry();
    auto it = bindings.find(componentType);
    return it == bindings.end() ? nullptr : it->second.get();
}

} // namespace engine
