/*
 * Loads keyframe clips from JSON and evaluates them. TimeAtNormalized maps a player's normalized
 * time to clip seconds, and Sample gives a track's value at such a time. A clip holds no playback
 * position, so many players can share one.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipReader.h"
#include "engine/anim/JsonAsset.h"

namespace engine {

Vector4 ClipTrack::Sample(float time) const {
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    if (time <= first.time) return first.value;
    if (time >= last.time) return last.value;
    // Finds the first key later than time; the two returns above ensure that it exists and has a
    // key before it. With keys at 0 and 0.5 s, time 0.125 gives u = 0.25, which Smooth turns into
    // about 0.156.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& from = *(next - 1);
    if (property == ClipProperty::Active) return from.value;
    // from.time <= time < next->time, so the span is never zero.
    float u = (time - from.time) / (next->time - from.time);
    // Hermite with both tangents flat reduces to the smoothstep polynomial.
    if (interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return glm::mix(from.value, next->value, u);
}

namespace {

float LastKeyTime(const std::vector<ClipTrack>& tracks) {
    float end = 0.0f;
    for (const ClipTrack& track : tracks) end = std::max(end, track.keys.back().time);
    return end;
}

} // namespace

// The last key is looked up in tracks_ because the parameter has been moved from, which needs
// tracks_ declared before length_ in the class.
Clip::Clip(std::string name, std::vector<ClipTrack> tracks, float length, bool loop)
    : name_(std::move(name)), tracks_(std::move(tracks)), length_(length < 0.0f ? LastKeyTime(tracks_) : length),
      loop_(loop) {}

std::shared_ptr<const Clip> Clip::Load(const std::string& path) {
    std::optional<nlohmann::json> doc = anim::ReadJsonFile(path);
    if (!doc) return nullptr;
    return anim::ReadClip(*doc, anim::FileStem(path), anim::LoadReport(path));
}

std::shared_ptr<const Clip> Clip::Parse(std::string_view json, std::string_view sourceName) {
    anim::LoadReport report{std::string(sourceName)};
    std::optional<nlohmann::json> doc = anim::ParseJsonObject(json, report);
    if (!doc) return nullptr;
    return anim::ReadClip(*doc, anim::FileStem(sourceName), report);
}

float Clip::TimeAtNormalized(double normalizedTime, bool loop) const {
    if (length_ <= 0.0f) return 0.0f;
    // On a 2 s clip, 2.25 gives 0.5 s when looping and holds at 2 s otherwise; -0.25 gives 1.5 s
    // or 0. When looping, exactly 1 wraps to 0.
    double fraction = loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
    return static_cast<float>(fraction * length_);
}

} // namespace engine
