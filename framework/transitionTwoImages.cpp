/*
 * Drives both halves of a transition from a script on one of them. Awake looks up the two
 * animators and the audio source once, and Appear and Disappear then set the same bool on each
 * animator found. Sounds are separate: nothing here starts them except playOpen and playClose.
 */
#include "framework/transitionTwoImages.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {
namespace {

// The first active object named `name` below `root` (root included), depth-first.
Engine::GameObject* FindBelow(Engine::GameObject* root, const std::string& name) {
    Engine::GameObject* found = nullptr;
    // The callback's result says whether to go on: it turns false at the first match, so a later
    // object of the same name cannot replace it. With no match the result stays null.
    root->VisitDepthFirst(false, [&](const Engine::GameObject* g) {
        if (g->GetName() == name) found = const_cast<Engine::GameObject*>(g);
        return found == nullptr;
    });
    return found;
}

}  // namespace

void transitionTwoImages::Awake() {
    KavroBehaviour::Awake();
    leftAnimator_ = GetGameObject()->GetComponent<Engine::Animator>();
    source = GetGameObject()->GetComponent<Engine::AudioSource>();
    // The search starts at the root of the hierarchy because the right half need not lie below
    // this object. Only if that fails is the whole world searched, where an equally named object
    // could belong to something else.
    Engine::GameObject* right = FindBelow(GetTransform()->GetRoot()->GetGameObject(), RightHalfName);
    if (!right) right = Engine::GameObject::Find(RightHalfName);
    rightAnimator_ = right ? right->GetComponent<Engine::Animator>() : nullptr;
}

void transitionTwoImages::Appear() {
    if (Engine::Animator* a = leftAnimator_.Get()) a->SetBool(RunTransitionID, true);
    if (Engine::Animator* a = rightAnimator_.Get()) a->SetBool(RunTransitionID, true);
}

void transitionTwoImages::Disappear() {
    if (Engine::Animator* a = leftAnimator_.Get()) a->SetBool(RunTransitionID, false);
    if (Engine::Animator* a = rightAnimator_.Get()) a->SetBool(RunTransitionID, false);
}

void transitionTwoImages::playOpen() { PlayClip(audioApertura); }
void transitionTwoImages::playClose() { PlayClip(audioChiusura); }

void transitionTwoImages::PlayClip(const std::shared_ptr<Engine::AudioClip>& clip) {
    Engine::AudioSource* s = source.Get();
    if (!s) return;
    // One source serves both sounds, so opening cuts off a closing sound still playing.
    s->Stop();
    s->SetClip(clip);
    if (clip) s->Play();
}

ENGINE_COMPONENT(transitionTwoImages) {
    t.Base<KavroBehaviour>()
        .Field("audioChiusura", &transitionTwoImages::audioChiusura)
        .Field("audioApertura", &transitionTwoImages::audioApertura)
        .Method("Appear", &transitionTwoImages::Appear)
        .Method("Disappear", &transitionTwoImages::Disappear)
        .Method("playOpen", &transitionTwoImages::playOpen)
        .Method("playClose", &transitionTwoImages::playClose);
}

}  // namespace Kavro::Framework
