/*
 * Hands the two output constants to the engine's mixer, gain first, then ceiling.
 */
#include "app/SoundLevels.h"

#include "engine/audio/AudioMixer.h"

namespace Lumivarra {

void SoundLevels::Apply() {
    Engine::AudioMixer& mixer = Engine::AudioMixer::Get();
    mixer.SetMasterVolume(OUTPUT_GAIN);
    mixer.SetLimiter(OUTPUT_CEILING);
}

}  // namespace Lumivarra
