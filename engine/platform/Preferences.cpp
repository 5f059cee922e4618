#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct PreferencesState {
    std::string folder;  // ends with '/', empty before Open
    std::string path;    // folder + "prefs.json"
    std::map<std::string, Value> values;
    Preferences::Observer observer;
    bool lastWriteFailed = false;
};

PreferencesState& State() {
    static PreferencesState s;
    return s;
}

std::string ErrnoText(int error) { return std::strerror(error); }

// Larger preference files are not ours: a few dozen settings take a few
// kilobytes. Reading one would cost seconds and memory at every start, and
// every change would rewrite it.
constexpr size_t kMaxFileBytes = 1 << 20;

// Reads a whole file; false (with errno kept, or `why` set for a file that is
// there but not acceptable) when it cannot be read. Only a regular file is
// read, and it is opened without blocking, so a FIFO or a device in its place
// never stalls the start.
bool ReadFile(const std::string& path, std::string& out, int& error, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        error = 0;
        why = "not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        error = 0;
        why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    out.clear();
    char buffer[4096];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > kMaxFileBytes) {  // grew while being read
            ::close(fd);
            error = 0;
            why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
            return false;
        }
    }
    ::close(fd);
    error = 0;
    return true;
}

// The float as a double that nlohmann prints with the fewest digits while
// still reading back as exactly the same float.
double FloatForJson(float value) {
    std::string text = Preferences::FloatText(value);
    double d = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || std::fabs(d) > std::numeric_limits<float>::max() || static_cast<float>(d) != value) {
        return static_cast<double>(value);
    }
    return d;
}

void MoveAside(const std::string& path) {
    std::error_code ec;
    std::string aside = path + ".corrupt";
    std::filesystem::remove_all(aside, ec);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Warning("Preferences: cannot move " + path + " aside: " + ec.message());
        std::filesystem::remove_all(path, ec);
    }
    Platform::DataFolderChanged();
}

void Load(PreferencesState& s) {
    std::string text, why;
    int error = 0;
    if (!ReadFile(s.path, text, error, why)) {
        if (why.empty() && (error == ENOENT || error == ENOTDIR)) return;  // first run, or no folder
        Log::Warning("Preferences: cannot read " + s.path + " (" + (why.empty() ? ErrnoText(error) : why) +
                     "); moved aside to prefs.json.corrupt, starting from defaults");
        MoveAside(s.path);
        return;
    }
    nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) {
        Log::Warning("Preferences: " + s.path +
                     " is corrupt; moved aside to prefs.json.corrupt, starting from defaults");
        MoveAside(s.path);
        return;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_number_integer()) {
            // Covers signed and unsigned; anything outside int is not ours.
            bool fits = v.is_number_unsigned()
                            ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                            : (v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                               v.get<int64_t>() <= std::numeric_limits<int>::max());
            if (fits) {
                s.values[it.key()] = static_cast<int>(v.get<int64_t>());
                continue;
            }
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            // Text just above the largest float (such as 3.4028235e38) still
            // rounds to it; anything further out is not a float.
            const double largest = std::numeric_limits<float>::max();
            const double roundsToLargest = largest + std::ldexp(1.0, 103);  // half a unit in the last place
            if (std::isfinite(d) && std::fabs(d) < roundsToLargest) {
                s.values[it.key()] = std::fabs(d) <= largest ? static_cast<float>(d)
                                                             : static_cast<float>(std::copysign(largest, d));
                continue;
            }
        } else if (v.is_string()) {
            s.values[it.key()] = v.get<std::string>();
            continue;
        }
        Log::Warning("Preferences: ignoring \"" + it.key() + "\" in " + s.path + ": not an int, float or string");
    }
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Write(PreferencesState& s) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (const int* i = std::get_if<int>(&value)) root[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) root[key] = FloatForJson(*f);
        else root[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a key or string becomes U+FFFD instead of failing.
    std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::string tmp = s.path + ".tmp";
    auto fail = [&](const std::string& what) {
        int error = errno;
        if (!s.lastWriteFailed) {
            Log::Warning("Preferences: cannot " + what + " " + tmp + ": " + ErrnoText(error) +
                         " (settings kept in memory)");
        }
        s.lastWriteFailed = true;
        return false;
    };
    // Never follow a link or wait for a reader: the temporary file is ours alone.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return fail("create");
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        bool r = fail("write");
        ::close(fd);
        ::unlink(tmp.c_str());
        return r;
    }
    if (::close(fd) != 0) {
        bool r = fail("close");
        ::unlink(tmp.c_str());
        return r;
    }
    if (std::rename(tmp.c_str(), s.path.c_str()) != 0) {
        bool r = fail("rename");
        ::unlink(tmp.c_str());
        return r;
    }
    // Make the rename itself durable.
    int dir = ::open(s.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (s.lastWriteFailed) Log::Info("Preferences: " + s.path + " written again");
    s.lastWriteFailed = false;
    Platform::DataFolderChanged();
    return true;
}

void Set(const std::string& key, Value value, const std::string& text) {
    PreferencesState& s = State();
    auto it = s.values.find(key);
    bool changed = it == s.values.end() || it->second != value;
    if (changed) {
        s.values[key] = std::move(value);
        if (!s.path.empty()) Write(s);
    }
    if (s.observer) s.observer(key, text);
}

template <typename T>
const T* Find(const std::string& key) {
    PreferencesState& s = State();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void Preferences::Open(const std::string& folder) {
    PreferencesState& s = State();
    s.values.clear();
    s.lastWriteFailed = false;
    s.folder = folder.empty() ? std::string("./") : folder;
    if (s.folder.back() != '/') s.folder += '/';
    s.path = s.folder + "prefs.json";
    std::error_code ec;
    std::filesystem::create_directories(s.folder, ec);
    if (ec) Log::Warning("Preferences: cannot create folder " + s.folder + ": " + ec.message());
    // A temporary file left by a write that never finished is never read:
    // prefs.json is only replaced once the new text is complete.
    std::filesystem::remove(s.path + ".tmp", ec);
    Load(s);
}

std::string Preferences::FilePath() { return State().path; }

PreferenceType Preferences::TypeOf(const std::string& key) {
    if (Find<int>(key)) return PreferenceType::Int;
    if (Find<float>(key)) return PreferenceType::Float;
    if (Find<std::string>(key)) return PreferenceType::String;
    return PreferenceType::None;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value, std::to_string(value)); }

void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: ignoring non-finite value for \"" + key + "\"");
        return;
    }
    Set(key, value, FloatText(value));
}

void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value, value); }

bool Preferences::HasKey(const std::string& key) { return State().values.count(key) > 0; }

void Preferences::DeleteKey(const std::string& key) {
    PreferencesState& s = State();
    if (s.values.erase(key) > 0 && !s.path.empty()) Write(s);
}

void Preferences::DeleteAll() {
    PreferencesState& s = State();
    s.values.clear();
    if (!s.path.empty()) Write(s);
}

bool Preferences::Save() {
    PreferencesState& s = State();
    if (s.path.empty()) {
        Log::Warning("Preferences: Save before Open; nothing written");
        return false;
    }
    return Write(s);
}

void Preferences::SetObserver(Observer observer) { State().observer = std::move(observer); }

std::string Preferences::FloatText(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0.0";
    std::string text(buffer, end);
    if (!std::isfinite(value)) return text;
    if (text.find('.') == std::string::npos) {
        size_t e = text.find('e');
        text.insert(e == std::string::npos ? text.size() : e, ".0");
    }
    return text;
}

}  // namespace Engine
