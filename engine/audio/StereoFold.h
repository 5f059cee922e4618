#pragma once
// The stereo fold shared by the Ogg Vorbis decoders.

namespace Engine {

// Folds `n` frames of `channels` channels (Vorbis I channel order, one array
// per channel) into interleaved stereo at out. Centre goes to both sides at
// -3 dB, surrounds to their side, LFE is dropped; each side is normalised by
// its summed weight so nothing clips. Beyond 8 channels the first pair is kept.
void FoldToStereo(float** channelData, int channels, int n, float* out);

}  // namespace Engine
