#pragma once
// JSONSerializer: writes a JSONWrapper tree to a file in the writable data
// folder and reads one back, from the application's resources or from the
// data folder. A Singleton created at start-up as the scene object
// "JsonManager". File names are relative to the data folder; absolute names
// and ".." components are refused (logged error, failure).
#include <string>

#include "framework/IJSONSerialization.h"
#include "framework/Singleton.h"

namespace Kavro::Framework {

class JSONWrapper;

// JSON tree file reader and writer.
class JSONSerializer : public Singleton<JSONSerializer> {
public:
    // Text of the last write.
    std::string sBuilder;
    // Read from the data folder even when a resource of that name exists.
    bool ForceLoadFromFile = false;

    // jw->Serialize(its node), then WriteToFile(that node, toFile). Returns
    // whether the file was written.
    bool Serialization(JSONWrapper* jw, const std::string& toFile);
    // Writes `node` as indented JSON (one space per level, numbers with a
    // decimal point in every locale) to <data folder>fileName, replacing it.
    bool WriteToFile(const JsonNode& node, const std::string& fileName);
    // Reads the text resource named fromFile with every ".json" removed
    // ("Quiz/Quiz.json" -> resource "Quiz/Quiz"); if there is none, or
    // ForceLoadFromFile, reads <data folder>fromFile instead. Parses it and
    // hands the root to jw->Deserialize. False (with a log line) when no
    // text was found or it does not parse.
    bool Deserialization(JSONWrapper* jw, const std::string& fromFile);
};

}  // namespace Kavro::Framework
