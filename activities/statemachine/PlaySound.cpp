/*
 * Hands the clip to the controller's sound player, and does nothing when there is none.
 */
#include "activities/statemachine/PlaySound.h"

#include "activities/statemachine/StateController.h"
#include "engine/audio/AudioClip.h"
#include "ui/SoundPlayer.h"

void PlaySound::Act(StatePattern::StateController& controller) {
    if (Kavro::Framework::SoundPlayer* player = controller.ClipPlayer()) player->PlayAlreadySetClip(clip);
}
