#pragma once
// Scene-data field codecs for animation resources, so components may hold
// them as fields: a resource path without extension, or null.
//   std::shared_ptr<AnimationClip>       "<path>.anim"
//   std::shared_ptr<AnimatorController>  "<path>.controller"
//   std::shared_ptr<TimelineAsset>       "<path>.timeline"
//   TimelineBinding                      {"track": "Name", "object": reference}
// Include this header in the .cpp that registers such a field.
#include <memory>

#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

class AnimationClip;
class AnimatorController;
class TimelineAsset;
struct TimelineBinding;

ENGINE_DECLARE_FIELD_CODEC(std::shared_ptr<AnimationClip>);
ENGINE_DECLARE_FIELD_CODEC(std::shared_ptr<AnimatorController>);
ENGINE_DECLARE_FIELD_CODEC(std::shared_ptr<TimelineAsset>);

template <>
struct FieldCodec<TimelineBinding> {
    static bool Read(const Json& value, TimelineBinding& out, FieldContext& ctx);
    static std::string Expected();
    static void Remap(TimelineBinding& value, const ObjectRemap& remap);
};

}  // namespace Engine
