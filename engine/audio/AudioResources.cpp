#include "engine/audio/AudioResources.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Resources.h"

namespace Engine {
namespace {

bool HasSignature(const std::string& file, bool& isOgg, bool& isWav) {
    isOgg = isWav = false;
    std::string bytes;
    if (!FileSystem::ReadAll(file, bytes) || bytes.size() < 12) return false;
    isOgg = bytes.compare(0, 4, "OggS") == 0;
    isWav = bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
    return true;
}

bool g_installed = false;

// Clips decoded ahead, by file, until a load takes them or they are dropped.
struct Ahead {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::set<std::string> decoding;
    unsigned generation = 0;  // changes with every drop: a decode that ends after one is not kept
};
Ahead& A() {
    static Ahead* ahead = new Ahead();  // never destroyed: a worker may still decode at exit
    return *ahead;
}

std::shared_ptr<AudioClip> TakeAhead(const std::string& file) {
    Ahead& a = A();
    std::lock_guard<std::mutex> lock(a.mutex);
    auto it = a.clips.find(file);
    if (it == a.clips.end()) return nullptr;
    std::shared_ptr<AudioClip> clip = std::move(it->second);
    a.clips.erase(it);
    return clip;
}

}  // namespace

void AudioResources::Install() {
    if (g_installed) return;
    g_installed = true;
    ResourceLoader clip;
    clip.kind = ResourceKind::Clip;
    clip.load = [](const std::string&, const std::string& file) -> std::shared_ptr<void> {
        if (std::shared_ptr<AudioClip> ahead = TakeAhead(file)) return ahead;
        return AudioClip::LoadFile(file);  // a failure is logged there
    };
    Resources::RegisterLoader(std::type_index(typeid(AudioClip)), std::move(clip));
    Resources::RegisterProbe(ResourceKind::Clip, [](const std::string&, const std::string& path, const std::string& file, std::string& problem) {
        bool ogg = false, wav = false;
        if (!HasSignature(file, ogg, wav) || !(ogg || wav)) {
            problem = "audio clip '" + path + "' is neither Ogg Vorbis nor WAV (" + file + ")";
            return false;
        }
        return true;
    });
}

void AudioResources::DecodeAhead(const std::string& file) {
    Ahead& a = A();
    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> lock(a.mutex);
        if (a.clips.count(file) || !a.decoding.insert(file).second) return;
        generation = a.generation;
    }
    std::string error, warning;
    std::shared_ptr<AudioClip> clip = AudioClip::ReadFile(file, AudioClip::Mode::Auto, error, warning);
    std::lock_guard<std::mutex> lock(a.mutex);
    a.decoding.erase(file);
    if (clip && warning.empty() && generation == a.generation) a.clips[file] = std::move(clip);
}

bool AudioResources::IsHeldAhead(const std::string& file) {
    Ahead& a = A();
    std::lock_guard<std::mutex> lock(a.mutex);
    return a.clips.count(file) > 0;
}

void AudioResources::DropAhead() {
    Ahead& a = A();
    std::map<std::string, std::shared_ptr<AudioClip>> dropped;  // freed after the lock
    {
        std::lock_guard<std::mutex> lock(a.mutex);
        dropped.swap(a.clips);
        ++a.generation;
    }
}

namespace {
// The engine is linked as object files, so this runs in every program.
[[maybe_unused]] const bool g_registrar = (AudioResources::Install(), true);
}  // namespace

}  // namespace Engine
