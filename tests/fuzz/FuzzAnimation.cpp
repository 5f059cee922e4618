// Fuzz targets: the animation files. One source, three programs; FUZZ_KIND
// picks the reader: 1 clips (.anim), 2 animator controllers (.controller),
// 3 timelines (.timeline). A parsed clip is also sampled at its ends and
// past them, as playback does.
#include <string>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    const std::string text = FuzzSupport::Text(data, size);
    std::vector<std::string> problems;
#if FUZZ_KIND == 1
    if (auto clip = Engine::AnimationClip::Parse(text, "Fuzz", problems)) {
        const float times[] = {-1.0f, 0.0f, clip->Length() * 0.5f, clip->Length(), clip->Length() + 1.0f};
        for (const Engine::AnimationCurve& curve : clip->Curves()) {
            for (Engine::AnimValueType type : {Engine::AnimValueType::Float, Engine::AnimValueType::Vec3,
                                               Engine::AnimValueType::Color, Engine::AnimValueType::Bool}) {
                if (!curve.CanDeliver(type)) continue;
                for (float t : times) {
                    Engine::AnimValue out;
                    curve.Sample(t, type, out);
                }
            }
        }
    }
#elif FUZZ_KIND == 2
    Engine::AnimatorController::Parse(text, "Fuzz", problems);
#elif FUZZ_KIND == 3
    Engine::TimelineAsset::Parse(text, "Fuzz", problems);
#else
#error "FUZZ_KIND must be 1, 2 or 3"
#endif
    return 0;
}
