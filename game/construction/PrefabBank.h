#pragma once
// PrefabBank: the catalogue of placeable object templates — every template
// whose root carries a Decoration, from the resource folders "Animaux",
// "Batiments", "Decorations", "Flores", "Structure", "Vehicules" in that
// order (each folder sorted by path). Level loading finds templates by name
// here. Made and filled on the first instance() of each Engine.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/EGridElementType.h"

namespace engine {
struct Prefab;
}

namespace Marrowick::Tools {
template <class T> class PerEngine;
}

namespace Marrowick::Wildmere {

class PrefabBank {
public:
    static constexpr std::array<const char*, 6> decorationPath = {"Animaux",   "Batiments", "Decorations",
                                                                  "Flores",    "Structure", "Vehicules"};

    static PrefabBank& instance();

    /// Every placeable template found, folder by folder; shared, valid for the bank's life.
    std::vector<std::shared_ptr<const engine::Prefab>> decos;

    /// Loads the folders' templates into decos and logs their names
    /// ("Loadded this decorations: \n" then "\t<name>\n" per template).
    void LoadDecorations();
    /// The first template named exactly `name`, for EGridElementType::Decoration
    /// only; null for any other kind or an unknown name.
    std::shared_ptr<const engine::Prefab> Find(std::string_view name, EGridElementType gridElem) const;

private:
    friend class Marrowick::Tools::PerEngine<PrefabBank>;
    PrefabBank();
};

} // namespace Marrowick::Wildmere
