#pragma once
// Guid: new random identifiers (version 4) in their usual text form, 32
// lower-case hex digits in groups 8-4-4-4-12 with hyphens. Used to name
// album photos; never for security.
#include <string>

namespace Marrowick::Wildmere {

class Guid {
public:
    static std::string NewText();
};

} // namespace Marrowick::Wildmere
