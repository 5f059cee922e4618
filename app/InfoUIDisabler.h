#pragma once
// InfoUIDisabler: an information-scene element that is also switched by the
// left panel (DisableWithLeft: evEnableWithLeftOut / evDisableWithLeftIn) and
// by the inner view (DisableWithInner: evEnableWithInnerOut /
// evDisableWithInnerIn), as appear / disappear events with the same state
// rules. Showing makes its images touch targets again before fading them in;
// hiding makes them ignore touches first.
#include "app/InfoUIElement.h"

namespace Lumivarra {

// Fading element that also stops taking touches (see the header comment).
class InfoUIDisabler : public InfoUIElement {
public:
    bool DisableWithLeft = false;
    bool DisableWithInner = false;

    void Register() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
    Engine::Routine Show() override;
    Engine::Routine Hide() override;

private:
    void SetTouchable(bool on);
};

}  // namespace Lumivarra
