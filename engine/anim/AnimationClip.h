#pragma once
// AnimationClip: curves that write properties over time and events that call
// named methods at chosen times. Loaded from "<path>.anim" under the
// resources folder (JSON with comments):
//
//   { "length": 1.0,                 // seconds; default: the last key or event time
//     "loop": false,
//     "curves": [
//       { "path": "Child/Sub",       // "" (default) = the animated object
//         "component": "Transform",  // "Transform" (default), "GameObject" or a registered type name
//         "property": "localPosition.x",
//         "interp": "linear",        // "step" | "linear" (default) | "smooth"
//         "keys": [[0, 0.0], [1, 5.0]] } ],   // [time, value], times in seconds
//     "events": [
//       { "time": 1.0, "function": "OutAnimationEnd",
//         "string": "", "int": 0, "float": 0.0, "object": "name" } ] }
//
// Key values: a number, [x, y], [x, y, z], [r, g, b, a] or "#RRGGBB(AA)",
// true/false, or a sprite's resource path (null clears the sprite). Flags and
// sprites always step. Before the first key a curve holds the first value,
// after the last key the last value. Which properties exist is the business
// of AnimationBindings.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationEvent.h"

namespace Engine {

// How a curve moves between two keys.
enum class CurveInterpolation { Step, Linear, Smooth };

// One animated property of a clip: keys sorted by time.
struct AnimationCurve {
    // What the keys hold: numbers (1 to 4 per key), flags or sprites.
    enum class KeyKind { Number, Bool, Sprite };

    std::string path;                   // "" = the animated object
    std::string component = "Transform";
    std::string property;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    KeyKind kind = KeyKind::Number;
    int dims = 1;                       // numbers per key (KeyKind::Number)
    std::vector<float> times;           // seconds, ascending
    std::vector<AnimValue> values;      // one per time

    // Whether the keys can feed a property of value type `type`.
    bool CanDeliver(AnimValueType type) const;
    // The value at `time` seconds, converted to `type` (see CanDeliver).
    void Sample(float time, AnimValueType type, AnimValue& out) const;
};

// Shared, immutable once loaded; animators and timelines hold it by
// shared_ptr.
class AnimationClip {
public:
    AnimationClip(std::string name, float lengthSeconds, bool loop);

    // The clip at "<path>.anim" (path without extension, below the resources
    // folder), parsed once and cached while its text resource stays cached.
    // Null (logged) when missing or unreadable.
    static std::shared_ptr<AnimationClip> Load(const std::string& path);
    // Parses clip text. Problems that skip a curve, key or event are appended
    // to `problems`; null only when the text is not a JSON object.
    static std::shared_ptr<AnimationClip> Parse(const std::string& text, const std::string& name, std::vector<std::string>& problems);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }   // seconds
    bool IsLooping() const { return loop_; }
    const std::vector<AnimationCurve>& Curves() const { return curves_; }
    // Sorted by time (ties keep file order).
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // Building clips in code (tests, tools). Keys of `curve` must be sorted.
    void AddCurve(AnimationCurve curve);
    void AddEvent(AnimationEvent event);
    void SetLength(float seconds) { length_ = seconds; }
    void SetLooping(bool loop) { loop_ = loop; }

private:
    std::string name_;
    float length_ = 0.0f;
    bool loop_ = false;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
