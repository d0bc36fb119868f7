/*
 * Builds request addresses by joining strings onto one shared base, so an unset base gives an
 * empty address that callers can test for, and checks a given address by its scheme, its host and
 * then every character.
 */
#include "game/services/AdsData.h"

#include "engine/platform/Url.h"

namespace Marrowick::Wildmere {

std::string AdsData::mainPath() { return serverBase.empty() ? std::string{} : serverBase + "/pagePubPHP/"; }

std::string AdsData::PlateformPath() {
    const std::string folder = mainPath();
    return folder.empty() ? folder : folder + platform + ".php";
}

std::string AdsData::AdPath() {
    return serverBase.empty() ? std::string{} : serverBase + "/tobbleapps/php/marrowick_ad.php";
}

bool AdsData::IsWebAddress(std::string_view url) {
    const std::string scheme = engine::Url::Scheme(url);
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//") || rest.size() < 3 || rest[2] == '/') return false;
    for (char c : url) {
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

} // namespace Marrowick::Wildmere
