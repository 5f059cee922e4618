#include "engine/ui/UIInit.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
bool g_installed = false;
}  // namespace

void UIInit::Install() {
    if (g_installed) return;
    g_installed = true;
    SceneRenderer::AddOverlayPass([](int w, int h) { Canvas::RenderAll(w, h); });
    Application::SetRenderFunction([](int w, int h) { SceneRenderer::Render(w, h); });
    Application::AddInputSystem([] { EventSystem::Process(); });
    ScriptRunner::AddObjectLocator([](const std::string& name, Vec2& at) { return LocateObject(name, at); });
}

bool UIInit::IsInstalled() { return g_installed; }

bool UIInit::LocateObject(const std::string& name, Vec2& screenTopLeft) {
    GameObject* go = GameObject::Find(name);
    if (!go) return false;
    const float height = static_cast<float>(Screen::Height());
    if (RectTransform* rt = go->GetComponent<RectTransform>()) {
        Canvas::UpdateLayouts();
        Vec3 c[4];
        rt->GetWorldCorners(c);
        Vec2 centre = (Vec2(c[0]) + Vec2(c[2])) * 0.5f;
        screenTopLeft = Vec2(centre.x, height - centre.y);
        return true;
    }
    for (Collider2D* shape : go->GetComponents<Collider2D>()) {
        if (!shape->IsEnabled()) continue;
        Camera* cam = Camera::Main();
        if (!cam) return false;
        Vec3 p = cam->WorldToScreenPoint(shape->GetBounds().center);
        screenTopLeft = Vec2(p.x, height - p.y);
        return true;
    }
    return false;
}

namespace {
// The engine is linked as object files, so this runs in every program.
[[maybe_unused]] const bool g_registrar = (UIInit::Install(), true);
}  // namespace

}  // namespace Engine
