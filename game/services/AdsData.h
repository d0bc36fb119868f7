#pragma once
// AdsData: where the more-apps page finds its content, and which addresses
// from that server the game accepts.
//
// The server's base address is a setting (the program's --ads-server);
// empty, the default, means no server: the page stays empty and no request
// is made. The list lives at base + "/pagePubPHP/" + platform + ".php", the
// single advertisement at base + "/tobbleapps/php/marrowick_ad.php".
//
// Everything the server sends is untrusted: links and image addresses are
// used only when IsWebAddress accepts them, and each response is capped
// (kListLimits, kImageLimits; images also by kMaxImageSide).
#include <string>
#include <string_view>

#include "engine/platform/WebRequestLimits.h"

namespace Marrowick::Wildmere {

class AdsData {
public:
    /// The server's base address ("https://promo.example"), no trailing
    /// slash; empty: no server.
    static inline std::string serverBase;
    static inline std::string platform = "pubGOOGLE";

    /// Largest picture side accepted from the server, in pixels.
    static constexpr int kMaxImageSide = 2048;
    static constexpr engine::WebRequestLimits kListLimits{5.0, 10.0, std::size_t{64} << 10};
    static constexpr engine::WebRequestLimits kImageLimits{5.0, 20.0, std::size_t{4} << 20};

    /// serverBase + "/pagePubPHP/", or empty without a server.
    static std::string mainPath();
    /// The list's address, or empty without a server.
    static std::string PlateformPath();
    /// The single advertisement's address (without its query), or empty.
    static std::string AdPath();

    /// True for an http:// or https:// address with a host, made of
    /// printable ASCII without spaces. Everything else (file:, intent:,
    /// javascript:, relative paths) is refused.
    static bool IsWebAddress(std::string_view url);
};

} // namespace Marrowick::Wildmere
