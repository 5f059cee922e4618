#pragma once
// MenuElementInitializer: decides at the scene's start whether a menu element
// is available, and shows it so.
//   - The element named "Sun" is always available; its "new" marker
//     (Indicatore) shows until the Sun has been visited (the preference
//     "Sun" is 1).
//   - Any other element is available while its PrefsToCheck preference is 1
//     (a body's visited flag, or a quiz's "_Ok" flag). Otherwise it is
//     darkened (DisableElement) and its tap handler is switched off. An
//     available element shows its marker while the preference named like its
//     scene object (the body's visited flag, the quiz's last points) is 0.
// Every reference may be absent; the step that uses it is then skipped. The
// available look is the scene's own; only the dark look is applied here.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
class Material;
class MeshRenderer;
class SpriteRenderer;
class Text;
}  // namespace Engine

namespace Lumivarra {

class ControllerMenuButton;
class ObjectRotation;

// Availability of a menu element (see the header comment).
class MenuElementInitializer : public Kavro::Framework::KavroBehaviour {
public:
    // The element that is always available.
    static constexpr const char* SUN = "Sun";

    // ----- scene data -----
    Engine::WeakRef<ControllerMenuButton> controller;
    std::shared_ptr<Engine::Material> DarkMaterial;
    std::shared_ptr<Engine::Material> NormalMaterial;
    Engine::WeakRef<Engine::MeshRenderer> mRender;
    Engine::WeakRef<Engine::GameObject> BackgroundPlanet;
    Engine::WeakRef<ObjectRotation> objRotation;
    Engine::WeakRef<Engine::GameObject> Indicatore;
    Engine::WeakRef<Engine::SpriteRenderer> Pianetino;
    std::shared_ptr<Engine::Material> DarkPianetino;
    std::shared_ptr<Engine::Material> NormalPianetino;
    std::string PrefsToCheck;
    Engine::WeakRef<Engine::Text> PlanetName;
    Engine::Color VisibleText = Engine::Color::White();
    Engine::Color LockedText = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);

    // ----- run time -----
    int checkPref = 0;
    int checkMyPref = 0;

    void Start() override;
    // The dark look; subclasses extend it (calling this first).
    virtual void DisableElement();
    // True once the element was found available at start.
    bool IsAvailable() const { return available_; }

private:
    bool available_ = false;
};

}  // namespace Lumivarra
