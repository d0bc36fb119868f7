/*
 * Hands out materials either shared or private to one renderer. Both kinds sit in sharedMaterials,
 * and ownCopies_ remembers which entries are private, so drawing code needs only the one list.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials.front() = std::move(material);
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    return OwnCopy(0);
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    setSharedMaterial(std::move(material));
    if (ownCopies_.empty()) ownCopies_.resize(1);
    ownCopies_.front() = sharedMaterials.front();
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    // Null entries are filled with a default material here, so a sub-mesh that drew nothing has a
    // material afterwards.
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(OwnCopy(i));
    return out;
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t index) {
    if (ownCopies_.size() < sharedMaterials.size()) ownCopies_.resize(sharedMaterials.size());
    std::shared_ptr<Material>& slot = sharedMaterials[index];
    // An entry replaced from outside no longer matches its weak pointer, so it is cloned afresh
    // instead of being changed for everyone sharing it.
    if (slot && ownCopies_[index].lock() == slot) return slot;
    slot = slot ? slot->Clone() : Material::Create(defaultShaderName());
    ownCopies_[index] = slot;
    return slot;
}

} // namespace engine
