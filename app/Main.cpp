// Entry point: full screen at the first scene (--window for a window on the
// desktop), or a scripted headless run for tests, QA and screenshots.
#include <cstdio>
#include <string>

#include "app/SoundLevels.h"
#include "engine/platform/EntryPoint.h"
#include "engine/runtime/AppConfig.h"
#include "engine/runtime/Application.h"

int main(int argc, char** argv) {
    Engine::AppConfig config;
    std::string error;
    if (!Engine::AppConfig::Parse(argc, argv, config, error)) {
        std::fprintf(stderr, "lumivarra: %s\n\n%s", error.c_str(), Engine::AppConfig::Usage("lumivarra").c_str());
        return 2;
    }
    if (config.help) {
        std::fputs(Engine::AppConfig::Usage("lumivarra").c_str(), stdout);
        return 0;
    }
    Lumivarra::SoundLevels::Apply();
    return Engine::Application::Run(config);
}
