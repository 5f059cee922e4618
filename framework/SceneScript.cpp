/*
 * Hands the bound tree and one fixed file name to the serializer singleton, one call to save and
 * the other to load, and registers both calls and the tree by name.
 */
#include "framework/SceneScript.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/JSONSerializer.h"
#include "framework/JSONWrapper.h"

namespace Kavro::Framework {

void SceneScript::Serialization() {
    DLog::write("Serialization!!!");
    JSONSerializer* serializer = JSONSerializer::Instance();
    // Without a serializer or a bound tree, the log line is the only effect.
    if (serializer && jw) serializer->Serialization(jw.Get(), kFileName);
}

void SceneScript::Deserialization() {
    DLog::write("Deserialization!!!");
    JSONSerializer* serializer = JSONSerializer::Instance();
    if (serializer && jw) serializer->Deserialization(jw.Get(), kFileName);
}

ENGINE_COMPONENT(SceneScript) {
    t.Base<KavroBehaviour>()
        .Field("jw", &SceneScript::jw)
        .Method("Serialization", &SceneScript::Serialization)
        .Method("Deserialization", &SceneScript::Deserialization);
}

}  // namespace Kavro::Framework
