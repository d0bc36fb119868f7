/*
 * Looks up and updates heat data by node id, without creating entries for ids that are absent.
 */
#include "game/navigation/HeatMap.h"

namespace Marrowick::Wildmere {

HeatMap::Data* HeatMap::operator[](int id) {
    const auto it = datas_.find(id);
    return it == datas_.end() ? nullptr : &it->second;
}

void HeatMap::AddAttractiveness(int id, int attractivness) {
    if (Data* d = (*this)[id]) d->attractivness = attractivness;
}

} // namespace Marrowick::Wildmere
