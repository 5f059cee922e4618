#pragma once
// PlaySound: plays `clip` on the driver's own SoundPlayer (the clip is set on
// the object's audio source, then played). A driver without a SoundPlayer
// logs once and stays silent.
#include <memory>

#include "activities/statemachine/Action.h"

namespace Engine {
class AudioClip;
}

// Sound action asset.
class PlaySound : public StatePattern::Action {
public:
    std::shared_ptr<Engine::AudioClip> clip;
    void Act(StatePattern::StateController& controller) override;
};
