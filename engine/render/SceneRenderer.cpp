/*
 * Draws one frame: the cameras over the scene's renderers, then the overlay passes in a 2D view
 * the size of the target. Render keeps a list of drawables between frames, rebuilds it when the
 * world's structure version changes, refreshes the layers and passes the list to DrawCamera for
 * each camera. DrawCamera draws opaque meshes as it meets them and gathers blended items to sort
 * and draw afterwards. The drawable list, the overlay list and the id counter are shared statics
 * without a lock, so calls must not overlap across threads.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BlendedRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

namespace {

// Built on first use, so a pass can be added even while other files' statics are still being
// initialised.
std::vector<std::pair<int, SceneRenderer::OverlayPass>>& Overlays() {
    static std::vector<std::pair<int, SceneRenderer::OverlayPass>> passes;
    return passes;
}
// Ids count up and are not reused after a removal, so removing the same id twice cannot hit a
// later pass.
int g_nextOverlayId = 1;

// A renderer of the frame with its layer and hierarchy position.
struct Drawable {
    // Render sets exactly one of these three pointers in each entry it keeps. They are borrowed,
    // not owned.
    MeshRenderer* mesh = nullptr;
    SpriteRenderer* sprite = nullptr;
    BlendedRenderer* batched = nullptr;  // particles, lines
    GameObject* object = nullptr;
    int layer = 0;
    int order = 0;  // hierarchy order
};

// One entry of a camera's blended list.
struct Blended {
    // Points into the vector given to DrawCamera, which must not change while the blended list is
    // in use.
    const Drawable* item;
    int sortingOrder;
    float distance;
};

// Rounds the edges rather than the width, so cameras side by side share an edge: at 101 pixels,
// halves become 0 to 51 and 51 to 101, with no gap or overlap. Parts outside the target are cut
// off.
PixelRect ViewportPixels(const Camera& cam, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rect r = cam.rect;
    int x0 = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * fw));
    int y0 = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * fh));
    int x1 = static_cast<int>(std::lround(std::clamp(r.x + r.width, 0.0f, 1.0f) * fw));
    int y1 = static_cast<int>(std::lround(std::clamp(r.y + r.height, 0.0f, 1.0f) * fh));
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawCamera(const Camera& cam, const std::vector<Drawable>& drawables, const LightState& light, int w, int h) {
    const PixelRect viewport = ViewportPixels(cam, w, h);
    if (viewport.width <= 0 || viewport.height <= 0) return;
    Renderer::SetViewport(viewport);
    switch (cam.clearFlags) {
        case CameraClearFlags::Color: Renderer::Clear(true, cam.backgroundColor, true); break;
        case CameraClearFlags::Depth: Renderer::Clear(false, Color::Black(), true); break;
        case CameraClearFlags::Nothing: break;
    }
    Renderer::SetCamera(cam.ViewMatrix(), cam.ProjectionMatrix());
    const Transform* ct = cam.GetTransform();
    const Vec3 camPos = ct ? ct->GetPosition() : Vec3(0.0f);
    const Vec3 forward = ct ? ct->Forward() : Vec3(0, 0, 1);

    std::vector<Blended> blended;
    Renderer::SetDepthTest2D(false);
    for (const Drawable& d : drawables) {
        // The range check has to come before the shift, which is undefined for a negative or too
        // large count. An object with a layer outside 0 to 31 is drawn by no camera.
        if (d.layer < 0 || d.layer > 31 || ((cam.cullingMask >> d.layer) & 1u) == 0) continue;
        if (d.mesh) {
            if (!d.mesh->Blends()) {
                d.mesh->Draw(light);
                continue;
            }
            const Vec3 p = d.mesh->GetTransform()->GetPosition();
            // Depth along the view direction, not straight-line distance: from the origin looking
            // along +Z, (3,0,4) and (0,0,4) both give 4.
            blended.push_back({&d, d.mesh->sortingOrder, glm::dot(p - camPos, forward)});
        } else if (d.sprite && d.sprite->sprite) {
            const Vec3 p = d.sprite->GetTransform()->GetPosition();
            blended.push_back({&d, d.sprite->sortingOrder, glm::dot(p - camPos, forward)});
        } else if (d.batched && d.batched->HasContent()) {
            blended.push_back({&d, d.batched->sortingOrder, glm::dot(d.batched->SortPoint() - camPos, forward)});
        }
    }
    // Lower sortingOrder first, then farther before nearer, then hierarchy order. An item of order
    // 0 at distance 2 is therefore drawn before, and so beneath, one of order 1 at distance 9.
    std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.item->order < b.item->order;
    });
    // Sprites are tested against the opaque meshes' depth (a mesh hides
    // what is behind it) but write none.
    Renderer::SetDepthTest2D(true);
    for (const Blended& b : blended) {
        if (b.item->mesh) b.item->mesh->Draw(light);
        else if (b.item->sprite) b.item->sprite->Draw();
        else b.item->batched->DrawBlended();
    }
    Renderer::SetDepthTest2D(false);
}

}  // namespace

int SceneRenderer::AddOverlayPass(OverlayPass pass) {
    int id = g_nextOverlayId++;
    Overlays().emplace_back(id, std::move(pass));
    return id;
}

void SceneRenderer::RemoveOverlayPass(int id) {
    auto& v = Overlays();
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& p) { return p.first == id; }), v.end());
}

void SceneRenderer::Render(int targetWidth, int targetHeight) {
    if (!Renderer::IsInitialized()) return;
    // A target of zero size, in either direction, is treated as one pixel.
    const int w = std::max(targetWidth, 1), h = std::max(targetHeight, 1);
    Renderer::BeginFrame(w, h, Color::Black());

    const std::vector<Camera*> cameras = Camera::AllCameras();
    if (!cameras.empty()) {
        // The renderers of the active objects, in hierarchy order, collected
        // again only when the world's structure changed.
        static uint64_t version = ~uint64_t{0};
        static std::vector<Drawable> drawables;
        // The list holds raw pointers and filters on enabled state only here, so whatever adds,
        // destroys, enables or disables a renderer has to change StructureVersion.
        if (version != World::Get().StructureVersion()) {
            version = World::Get().StructureVersion();
            drawables.clear();
            int order = 0;
            World::Get().ForEachActive([&](GameObject* go) {
                for (const auto& c : go->Components()) {
                    if (c->IsDestroyed() || !c->IsEnabled()) continue;
                    Drawable d;
                    d.mesh = dynamic_cast<MeshRenderer*>(c.get());
                    d.sprite = d.mesh ? nullptr : dynamic_cast<SpriteRenderer*>(c.get());
                    d.batched = (d.mesh || d.sprite) ? nullptr : dynamic_cast<BlendedRenderer*>(c.get());
                    if (!d.mesh && !d.sprite && !d.batched) continue;
                    d.object = go;
                    // Counts only the components kept, giving each a unique number that settles
                    // ties in the blended sort.
                    d.order = order++;
                    drawables.push_back(d);
                }
                return true;
            });
        }
        const LightState light = Light::Current();
        for (Drawable& d : drawables) d.layer = d.object->GetLayer();  // layers may change at any time
        for (const Camera* cam : cameras) DrawCamera(*cam, drawables, light, w, h);
    }

    // The last camera may have left a smaller viewport, so the full target is set again for the
    // overlays.
    Renderer::SetViewport(PixelRect{0, 0, w, h});
    Renderer::SetCamera2D(static_cast<float>(w), static_cast<float>(h));
    // Copy: a pass may add or remove passes.
    const auto passes = Overlays();
    // Passes run in the order they were added. One removed by an earlier pass still runs this
    // frame, and one added now first runs next frame.
    for (const auto& [id, pass] : passes)
        if (pass) pass(w, h);
    Renderer::EndFrame();
}

}  // namespace Engine
