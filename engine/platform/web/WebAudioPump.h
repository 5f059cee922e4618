#pragma once
// The browser build's audio device has no thread of its own: the platform
// tops up its queue once per frame and suspends it while the page is hidden.
// Only the web back end (engine/platform/web/) includes this.

namespace Engine::WebAudioPump {

// Refills the buffers the browser has played from the pull function.
void Pump();
// Silences the output while the page is hidden, resumes it when shown.
void SetSuspended(bool suspended);
// Lets the browser start sound after the first touch, click or key (pages
// may not play before the user has done something).
void ResumeAfterGesture();

}  // namespace Engine::WebAudioPump
