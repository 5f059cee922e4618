#pragma once
// A text resource: the UTF-8 contents of a file under the resources folder.
#include <string>

#include "engine/reflect/FieldCodec.h"

namespace Engine {

// Loaded by Resources::LoadText; shared, immutable once loaded.
struct TextAsset {
    std::string name;  // the file stem ("Localized_en")
    std::string text;  // UTF-8, without a byte-order mark
};

}  // namespace Engine

// Fields of this type are read from scene data as resource paths.
ENGINE_RESOURCE_FIELD_CODEC(TextAsset, "a text resource path")
