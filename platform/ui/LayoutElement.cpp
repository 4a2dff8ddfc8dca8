#include "platform/ui/LayoutElement.h"

#include "platform/ui/ComponentsOn.h"

namespace pk {

bool LayoutElement::Ignored(const SceneObject& object) {
    if (object.GetComponent<LayoutElement>() == nullptr) return false;
    for (LayoutElement* e : ComponentsOn<LayoutElement>(object))
        if (e->IsActiveAndEnabled() && e->_ignore) return true;
    return false;
}

} // namespace pk
