/*
 * Saves and loads text files below one base folder, which is either the platform's or an override
 * held in a function-local static. SaveData and LoadData both check the name first, then build the
 * path through DataPath, and report failures in the log rather than by throwing. The override is
 * shared by all callers and read anew for each path, so a change affects the calls that follow it.
 */
#include "framework/JsonDataHandler.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Kavro::Framework {
namespace {

std::string& Override() {
    static std::string folder;
    return folder;
}

// The path as the log shows it: every "/" as "\".
std::string Shown(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// Relies on DataFolder ending in a slash: with the folder "/d/", "quiz/a" becomes
// "/d/data/quiz/a.txt".
std::string DataPath(const std::string& dataFileName) { return JsonDataHandler::DataFolder() + "data/" + dataFileName + ".txt"; }

}  // namespace

std::string JsonDataHandler::DataFolder() {
    std::string folder = Override().empty() ? Engine::Platform::DataFolder() : Override();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

void JsonDataHandler::SetDataFolderOverride(const std::string& folder) { Override() = folder; }

bool JsonDataHandler::IsSafeRelativePath(const std::string& fileName) {
    if (fileName.empty()) return false;
    if (fileName[0] == '/' || fileName[0] == '\\') return false;
    if (fileName.size() >= 2 && fileName[1] == ':') return false;  // a drive letter
    size_t start = 0;
    // The bound is inclusive, so a trailing slash gives one last empty component, which compare
    // accepts at the end position. For "a/../b" the second pass sees start 2 and end 4 and
    // refuses; "a..b" is a single component and passes.
    while (start <= fileName.size()) {
        size_t end = fileName.find_first_of("/\\", start);
        if (end == std::string::npos) end = fileName.size();
        if (fileName.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool JsonDataHandler::CheckRelativePath(const std::string& fileName, const char* what) {
    if (IsSafeRelativePath(fileName)) return true;
    Engine::Log::Error(std::string(what) + ": file name refused, it must stay inside the data folder: \"" + fileName + "\"");
    return false;
}

void JsonDataHandler::SaveData(const std::string& jsonData, const std::string& dataFileName) {
    if (!CheckRelativePath(dataFileName, "JsonDataHandler.SaveData")) return;
    std::string path = DataPath(dataFileName);
    std::error_code ec;
    // Success is judged by ec, not by the result, since create_directories also returns false when
    // the folder already exists.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    DLog::write(path);
    std::string reason;
    if (ec) {
        reason = ec.message();
    } else {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (out) out << jsonData;
        // Flushing before the last check matters: buffered text may fail only when it is written
        // out, and the destructor would drop that error.
        if (out) out.flush();
        if (!out) reason = "cannot write the file";
    }
    if (reason.empty()) {
        DLog::write("Saved Data to: " + Shown(path));
    } else {
        DLog::warning("Failed To PlayerInfo Data to: " + Shown(path));
        DLog::warning("Error: " + reason);
    }
}

std::optional<std::string> JsonDataHandler::LoadData(const std::string& dataFileName) {
    if (!CheckRelativePath(dataFileName, "JsonDataHandler.LoadData")) return std::nullopt;
    std::string path = DataPath(dataFileName);
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ec)) {
        DLog::warning("Directory does not exist");
        return std::nullopt;
    }
    if (!std::filesystem::exists(path, ec)) {
        DLog::write("File does not exist");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // An empty file sets the fail bit on text, not on in, so it returns "" as a success; only the
    // log tells that apart from a read failure.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        DLog::warning("Failed To Load Data from: " + Shown(path));
        DLog::warning("Error: cannot read the file");
        return std::string();
    }
    DLog::write("Loaded Data from: " + Shown(path));
    return text.str();
}

}  // namespace Kavro::Framework
