#include "engine/audio/StereoFold.h"

namespace Engine {

void FoldToStereo(float** channelData, int channels, int n, float* out) {
    constexpr float k = 0.70710678f;
    // Per-channel weights {left, right} for 3..8 channels.
    static const float kMix[6][8][2] = {
        {{1, 0}, {k, k}, {0, 1}},                                                  // 3: L C R
        {{1, 0}, {0, 1}, {k, 0}, {0, k}},                                          // 4: FL FR RL RR
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}},                                  // 5: FL C FR RL RR
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}, {0, 0}},                          // 6: + LFE
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}, {k * k, k * k}, {0, 0}},          // 7: FL C FR SL SR RC LFE
        {{1, 0}, {k, k}, {0, 1}, {k, 0}, {0, k}, {k, 0}, {0, k}, {0, 0}},          // 8: FL C FR SL SR RL RR LFE
    };
    if (channels == 1) {
        for (int i = 0; i < n; ++i) out[i * 2] = out[i * 2 + 1] = channelData[0][i];
        return;
    }
    if (channels == 2 || channels > 8) {
        // Beyond 8 channels the layout is application defined; keep the first pair.
        for (int i = 0; i < n; ++i) {
            out[i * 2] = channelData[0][i];
            out[i * 2 + 1] = channelData[1][i];
        }
        return;
    }
    const auto& mix = kMix[channels - 3];
    float sumL = 0, sumR = 0;
    for (int c = 0; c < channels; ++c) {
        sumL += mix[c][0];
        sumR += mix[c][1];
    }
    for (int i = 0; i < n; ++i) {
        float l = 0, r = 0;
        for (int c = 0; c < channels; ++c) {
            l += channelData[c][i] * mix[c][0];
            r += channelData[c][i] * mix[c][1];
        }
        out[i * 2] = l / sumL;
        out[i * 2 + 1] = r / sumR;
    }
}

}  // namespace Engine
