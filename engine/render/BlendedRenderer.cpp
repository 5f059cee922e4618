/*
 * Sorts a blended renderer by its object's position, or the origin without a transform.
 */
#include "engine/render/BlendedRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

Vec3 BlendedRenderer::SortPoint() const {
    const Transform* t = GetTransform();
    return t ? t->GetPosition() : Vec3(0.0f);
}

}  // namespace Engine
