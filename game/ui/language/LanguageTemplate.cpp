/*
 * Resolves the component's key to a template, instantiates it under this object and puts the copy
 * in the previous target's place.
 */
#include "game/ui/language/LanguageTemplate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void LanguageTemplate::OnSet() {
    auto text = LanguageManager::Instance().GetLanguageDataByKey(key);
    if (!text || !LanguageManager::Instance().GetTemplate(key)) return;
    pk::SceneObject* copy = GetEngine().Instantiate("Language/Template/" + *text, &Owner());
    if (!copy) return;
    if (pk::SceneObject* old = targetTransform.Get()) {
        // Destroying the owner or one of its parents would take this component with it, so the
        // parent chain is searched first.
        bool holdsThis = false;
        for (pk::SceneObject* o = &Owner(); o; o = o->Parent()) holdsThis = holdsThis || o == old;
        if (holdsThis)
            pk::Log::Error("LanguageTemplate: the target holds this component; it stays");
        else
            pk::DestroyImmediate(*old);
    }
    targetTransform = pk::Ref<pk::SceneObject>(copy);
}
