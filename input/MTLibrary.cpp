/*
 * Binds three native entry points when the component awakes, then turns raw slot readings into
 * contacts with phases. Each GetTouches call clears the updated flags, merges the slots into the
 * Touches map by track id, and finally ends or erases the entries no slot has refreshed. Reading
 * yields null until the native Start has returned MT_RET_OK. Teardown goes through ReleaseNative
 * from both OnDestroy and the destructor.
 */
#include "input/MTLibrary.h"

#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/NativeLibrary.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"

namespace Kavro::Framework {
namespace {

// Holds only the pointer, so a table passed to UseNativeApi must stay alive until Awake has copied
// it into api_.
const MTLibrary::NativeApi*& ApiOverride() {
    static const MTLibrary::NativeApi* api = nullptr;
    return api;
}

constexpr const char* kInitError = "MTLibrary ERRORE, Exception durante l'inizializzazione !!!";

}  // namespace

void MTLibrary::UseNativeApi(const NativeApi* api) { ApiOverride() = api; }

MTLibrary::~MTLibrary() { ReleaseNative(); }

void MTLibrary::Awake() {
    Singleton<MTLibrary>::Awake();
    // A duplicate destroyed by the base Awake must not go on to start the device.
    if (IsDestroyed()) return;
    ptrSize = static_cast<int>(sizeof(MTSlot));
    try {
        if (const NativeApi* fake = ApiOverride()) {
            api_ = *fake;
        } else {
            std::string why;
            if (!native_.Open({"libmtlibrary.so", "mtlibrary.so", "mtlibrary"}, why))
                throw std::runtime_error(std::string("native library \"") + LIBRARY_NAME + "\" not found" +
                                         (why.empty() ? std::string() : std::string(": ") + why));
            api_.Start = reinterpret_cast<decltype(api_.Start)>(native_.Symbol("Start"));
            api_.GetMTData = reinterpret_cast<decltype(api_.GetMTData)>(native_.Symbol("GetMTData"));
            api_.Stop = reinterpret_cast<decltype(api_.Stop)>(native_.Symbol("Stop"));
        }
        if (!api_.Start || !api_.GetMTData || !api_.Stop)
            throw std::runtime_error(std::string("native library \"") + LIBRARY_NAME + "\" lacks Start, GetMTData or Stop");
        // Set before the call, so ReleaseNative calls Stop even when Start returns an error code
        // or throws.
        started_ = true;
        initResponse = static_cast<enMTInitResponse>(api_.Start(DEVICE_ID, INPUT_DIR, RESOLUTION_X, RESOLUTION_Y));
    } catch (const std::exception& e) {
        initResponse = enMTInitResponse::MT_RET_ERROR_EXCEPTION;
        DLog::error(kInitError);
        Engine::Log::Info(std::string("MTLibrary: ") + e.what());
    } catch (...) {
        initResponse = enMTInitResponse::MT_RET_ERROR_EXCEPTION;
        DLog::error(kInitError);
    }
}

void MTLibrary::ReleaseNative() {
    // Stop must run while the library is still open, because the pointers in api_ lead into it.
    // Clearing started_ keeps a second release from calling Stop again.
    if (started_ && api_.Stop) api_.Stop();
    started_ = false;
    api_ = NativeApi{};
    native_.Close();
}

void MTLibrary::OnDestroy() {
    ReleaseNative();
    Singleton<MTLibrary>::OnDestroy();
}

void MTLibrary::Update() {
    if (Engine::Input::GetKey(Engine::KeyCode::X)) Engine::Application::Quit();
}

void MTLibrary::resetFlag() {
    for (auto& [id, touch] : Touches) touch.updated = false;
}

const std::map<int32_t, MTTouch>* MTLibrary::GetTouches() {
    if (initResponse != enMTInitResponse::MT_RET_OK || !api_.GetMTData) return nullptr;
    const auto* data = static_cast<const unsigned char*>(api_.GetMTData());
    // Without data the table keeps its previous phases; no contact is ended.
    if (!data) return &Touches;
    resetFlag();
    for (int i = 0; i < MAX_SLOT; ++i) {
        // Records lie ptrSize (16) bytes apart, so index 2 starts at byte 32. Copying avoids any
        // alignment demand on the native buffer.
        std::memcpy(&current_slot, data + static_cast<size_t>(i) * static_cast<size_t>(ptrSize), sizeof(MTSlot));
        if (current_slot.track_id == -1 || current_slot.slot == -1) continue;
        auto found = Touches.find(current_slot.track_id);
        // A track id listed as ended last time is a new contact.
        if (found != Touches.end() && found->second.fase != MyTouchPhase::enEnded) {
            MTTouch& touch = found->second;
            if (touch.slot.samePosition(current_slot)) {
                touch.frameDelay += 1;
                // After a movement the counter is 0, so nine still readings remain enMoved and the
                // tenth becomes enStationary. The clamp stops the counter from growing.
                if (touch.frameDelay >= FRAMEDELAY) {
                    touch.fase = MyTouchPhase::enStationary;
                    touch.frameDelay = FRAMEDELAY;
                } else {
                    touch.fase = MyTouchPhase::enMoved;
                }
            } else {
                touch.slot.current_x = current_slot.current_x;
                touch.slot.current_y = current_slot.current_y;
                touch.fase = MyTouchPhase::enMoved;
                touch.frameDelay = 0;
            }
            touch.updated = true;
        } else {
            MTTouch touch;
            touch.slot = current_slot;
            touch.fase = MyTouchPhase::enBegan;
            touch.updated = true;
            // Starting at the limit makes the next still reading count 11, hence enStationary at
            // once.
            touch.frameDelay = FRAMEDELAY;
            Touches[current_slot.track_id] = touch;
        }
    }
    // Marking a newly ended contact as updated saves it from the erasure below for this one call.
    // On the next call its flag is cleared and its phase is already enEnded, so it is erased.
    for (auto& [id, touch] : Touches)
        if (!touch.updated && touch.fase != MyTouchPhase::enEnded) {
            touch.fase = MyTouchPhase::enEnded;
            touch.updated = true;
        }
    // Ids are collected first because erasing inside the range loop would invalidate its iterator.
    toDelete.clear();
    for (const auto& [id, touch] : Touches)
        if (!touch.updated) toDelete.push_back(id);
    for (int32_t id : toDelete) Touches.erase(id);
    toDelete.clear();

    if (logenable) {
        if (Engine::Text* label = labelText.Get()) {
            std::string text = "MT Touch:\n";
            for (const auto& [id, touch] : Touches) text += touch.ToString();
            label->SetText(text);
        }
    }
    return &Touches;
}

ENGINE_COMPONENT(MTLibrary) {
    t.Base<KavroBehaviour>().Field("labelText", &MTLibrary::labelText).Field("logenable", &MTLibrary::logenable);
}

}  // namespace Kavro::Framework
