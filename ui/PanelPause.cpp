/*
 * Ends the panel in Start, once the base's own first-frame work is done.
 */
#include "ui/PanelPause.h"

#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

void PanelPause::Start() {
    PanelBase::Start();
    DestroyPanel();
}

ENGINE_COMPONENT(PanelPause) { t.Base<PanelBase>(); }

}  // namespace Kavro::Framework
