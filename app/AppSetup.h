#pragma once
// AppSetup: what the engine learns about this app before anything runs: the
// product names (per-user data folder, window title) and the app's named
// layers. Install() runs from a static registrar in AppSetup.cpp (the app is
// linked as object files, so it always runs); later calls do nothing.
namespace Lumivarra {

class AppSetup {
public:
    static void Install();
};

}  // namespace Lumivarra
