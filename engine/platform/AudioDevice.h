#pragma once
// The SDL side of audio: the output device feeding the mixer, and WAV decoding.
#include <string>
#include <vector>

namespace Engine {

// The default audio output device (44100 Hz, stereo float, 1024-frame
// buffers). Its callback runs on SDL's audio thread and pulls
// AudioMixer::Get().Mix. Headless recordings do not open it; they pull the
// mixer on the frame clock instead.
class AudioDevice {
public:
    // Initialises the SDL audio subsystem and starts the device. Returns true
    // when already open. Without a usable device logs a warning and returns
    // false; the app then runs silently.
    static bool Open();
    // Stops the device and releases the audio subsystem. Safe when not open.
    static void Close();
    static bool IsOpen();

    // Decodes a WAV file of any rate, sample format and channel count SDL
    // reads into 44100 Hz stereo interleaved float samples (appended to
    // outStereo). On failure returns false and sets error to a readable line.
    static bool DecodeWav(const std::string& path, std::vector<float>& outStereo, std::string& error);
};

}  // namespace Engine
