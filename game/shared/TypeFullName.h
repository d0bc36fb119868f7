#pragma once
// TypeFullName: a type's full name with its namespaces, dot-separated
// ("Marrowick.Tools.Exit"), as singleton objects and the registry dump show it.
#include <string>
#include <typeinfo>

namespace Marrowick::Tools {

std::string TypeFullName(const std::type_info& type);

} // namespace Marrowick::Tools
