#pragma once
// Clip: a keyframe animation, shared read-only by every player that uses it.
// It holds tracks, each driving one property of the animated object or of a
// descendant named by a path: local position, local rotation (Euler angles in
// degrees), local scale, a colour (through ColorBindings) or the active flag.
//
// Usual order of calls: Clip::Load(path) or Clip::Parse(text, source) once,
// then hand the shared pointer to an AnimationController state, a ClipPlayer
// or Animator; players call Sample through their bindings every frame.
//
// JSON format (times in seconds, values as arrays of numbers):
//   {
//     "name": "Wobble",              optional; default: the file's stem
//     "length": 1.0,                 optional; default: the last key's time
//     "loop": true,                  optional; default false
//     "interpolation": "smooth",     "linear" (default) or "smooth", for every track
//     "tracks": [
//       { "path": "Body/Head",       "" (default) = the animated object itself
//         "property": "localScale",  localPosition | localRotation | localScale | color | active
//         "interpolation": "linear", optional; overrides the clip's
//         "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 0.5, "value": [1.2, 1.2, 1.2] } ] },
//       { "path": "", "property": "color", "component": "Image", "name": "color",
//         "keys": [ { "time": 0, "value": [1, 1, 1, 1] } ] },   // rgb or rgba, 0..1
//       { "path": "Spark", "property": "active",
//         "keys": [ { "time": 0, "value": false }, { "time": 0.2, "value": true } ] }
//     ]
//   }
// A colour track names the component type ("component", registered in
// ColorBindings) and the colour property passed to it ("name", default
// "color"). Active tracks step: a key holds until the next. Smooth
// interpolation is a cubic Hermite curve with flat tangents at every key (eases
// in and out of each key). An active track on the animated object itself
// stops its own player when it switches the object off. Keys are sorted by time on load. A malformed track
// is reported (Log::Error naming the source) and left out; the rest loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ClipProperty { LocalPosition, LocalRotation, LocalScale, Color, Active };
enum class Interpolation { Linear, Smooth };

/// One key: `time` in seconds from the clip start; `value` holds x, y, z
/// (position, Euler degrees, scale), r, g, b, a (colour) or x >= 0.5 (active).
struct Keyframe {
    float time = 0.0f;
    Vector4 value{0.0f};
};

struct ClipTrack {
    /// Descendant of the animated object, names separated by '/'; "" = itself.
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    /// Colour tracks: the ColorBindings type name and its colour property.
    std::string component;
    std::string colorName;
    Interpolation interpolation = Interpolation::Linear;
    /// Sorted by time; never empty.
    std::vector<Keyframe> keys;

    /// The value at `time` seconds, held at the first and last keys outside them.
    Vector4 Sample(float time) const;
};

class Clip {
public:
    /// `length` < 0 takes the last key's time.
    Clip(std::string name, std::vector<ClipTrack> tracks, float length = -1.0f, bool loop = false);

    /// Reads a clip file; null (and a Log::Error naming the file) when it
    /// cannot be read or is not a JSON object.
    static std::shared_ptr<const Clip> Load(const std::string& path);
    /// Reads clip JSON text; `sourceName` names it in error messages and its
    /// stem is the default clip name.
    static std::shared_ptr<const Clip> Parse(std::string_view json, std::string_view sourceName);

    const std::string& name() const { return name_; }
    /// Seconds; 0 for a clip whose only keys are at time 0.
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<ClipTrack>& tracks() const { return tracks_; }

    /// Clip time in seconds for a normalized time (1 = one length): wrapped
    /// when `loop`, else clamped to [0, length].
    float TimeAtNormalized(double normalizedTime, bool loop) const;

private:
    std::string name_;
    std::vector<ClipTrack> tracks_;
    float length_;
    bool loop_;
};

} // namespace engine
