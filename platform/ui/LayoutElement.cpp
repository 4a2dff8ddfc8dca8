/*
 * Decides whether layout passes an object over: one active, enabled element set to ignore is
 * enough, whatever the others say.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/SceneObject.h"

namespace pk {

bool LayoutElement::Ignored(const SceneObject& object) {
    if (object.GetComponent<LayoutElement>() == nullptr) return false;
    for (LayoutElement* e : object.GetComponents<LayoutElement>())
        if (e->IsActiveAndEnabled() && e->_ignore) return true;
    return false;
}

} // namespace pk
