#pragma once
// PlanetInfo: a text viewer for named bodies (a developer tool). At start it
// adds a PlanetSwitch to its object and gives it the light of "SunLight".
// LoadTextToScrollBar(name) shows the text resource `name` in contentText
// (its rectangle dpi x the text's length in characters high), or "Please add
// {0}.txt to Resources folder" with the name, names the body in
// planetNameText and points the camera at it.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Text;
}

namespace Lumivarra {

class PlanetSwitch;

// The body text viewer (see the header comment).
class PlanetInfo : public Kavro::Framework::KavroBehaviour {
public:
    static constexpr const char* MISSING_TEXT = "Please add {0}.txt to Resources folder";

    Engine::WeakRef<Engine::Text> contentText;
    Engine::WeakRef<Engine::Text> planetNameText;
    float dpi = 5.0f;
    std::vector<std::string> infoList;
    Engine::WeakRef<PlanetSwitch> planetSwitch;

    void Start() override;
    void LoadTextToScrollBar(const std::string& name);
};

}  // namespace Lumivarra
