/*
 * Builds an immutable Clip from one JSON object and sends what it can't use to the LoadReport.
 * ReadClip takes the clip-wide settings first, then passes each entry of "tracks" to ReadTrack,
 * which gets its keys from ReadKeys and their values from ReadKeyValue. Failure travels back up as
 * an empty optional: one bad key drops its whole track, while the clip and its other tracks
 * survive. The `where` text grows on the way down, so that a message can name the clip, the track
 * and the key.
 */
#include "engine/anim/ClipReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::anim {
namespace {

using nlohmann::json;

struct PropertyName {
    std::string_view name;
    ClipProperty property;
};
// Spellings are matched exactly, case included. ReadTrack's error message repeats them, so a new
// property has to be added there too, and ReadKeyValue and ValueShape must know the shape of its
// values.
constexpr PropertyName kPropertyNames[] = {
    {"localPosition", ClipProperty::LocalPosition}, {"localRotation", ClipProperty::LocalRotation},
    {"localScale", ClipProperty::LocalScale},       {"color", ClipProperty::Color},
    {"active", ClipProperty::Active},
};

std::optional<ClipProperty> ParseProperty(std::string_view name) {
    for (const PropertyName& p : kPropertyNames) {
        if (p.name == name) return p.property;
    }
    return std::nullopt;
}

std::optional<Interpolation> ParseInterpolation(std::string_view name) {
    if (name == "linear") return Interpolation::Linear;
    if (name == "smooth") return Interpolation::Smooth;
    return std::nullopt;
}

// An absent key falls back silently, an unknown name with an error. ReadClip passes Linear as the
// fallback and ReadTrack the clip's own setting, so a track without the key in a "smooth" clip is
// smooth.
Interpolation ReadInterpolation(const json& object, Interpolation fallback, const LoadReport& report,
                                const std::string& where) {
    if (!object.contains("interpolation")) return fallback;
    std::string name = ReadString(object, "interpolation", "", report, where);
    if (auto parsed = ParseInterpolation(name)) return *parsed;
    report.Error(where + ": unknown interpolation '" + name + "' (use linear or smooth).");
    return fallback;
}

/// `count` numbers from a JSON array of between `minCount` and 4 numbers;
/// missing components are left at `fill`.
std::optional<Vector4> ReadNumbers(const json& value, std::size_t minCount, std::size_t maxCount, float fill) {
    // The size test keeps the index below within the four components of `out`, so maxCount must
    // not exceed 4. With bounds 3 to 4 and fill 1, [1, 0, 0] becomes (1, 0, 0, 1): a colour
    // without alpha gets alpha 1.
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return std::nullopt;
    Vector4 out(fill);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        out[static_cast<int>(i)] = value[i].get<float>();
    }
    return out;
}

std::optional<Vector4> ReadKeyValue(const json& value, ClipProperty property) {
    switch (property) {
    case ClipProperty::LocalPosition:
    case ClipProperty::LocalRotation:
    case ClipProperty::LocalScale: return ReadNumbers(value, 3, 3, 0.0f);
    case ClipProperty::Color: return ReadNumbers(value, 3, 4, 1.0f);
    case ClipProperty::Active:
        if (value.is_boolean()) return Vector4(value.get<bool>() ? 1.0f : 0.0f);
        // Numbers snap to exactly 0 or 1: 0.5 gives 1 and 0.4 gives 0.
        if (value.is_number()) return Vector4(value.get<float>() >= 0.5f ? 1.0f : 0.0f);
        return std::nullopt;
    }
    return std::nullopt;
}

const char* ValueShape(ClipProperty property) {
    switch (property) {
    case ClipProperty::Color: return "[r, g, b] or [r, g, b, a]";
    case ClipProperty::Active: return "true or false";
    default: return "[x, y, z]";
    }
}

std::optional<std::vector<Keyframe>> ReadKeys(const json& track, ClipProperty property, const LoadReport& report,
                                              const std::string& where) {
    const json& keys = ReadArray(track, "keys", report, where);
    if (keys.empty()) {
        report.Error(where + ": needs at least one key.");
        return std::nullopt;
    }
    std::vector<Keyframe> out;
    out.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json& key = keys[i];
        std::string keyWhere = where + " key " + std::to_string(i);
        // For a key that is not an object `time` is merely the end iterator, and the is_object
        // test below leaves the condition before it is dereferenced. The contains("value") test
        // matters as well: operator[] on a const json requires the key to exist.
        auto time = key.is_object() ? key.find("time") : key.end();
        if (!key.is_object() || time == key.end() || !time->is_number() || !key.contains("value")) {
            report.Error(keyWhere + ": must be { \"time\": seconds, \"value\": ... }.");
            return std::nullopt;
        }
        std::optional<Vector4> value = ReadKeyValue(key["value"], property);
        if (!value) {
            report.Error(keyWhere + ": value must be " + ValueShape(property) + ".");
            return std::nullopt;
        }
        out.push_back({time->get<float>(), *value});
    }
    // Keys may be written in any order. Sorting waits until all are read so that messages carry
    // the index in the file, and a stable sort keeps keys with equal times in file order.
    std::stable_sort(out.begin(), out.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return out;
}

std::optional<ClipTrack> ReadTrack(const json& object, Interpolation clipInterpolation, const LoadReport& report,
                                   const std::string& where) {
    if (!object.is_object()) {
        report.Error(where + ": must be an object.");
        return std::nullopt;
    }
    ClipTrack track;
    track.path = ReadString(object, "path", "", report, where);
    std::string propertyName = ReadString(object, "property", "", report, where);
    std::optional<ClipProperty> property = ParseProperty(propertyName);
    if (!property) {
        report.Error(where + ": unknown property '" + propertyName +
                     "' (use localPosition, localRotation, localScale, color or active).");
        return std::nullopt;
    }
    track.property = *property;
    if (track.property == ClipProperty::Color) {
        track.component = ReadString(object, "component", "", report, where);
        track.colorName = ReadString(object, "name", "color", report, where);
        if (track.component.empty()) {
            report.Error(where + ": a color track needs \"component\" (the component type to colour).");
            return std::nullopt;
        }
    }
    track.interpolation = ReadInterpolation(object, clipInterpolation, report, where);
    std::optional<std::vector<Keyframe>> keys = ReadKeys(object, track.property, report, where);
    if (!keys) return std::nullopt;
    track.keys = std::move(*keys);
    return track;
}

} // namespace

std::shared_ptr<const Clip> ReadClip(const json& object, std::string_view defaultName, const LoadReport& report) {
    std::string name = ReadString(object, "name", std::string(defaultName), report, "clip");
    std::string where = "clip '" + name + "'";
    bool loop = ReadBool(object, "loop", false, report, where);
    // -1 is what Clip's constructor receives when the file gives no usable length; nothing is
    // derived from the keys here.
    float length = ReadFloat(object, "length", -1.0f, report, where);
    Interpolation interpolation = ReadInterpolation(object, Interpolation::Linear, report, where);
    const json& trackList = ReadArray(object, "tracks", report, where);
    std::vector<ClipTrack> tracks;
    tracks.reserve(trackList.size());
    for (std::size_t i = 0; i < trackList.size(); ++i) {
        // The number is the position in the file, which runs ahead of the position in `tracks`
        // once a track has been dropped.
        std::string trackWhere = where + " track " + std::to_string(i);
        if (auto track = ReadTrack(trackList[i], interpolation, report, trackWhere)) tracks.push_back(std::move(*track));
    }
    return std::make_shared<const Clip>(std::move(name), std::move(tracks), length, loop);
}

} // namespace engine::anim
