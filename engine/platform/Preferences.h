#pragma once
// Persistent key/value settings (ints, floats, strings) kept in
// <folder>/prefs.json. Every change is written through at once, atomically
// (temporary file, fsync, rename), because a mobile system may end the app
// without warning. Main thread only.
#include <functional>
#include <string>

namespace Engine {

// The type of a stored preference (None: no such key).
enum class PreferenceType { None, Int, Float, String };

// Static store of typed preferences. Each key has one type, that of its last
// Set; reading it as another type answers the default.
class Preferences {
public:
    // Called after every Set with the key and the value as text: ints in
    // decimal, floats with a '.' decimal point whatever the locale, strings
    // as they are.
    using Observer = std::function<void(const std::string& key, const std::string& valueText)>;

    // Loads folder + "prefs.json" (a '/' is added to folder when missing; the
    // folder is created if needed). A missing file gives an empty store; a
    // corrupt or unreadable one is logged, moved aside to
    // "prefs.json.corrupt" and replaced by an empty store. Values set before
    // Open are dropped.
    static void Open(const std::string& folder);
    // The file Open loaded, empty before Open.
    static std::string FilePath();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static void SetInt(const std::string& key, int value);
    // Non-finite values cannot be stored: logged and ignored.
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    // The type of the value stored under key, None when there is none.
    static PreferenceType TypeOf(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store now (Set and Delete already do). Returns false, after
    // logging, when the file cannot be written; values stay in memory.
    static bool Save();

    // Replaces the observer; an empty function removes it.
    static void SetObserver(Observer observer);

    // A float as the store and the observer write it: shortest text that
    // reads back to the same float, always with '.' as the decimal point.
    static std::string FloatText(float value);
};

}  // namespace Engine
