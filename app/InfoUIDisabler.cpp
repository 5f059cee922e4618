/*
 * Adds panel and inner-view switching to a fading element. Register subscribes only to the event
 * pairs its two flags select, and OnEvent turns them into the base's appear and disappear
 * requests. Show and Hide switch touch handling before handing over to the base fades.
 */
#include "app/InfoUIDisabler.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

void InfoUIDisabler::Register() {
    InfoUIElement::Register();
    auto* bus = Kavro::Framework::EventManager::Instance();
    if (!bus) return;
    if (DisableWithLeft) {
        bus->AddListener(&EventBase::evEnableWithLeftOut, this);
        bus->AddListener(&EventBase::evDisableWithLeftIn, this);
    }
    if (DisableWithInner) {
        bus->AddListener(&EventBase::evEnableWithInnerOut, this);
        bus->AddListener(&EventBase::evDisableWithInnerIn, this);
    }
}

void InfoUIDisabler::OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                             const Kavro::Framework::EventParam& Param) {
    // The base sees each event first, so its own handling still works.
    InfoUIElement::OnEvent(Event_Type, Tag, Sender, Param);
    // The flags are tested again here, so clearing one after Register stops its events from having
    // an effect.
    if ((DisableWithLeft && Event_Type->Equals(&EventBase::evEnableWithLeftOut)) ||
        (DisableWithInner && Event_Type->Equals(&EventBase::evEnableWithInnerOut)))
        RequestAppear();
    else if ((DisableWithLeft && Event_Type->Equals(&EventBase::evDisableWithLeftIn)) ||
             (DisableWithInner && Event_Type->Equals(&EventBase::evDisableWithInnerIn)))
        RequestDisappear();
}

void InfoUIDisabler::SetTouchable(bool on) {
    // Empty image references are skipped.
    for (auto& image : Immagini)
        if (Engine::Image* i = image.Get()) i->raycastTarget = on;
}

Engine::Routine InfoUIDisabler::Show() {
    // Show is a plain function that returns the base's routine, so touches are switched during the
    // call itself and not in a later frame.
    SetTouchable(true);
    return InfoUIElement::Show();
}

Engine::Routine InfoUIDisabler::Hide() {
    // Switched off before the fade, so a disappearing element no longer takes touches while it is
    // still visible.
    SetTouchable(false);
    return InfoUIElement::Hide();
}

ENGINE_COMPONENT(InfoUIDisabler) {
    t.Base<InfoUIElement>()
        .Field("DisableWithLeft", &InfoUIDisabler::DisableWithLeft)
        .Field("DisableWithInner", &InfoUIDisabler::DisableWithInner);
}

}  // namespace Lumivarra
