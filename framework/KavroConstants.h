#pragma once
// KavroConstants: names and switches shared by the framework.
namespace Kavro::Framework {

// A developer build turns framework logging on by compiling with
// -DKAVRO_DEBUG_INTERNAL=1; release builds leave it off.
#ifndef KAVRO_DEBUG_INTERNAL
#define KAVRO_DEBUG_INTERNAL 0
#endif

// Fixed values of the framework: the logging switch, a localization key and
// the names of the manager objects created at start-up.
struct KavroConstants {
    // Switches framework debug logging (DLog); copied into DLog when the
    // start-up component constructs its DLog.
    static constexpr bool DEBUG_INTERNAL = KAVRO_DEBUG_INTERNAL != 0;
    // Localization key of the no-connection message.
    static constexpr const char* NoConnection = "noconnessione";
    static constexpr const char* SceneManagerName = "SceneManager";
    static constexpr const char* SoundManagerName = "SoundManager";
    static constexpr const char* UIManagerName = "UIManager";
    static constexpr const char* LocalizationManagerName = "LocalizationManager";
    static constexpr const char* EventManagerName = "EventManager";
    static constexpr const char* JsonManagerName = "JsonManager";
    static constexpr const char* InputManagerName = "InputManager";
};

}  // namespace Kavro::Framework
