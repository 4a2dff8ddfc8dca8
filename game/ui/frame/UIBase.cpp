/*
 * Disposes an element once, leaving the UI list before destruction, since a node already being
 * destroyed would be pruned without the entry below getting its pop action.
 */
#include "game/ui/frame/UIBase.h"

#include "game/core/util/SceneExtend.h"
#include "game/ui/frame/UIMgr.h"

bool UIBase::MarkDisposed() {
    if (_disposed) return false;
    _disposed = true;
    return true;
}

void UIBase::Dispose() {
    if (!MarkDisposed()) return;
    UIMgr::Remove(this);
    SceneExtend::DestroySelf(*this);
}
