// Fuzz target: the preference file read at start-up, then every value read
// back and, now and then, the store written again (the write path runs on
// what the read accepted).
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = FuzzSupport::Init() + "prefs";
    static unsigned runs = 0;
    ::mkdir(folder.c_str(), 0755);
    ::unlink((folder + "/prefs.json.corrupt").c_str());
    FILE* f = std::fopen((folder + "/prefs.json").c_str(), "wb");
    if (!f) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    Engine::Preferences::Open(folder);
    for (const char* key : {"level", "musicOn", "currentLanguage", "primo_avvio", ""}) {
        Engine::Preferences::GetInt(key, 7);
        Engine::Preferences::GetFloat(key, 0.5f);
        Engine::Preferences::GetString(key, "none");
    }
    // A write syncs to disk: keep it rare, so the reading is what is fuzzed.
    if (++runs % 64 == 0) Engine::Preferences::SetInt("fuzz", static_cast<int>(runs));
    return 0;
}
