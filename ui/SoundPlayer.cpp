/*
 * Wraps one audio source so that a scene object can play, loop, mute and stop its own sounds.
 * Awake settles which source is used, and the other methods look it up again on each call, doing
 * nothing when it is gone. Random and volume-setting playback both end in PlayAlreadySetClip,
 * while timed playback adds a routine that stops the source later.
 */
#include "ui/SoundPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"

namespace Kavro::Framework {

void SoundPlayer::Awake() {
    KavroBehaviour::Awake();
    // A source set in the scene wins; the object's own component is only the fallback.
    if (!source && GetGameObject()) source = GetGameObject()->GetComponent<Engine::AudioSource>();
    if (!source) DLog::warning("SoundPlayer: nessuna sorgente audio", this);
}

void SoundPlayer::PlayAlreadySetClip(std::shared_ptr<Engine::AudioClip> clip) {
    Engine::AudioSource* s = source.Get();
    if (!s) return;
    s->SetClip(std::move(clip));
    s->Play();
}

void SoundPlayer::PlayAndSetClip(std::shared_ptr<Engine::AudioClip> clip, float volume, bool loop) {
    Engine::AudioSource* s = source.Get();
    if (!s) return;
    // Volume and looping are set before playback begins, so the clip doesn't start with the
    // previous clip's settings.
    s->SetVolume(volume);
    s->SetLoop(loop);
    PlayAlreadySetClip(std::move(clip));
}

void SoundPlayer::SetVolume(float volume) {
    if (Engine::AudioSource* s = source.Get()) s->SetVolume(volume);
}

float SoundPlayer::GetVolume() const {
    Engine::AudioSource* s = source.Get();
    return s ? s->GetVolume() : 0.0f;
}

void SoundPlayer::MuteSource(bool mute) {
    if (Engine::AudioSource* s = source.Get()) s->SetMute(mute);
}

void SoundPlayer::StopClip() {
    if (Engine::AudioSource* s = source.Get()) s->Stop();
}

void SoundPlayer::PlayClip() {
    if (Engine::AudioSource* s = source.Get()) s->Play();
}

bool SoundPlayer::IsReproducing() const {
    Engine::AudioSource* s = source.Get();
    return s && s->IsPlaying();
}

void SoundPlayer::ReproduceRandomClip(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips, int lowIndex,
                                      int highIndex, float volume, bool loop) {
    // Negative indices are rejected before the cast to size_t, which would turn them into huge
    // values. With 5 clips, the range 2 to 5 is accepted and picks index 2, 3 or 4; an empty range
    // returns without playing.
    if (lowIndex < 0 || highIndex <= lowIndex || static_cast<size_t>(highIndex) > clips.size()) return;
    const int index = Engine::Random::Range(lowIndex, highIndex);
    PlayAndSetClip(clips[static_cast<size_t>(index)], volume, loop);
}

void SoundPlayer::PlayClipForCertainTime(std::shared_ptr<Engine::AudioClip> clip, float time) {
    PlayAlreadySetClip(std::move(clip));
    // Cancels the earlier timer. Otherwise, a 3 s request followed by another 2 s later would have
    // its second clip cut off after 1 s.
    StopRoutine(stopRoutine_);
    stopRoutine_ = StartRoutine(StopAfter(time));
}

Engine::Routine SoundPlayer::StopAfter(float time) {
    co_await Engine::WaitSeconds{time};
    StopClip();
}

ENGINE_COMPONENT(SoundPlayer) {
    t.Base<KavroBehaviour>()
        .Field("source", &SoundPlayer::source)
        .Method("SetVolume", &SoundPlayer::SetVolume)
        .Method("MuteSource", &SoundPlayer::MuteSource)
        .Method("StopClip", &SoundPlayer::StopClip)
        .Method("PlayClip", &SoundPlayer::PlayClip);
}

}  // namespace Kavro::Framework
