/*
 * Reads typed settings out of one JSON object and refuses bad ones by throwing JsonError with the
 * full path of the culprit. Lookups of mandatory keys go through Required, numeric limits through
 * CheckedNumber, and every failure ends in the static Fail. Child nodes extend the parent's path
 * and refer into the same JSON document, so they may outlive the parent node but not the document.
 */
#include "app/tools/spritegen/JsonNode.h"

#include <algorithm>
#include <cmath>

namespace spritegen {

using Json = nlohmann::json;

namespace {

// Limits as written in the description: whole numbers without a fraction.
std::string Limit(double n) {
    // A limit of 100.0 reads "100", while 0.05 goes through the JSON writer and stays "0.05".
    // Whole limits must fit a long long.
    return n == std::floor(n) ? std::to_string(static_cast<long long>(n)) : Json(n).dump();
}

} // namespace

JsonNode::JsonNode(const Json& value, std::string path) : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) Fail("must be an object");
}

void JsonNode::Fail(const std::string& what) const { throw JsonError(path_ + ": " + what); }

void JsonNode::Fail(const std::string& path, const std::string& what) { throw JsonError(path + ": " + what); }

void JsonNode::AllowOnly(const std::vector<std::string_view>& known) const {
    for (const auto& item : value_.items()) {
        const std::string& key = item.key();
        if (std::find(known.begin(), known.end(), key) == known.end()) Fail(path_ + "." + key, "unknown key");
    }
}

// A key set to null counts as present, so it doesn't get the fallback but fails the type check of
// the accessor that reads it.
bool JsonNode::Has(const char* key) const { return value_.contains(key); }

std::string JsonNode::Path(const char* key) const { return path_ + "." + key; }

const Json& JsonNode::Required(const char* key) const {
    // Checked before at(), so a missing key is reported as a JsonError with its path and not as
    // the JSON library's own exception.
    if (!Has(key)) Fail(Path(key), "is required");
    return value_.at(key);
}

JsonNode JsonNode::Object(const char* key) const { return JsonNode(Required(key), Path(key)); }

std::vector<JsonNode> JsonNode::Objects(const char* key) const {
    const Json& list = Required(key);
    if (!list.is_array() || list.empty()) Fail(Path(key), "must be a non-empty list");
    std::vector<JsonNode> out;
    // The JsonNode constructor checks each element, so a number in second place of "sets" fails as
    // "sets[1]: must be an object".
    for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i], Path(key) + "[" + std::to_string(i) + "]");
    return out;
}

double JsonNode::CheckedNumber(const Json& value, const std::string& path, double min, double max) {
    if (!value.is_number()) Fail(path, "must be a number");
    const double n = value.get<double>();
    // Written as a negated "within" test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(n >= min && n <= max)) Fail(path, "must be within " + Limit(min) + ".." + Limit(max));
    return n;
}

double JsonNode::Number(const char* key, double fallback, double min, double max) const {
    return Has(key) ? CheckedNumber(value_.at(key), Path(key), min, max) : fallback;
}

double JsonNode::RequiredNumber(const char* key, double min, double max) const {
    return CheckedNumber(Required(key), Path(key), min, max);
}

int JsonNode::Integer(const char* key, int fallback, int min, int max) const {
    // Reading through a double accepts 3.0 as 3 and refuses 3.5. The range check comes first, so
    // the cast below can't overflow; a fallback skips that check.
    const double n = Number(key, fallback, min, max);
    if (n != std::floor(n)) Fail(Path(key), "must be a whole number");
    return static_cast<int>(n);
}

int JsonNode::RequiredInteger(const char* key, int min, int max) const {
    // Called only for its throw when the key is absent; the min passed as fallback below is
    // therefore never used.
    Required(key);
    return Integer(key, min, min, max);
}

std::uint64_t JsonNode::Unsigned(const char* key, std::uint64_t fallback) const {
    if (!Has(key)) return fallback;
    const Json& n = value_.at(key);
    // Parsed text such as 5 is stored as unsigned, whereas -1 and 5.0 are not and fail here.
    // Skipping the route through double keeps all 64 bits; a double is exact only up to 2^53.
    if (!n.is_number_unsigned()) Fail(Path(key), "must be a whole number >= 0");
    return n.get<std::uint64_t>();
}

bool JsonNode::Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const Json& flag = value_.at(key);
    if (!flag.is_boolean()) Fail(Path(key), "must be true or false");
    return flag.get<bool>();
}

std::string JsonNode::Text(const char* key) const {
    const Json& text = Required(key);
    if (!text.is_string()) Fail(Path(key), "must be a string");
    return text.get<std::string>();
}

std::array<double, 2> JsonNode::Pair(const char* key, double min, double max) const {
    const Json& pair = Required(key);
    if (!pair.is_array() || pair.size() != 2) Fail(Path(key), "must be a list of two numbers");
    return {CheckedNumber(pair[0], Path(key) + "[0]", min, max), CheckedNumber(pair[1], Path(key) + "[1]", min, max)};
}

std::array<double, 2> JsonNode::NumberOrPair(const char* key, double min, double max) const {
    const Json& value = Required(key);
    if (value.is_array()) return Pair(key, min, max);
    const double n = CheckedNumber(value, Path(key), min, max);
    return {n, n};
}

} // namespace spritegen
