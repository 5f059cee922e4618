#pragma once
// The SDL side of audio: the output device, fed by a pull callback (the
// mixer), and WAV decoding.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

// The default audio output device (interleaved float samples, 1024-frame
// buffers). Its callback runs on SDL's audio thread and calls the pull
// function the opener gave (the application hands it the mixer). Headless
// recordings do not open it; they pull the mixer on the frame clock instead.
class AudioDevice {
public:
    // Adds `frames` frames of interleaved samples into `out`, which holds
    // silence. Runs on the audio thread.
    using Pull = std::function<void(float* out, int frames)>;
    // Initialises the SDL audio subsystem and starts the device at
    // sampleRate Hz with `channels` channels, fed by `pull`. Returns true
    // when already open. Without a usable device logs a warning and returns
    // false; the app then runs silently.
    static bool Open(int sampleRate, int channels, Pull pull);
    // Stops the device and releases the audio subsystem. Safe when not open.
    static void Close();
    static bool IsOpen();

    // Decodes the bytes of a RIFF WAVE file of any rate, sample format and
    // channel count the platform reads into interleaved float samples at
    // sampleRate Hz with `channels` channels (appended to out). A chunk
    // declared longer than the bytes left is cut to them. On failure returns
    // false and sets error to a readable line.
    static bool DecodeWav(std::vector<unsigned char> file, int sampleRate, int channels, std::vector<float>& out,
                          std::string& error);
};

}  // namespace Engine
