#pragma once
// MTLibrary: an optional reader for a multi-touch panel on a Linux device. It
// loads the native library "mtlibrary" at run time (no link dependency; on
// platforms without it the library is simply absent and the reader reports
// MT_RET_ERROR_EXCEPTION at creation), polls its slots and keeps its own
// table of contacts with phases. It is not wired into the InputManager:
// whoever needs the contacts calls GetTouches.
//
// Phases over successive GetTouches calls: a contact read for the first time
// is enBegan; a contact whose position is unchanged counts readings
// (frameDelay) and is enStationary once it has been still for FRAMEDELAY
// readings (a new contact that stays still: from its second reading on),
// enMoved otherwise; a contact no longer read is listed once as enEnded and
// is gone from the call after.
//
// Each frame, while the X key is held down, the application quits.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/NativeLibrary.h"
#include "framework/Singleton.h"
#include "input/MTSlot.h"
#include "input/MTTouch.h"

namespace Engine {
class Text;
}

namespace Kavro::Framework {

// Results of the native Start.
enum class enMTInitResponse : int {
    MT_RET_OK = 0,
    MT_RET_ERROR_DEVICE_NOT_FOUND = -1,
    MT_RET_ERROR_CREATE_THREAD = -2,
    MT_RET_ERROR_DIR_NOT_FOUND = -3,
    MT_RET_ERROR_EXCEPTION = -4,
    MT_RET_UNKNOWN = -5,
};

// Linux multi-touch panel reader (see the header comment); a framework singleton.
class MTLibrary : public Singleton<MTLibrary> {
public:
    static constexpr int MT_RET_OK = 0;
    static constexpr int MT_RET_ERROR_DEVICE_NOT_FOUND = -1;
    static constexpr int MT_RET_ERROR_CREATE_THREAD = -2;
    static constexpr int MT_RET_ERROR_DIR_NOT_FOUND = -3;

    static constexpr const char* LIBRARY_NAME = "mtlibrary";
    static constexpr int FRAMEDELAY = 10;
    static inline int MAX_SLOT = 5;

    // Arguments of the native Start: device (vendor:product), input folder,
    // horizontal and vertical resolution (the vertical one negative).
    static constexpr const char* DEVICE_ID = "284d:0003";
    static constexpr const char* INPUT_DIR = "/dev/input";
    static constexpr int32_t RESOLUTION_X = 1366;
    static constexpr int32_t RESOLUTION_Y = -768;

    // The native entry points. GetMTData returns MAX_SLOT consecutive MTSlot
    // records owned by the library (valid until its next call).
    struct NativeApi {
        int (*Start)(const char* device, const char* inputDir, int32_t resolutionX, int32_t resolutionY) = nullptr;
        const void* (*GetMTData)() = nullptr;
        void (*Stop)() = nullptr;
    };
    // Replaces the library for the readers created from now on (a data source
    // other than the native library); null goes back to loading "mtlibrary".
    static void UseNativeApi(const NativeApi* api);

    // Scene data: the text that shows the contacts while logenable is set.
    Engine::WeakRef<Engine::Text> labelText;
    bool logenable = true;

    // Run time.
    std::map<int32_t, MTTouch> Touches;   // by track id
    std::vector<int32_t> toDelete;
    int ptrSize = static_cast<int>(sizeof(MTSlot));
    enMTInitResponse initResponse = enMTInitResponse::MT_RET_UNKNOWN;
    MTSlot current_slot;

    MTLibrary() = default;
    ~MTLibrary() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    enMTInitResponse getMTInitResponse() const { return initResponse; }
    // Reads the slots and updates the table; null unless the native Start
    // succeeded. The map is owned by the reader and valid until the next call.
    const std::map<int32_t, MTTouch>* GetTouches();

private:
    void resetFlag();
    void ReleaseNative();
    NativeApi api_;
    Engine::NativeLibrary native_;  // the device library, when loaded
    bool started_ = false;
};

}  // namespace Kavro::Framework
