#include "engine/audio/AudioResources.h"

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

}  // namespace

void AudioResources::Install() {
    if (g_installed) return;
    g_installed = true;
    ResourceLoader clip;
    clip.kind = ResourceKind::Clip;
    clip.load = [](const std::string&, const std::string& file) -> std::shared_ptr<void> {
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

namespace {
// The engine is linked as object files, so this runs in every program.
[[maybe_unused]] const bool g_registrar = (AudioResources::Install(), true);
}  // namespace

}  // namespace Engine
