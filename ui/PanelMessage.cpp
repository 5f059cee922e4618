/*
 * Posts the message's bus events, each after the base has handled the same animation event. The
 * text is looked up by child name at each call, and Register and Unregister pair one more
 * DestroyPanel subscription.
 */
#include "ui/PanelMessage.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Kavro::Framework {

void PanelMessage::SetText(const std::string& text) { WritePartText(FindPart(TEXT), text); }

std::string PanelMessage::GetText() const { return ReadPartText(FindPart(TEXT)); }

void PanelMessage::InAnimationStart() {
    PanelBase::InAnimationStart();
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evShowPanel);
}

void PanelMessage::OutAnimationEnd() {
    PanelBase::OutAnimationEnd();
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evHidePanel);
}

void PanelMessage::Register() {
    PanelBase::Register();
    // Zero means no subscription, so a second Register before Unregister adds none.
    if (!extraDestroy_) extraDestroy_ = OnOutAnimationEnded.Subscribe([this] { DestroyPanel(); });
}

void PanelMessage::Unregister() {
    PanelBase::Unregister();
    OnOutAnimationEnded.Unsubscribe(extraDestroy_);
    // Cleared so that a later Register subscribes again.
    extraDestroy_ = 0;
}

ENGINE_COMPONENT(PanelMessage) { t.Base<PanelBase>(); }

}  // namespace Kavro::Framework
