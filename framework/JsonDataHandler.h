#pragma once
// JsonDataHandler: plain text files in the "data" folder of the application's
// writable data folder, and {"Items": [...]} documents of arrays.
//
// File names are relative to the data folder: an absolute name or one with a
// ".." component is refused with an error on the platform log, so nothing
// outside the data folder is ever read or written. Nothing here throws.
//
// This header includes <nlohmann/json.hpp> for the array helpers; include it
// only where those are needed.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/DLog.h"

namespace Kavro::Framework {

// Static data-file helpers.
class JsonDataHandler {
public:
    // The document form of an array: {"Items": [...]}.
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // Writes jsonData to <data folder>data/<dataFileName>.txt, creating the
    // folder if needed. Logs success or the failure with its reason.
    static void SaveData(const std::string& jsonData, const std::string& dataFileName);
    // The text of <data folder>data/<dataFileName>.txt; nullopt if the folder
    // or the file does not exist (or the name is refused), "" on a read
    // failure.
    static std::optional<std::string> LoadData(const std::string& dataFileName);

    // The Items of a {"Items": [...]} document, read with T's nlohmann
    // from_json; empty (with a log line) if the text does not parse. T's
    // from_json must check a number's kind and range before reading it as
    // an integer: nlohmann converts a floating-point number unchecked.
    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("Items") || !doc["Items"].is_array()) {
            DLog::warning("JsonDataHandler: documento non valido");
            return {};
        }
        try {
            return doc["Items"].get<std::vector<T>>();
        } catch (const nlohmann::json::exception& e) {
            DLog::warning(std::string("Error: ") + e.what());
            return {};
        }
    }
    // {"Items": array}, written with T's nlohmann to_json; indented by 4
    // spaces when prettyPrint.
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        nlohmann::json doc;
        doc["Items"] = array;
        return doc.dump(prettyPrint ? 4 : -1);
    }

    // The writable data folder, ending with '/': the override when set, else
    // the platform's per-application folder.
    static std::string DataFolder();
    // Replaces the data folder (tests, --data-dir); "" restores the default.
    static void SetDataFolderOverride(const std::string& folder);
    // True for a name that stays inside the data folder: not empty, not
    // absolute, no ".." component.
    static bool IsSafeRelativePath(const std::string& fileName);
    // IsSafeRelativePath, logging an error naming the refused name if not.
    static bool CheckRelativePath(const std::string& fileName, const char* what);
};

}  // namespace Kavro::Framework
