/*
 * Writes the questions authored under its scene object to a file when it starts, if saving is
 * switched on. The writing itself is left to the JSONSerializer, which is created here when the
 * scene has none.
 */
#include "activities/QuizSerializer.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/JSONSerializer.h"
#include "framework/KavroConstants.h"

namespace Lumivarra {

namespace {
Engine::WeakRef<QuizSerializer> g_instance;
}

QuizSerializer* QuizSerializer::instance() { return g_instance.Get(); }

void QuizSerializer::Start() {
    JSONWrapper::Start();
    g_instance = this;
    using Kavro::Framework::JSONSerializer;
    // Runs even with SaveToFile off, so a serializer exists after Start in either case.
    JSONSerializer* serializer = JSONSerializer::Instance();
    if (!serializer) {
        Engine::GameObject* holder = Engine::World::Get().CreateObject(Kavro::Framework::KavroConstants::JsonManagerName);
        serializer = holder->AddComponent<JSONSerializer>();
    }
    // Stands before the early return, so the shared serializer takes this load setting even when
    // nothing is written. QuizJsonLoader sets its own value again before it reads.
    serializer->ForceLoadFromFile = ForceLoadFromFile;
    if (!SaveToFile) return;
    // Numbers are written with a decimal point whatever the locale (the
    // serializer's writer does not use the C locale).
    if (serializer->Serialization(this, NameFileToSave))
        Kavro::Framework::DLog::write("QuizSerial: WRITTEn Quiz " + NameFileToSave);
}

ENGINE_COMPONENT(QuizSerializer) {
    t.Base<Kavro::Framework::JSONWrapper>()
        .Field("NameFileToSave", &QuizSerializer::NameFileToSave)
        .Field("SaveToFile", &QuizSerializer::SaveToFile)
        .Field("ForceLoadFromFile", &QuizSerializer::ForceLoadFromFile);
}

}  // namespace Lumivarra
