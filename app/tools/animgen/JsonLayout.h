#pragma once
// LayoutJson: JSON text for people and diffs: an array or object that fits
// on one line of `width` characters (with its indentation) is written on
// one line, otherwise one member per line, indented by two spaces. Ends
// with a newline. The same value always gives the same text.
#include <string>

#include <nlohmann/json.hpp>

namespace animgen {

std::string LayoutJson(const nlohmann::json& value, int width = 110);

} // namespace animgen
