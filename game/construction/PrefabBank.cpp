/*
 * Collects the templates that DecorationTemplate can read into one list, filled on construction,
 * and looks them up by name with a linear search.
 */
#include "game/construction/PrefabBank.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/board/DecorationTemplate.h"
#include "game/shared/PerEngine.h"

namespace Marrowick::Wildmere {

PrefabBank::PrefabBank() { LoadDecorations(); }

PrefabBank& PrefabBank::instance() { return Marrowick::Tools::PerEngine<PrefabBank>::Get(); }

void PrefabBank::LoadDecorations() {
    // Emptied first, so loading again replaces the list instead of doubling it.
    decos.clear();
    std::string names = "Loadded this decorations: \n";
    for (const char* folder : decorationPath) {
        for (std::shared_ptr<engine::Prefab>& prefab : engine::Resources::LoadAll<engine::Prefab>(folder)) {
            if (!prefab || !DecorationTemplate::Read(*prefab)) continue;
            // The name is read before the pointer is moved into the list.
            names += "\t" + prefab->name() + "\n";
            decos.push_back(std::move(prefab));
        }
    }
    engine::Log::Info(names);
}

std::shared_ptr<const engine::Prefab> PrefabBank::Find(std::string_view name, EGridElementType gridElem) const {
    if (gridElem != EGridElementType::Decoration) return nullptr;
    // With a name present in two folders, the one from the earlier folder in decorationPath wins.
    for (const auto& prefab : decos) {
        if (prefab->name() == name) return prefab;
    }
    return nullptr;
}

} // namespace Marrowick::Wildmere
