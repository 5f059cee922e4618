/*
 * Brings the title sprite to the front and puts this object's animator in its idle state. The two
 * halves work on separate objects and do not depend on each other, so if one part is missing the
 * other still happens.
 */
#include "app/ChangeTitleLevel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace Lumivarra {

void ChangeTitleLevel::ChangeLevel() {
    Engine::GameObject* title = TitleReference.Get();
    // A missing title object and a title without a sprite renderer both end in the same warning.
    if (Engine::SpriteRenderer* sprite = title ? title->GetComponent<Engine::SpriteRenderer>() : nullptr)
        sprite->SetSortingOrder(FRONT_SORTING_ORDER);
    else
        Engine::Log::Warning("ChangeTitleLevel '" + GetName() + "': TitleReference has no sprite renderer");
    if (Engine::Animator* animator = GetGameObject()->GetComponent<Engine::Animator>())
        animator->Play(IDLE_STATE);
    else
        Engine::Log::Warning("ChangeTitleLevel '" + GetName() + "': no animator on the title");
}

ENGINE_COMPONENT(ChangeTitleLevel) {
    t.Field("TitleReference", &ChangeTitleLevel::TitleReference).Method("ChangeLevel", &ChangeTitleLevel::ChangeLevel);
}

}  // namespace Lumivarra
