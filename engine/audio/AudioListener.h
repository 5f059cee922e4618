#pragma once
// AudioListener: the scene's ear. While no enabled AudioListener sits on an
// active object, the AudioMixer is muted (voices keep advancing silently), so
// disabling the scene's single listener silences everything, sources that
// survive scene loads included.
//
// The rule is evaluated at once whenever a listener is enabled or disabled,
// and once per frame in the animation phase by the audio frame system, which
// also pushes AudioSource field changes to their voices. The system installs
// itself when the first listener or source becomes active (again after
// World::Reset).
#include "engine/core/Component.h"

namespace Engine {

class AudioSource;

// Marks its object as the place sound is heard from. Has no fields.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // True while some AudioListener is enabled on an active object.
    static bool AnyActive();
    // Mutes the mixer when no listener is active, unmutes it otherwise.
    static void EvaluateMute();

    // Engine use (AudioSource): sources whose voices the frame system keeps in
    // step with their fields.
    static void TrackSource(AudioSource* source);
    static void UntrackSource(AudioSource* source);
};

}  // namespace Engine
