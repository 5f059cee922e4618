/*
 * Reads animation fields from JSON. The clip, controller and timeline codecs all go through
 * ReadResource and differ only in file extension and loader. A TimelineBinding instead pairs a
 * track name with an object that the context resolves through a callback, and Remap later
 * exchanges that object for another. Each Expected text describes the JSON form its Read accepts.
 */
#include "engine/anim/AnimationFieldCodecs.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/scene/TextAsset.h"

namespace Engine {
namespace {

// Reads a resource path; the text goes through the context (so validation
// runs probe it and missing files are reported with file and object), the
// parsed resource comes from the type's own cache.
template <class T>
bool ReadResource(const Json& value, std::shared_ptr<T>& out, FieldContext& ctx, const char* ext,
                  std::shared_ptr<T> (*load)(const std::string&)) {
    // False is returned only for a value of the wrong JSON type, and `out` is then untouched. A
    // missing or unreadable resource still counts as read and leaves `out` null.
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) return false;
    const std::string path = value.get<std::string>();
    out.reset();
    if (path.empty()) return true;
    std::shared_ptr<TextAsset> text = ctx.Load<TextAsset>(path + ext);
    if (!text) return true;  // missing (already reported) or a probing run
    // The loader takes the path without extension, unlike the context call above.
    out = load(path);
    if (!out) ctx.Warn(std::string("'") + path + ext + "' could not be read");
    return true;
}

}  // namespace

bool FieldCodec<std::shared_ptr<AnimationClip>>::Read(const Json& value, std::shared_ptr<AnimationClip>& out, FieldContext& ctx) {
    return ReadResource<AnimationClip>(value, out, ctx, ".anim", &AnimationClip::Load);
}
std::string FieldCodec<std::shared_ptr<AnimationClip>>::Expected() { return "an animation clip path (\"Anim/Name\") or null"; }

bool FieldCodec<std::shared_ptr<AnimatorController>>::Read(const Json& value, std::shared_ptr<AnimatorController>& out,
                                                            FieldContext& ctx) {
    return ReadResource<AnimatorController>(value, out, ctx, ".controller", &AnimatorController::Load);
}
std::string FieldCodec<std::shared_ptr<AnimatorController>>::Expected() {
    return "an animator controller path (\"Anim/Name\") or null";
}

bool FieldCodec<std::shared_ptr<TimelineAsset>>::Read(const Json& value, std::shared_ptr<TimelineAsset>& out, FieldContext& ctx) {
    return ReadResource<TimelineAsset>(value, out, ctx, ".timeline", &TimelineAsset::Load);
}
std::string FieldCodec<std::shared_ptr<TimelineAsset>>::Expected() { return "a timeline path (\"Timelines/Name\") or null"; }

bool FieldCodec<TimelineBinding>::Read(const Json& value, TimelineBinding& out, FieldContext& ctx) {
    if (!value.is_object() || !value.contains("track") || !value["track"].is_string()) return false;
    out.track = value["track"].get<std::string>();
    // The callback writes through this pointer, so `out` must stay at its address until the
    // callback has run.
    TimelineBinding* target = &out;
    // An absent "object" is passed on as null, just like an explicit null.
    Json ref = value.contains("object") ? value["object"] : Json();
    return ctx.Reference(ref, [target](GameObject* object) -> std::string {
        target->object = object;
        return object ? std::string() : "track '" + target->track + "' is bound to nothing";
    });
}
std::string FieldCodec<TimelineBinding>::Expected() { return "{\"track\": name, \"object\": reference}"; }

void FieldCodec<TimelineBinding>::Remap(TimelineBinding& value, const ObjectRemap& remap) {
    GameObject* current = value.object.Get();
    // An empty or expired binding is left alone; a remap result that is not a GameObject clears
    // the binding.
    if (current) value.object = dynamic_cast<GameObject*>(remap(current));
}

}  // namespace Engine
