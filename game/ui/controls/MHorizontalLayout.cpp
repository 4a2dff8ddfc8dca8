/*
 * Lays children out in a centred row, one frame after a request. A request on an inactive object,
 * or one cut off by disabling, is kept in _wanted and started again by OnEnable, while _bRefresh
 * marks a routine under way so that Refresh does not start a second.
 */
#include "game/ui/controls/MHorizontalLayout.h"

#include "platform/ui/RectTransform.h"

void MHorizontalLayout::Awake() {
    if (Owner().ChildCount() > 0) RequestLayout();
}

void MHorizontalLayout::Refresh() {
    if (!_bRefresh) RequestLayout();
}

void MHorizontalLayout::OnEnable() {
    if (_wanted) RequestLayout();
}

// Routines stop with the object; a layout cut short runs again when it returns.
void MHorizontalLayout::OnDisable() {
    if (_bRefresh) _wanted = true;
    _bRefresh = false;
}

void MHorizontalLayout::RequestLayout() {
    if (!Owner().ActiveInHierarchy() || IsPendingDestroy()) {
        _wanted = true;
        return;
    }
    _wanted = false;
    _bRefresh = true;
    StartCoroutine(LayoutNextFrame());
}

pk::Routine MHorizontalLayout::LayoutNextFrame() {
    co_await pk::NextFrame{};
    // Cleared before the layout, so a Refresh made from the callback is accepted.
    _bRefresh = false;
    DoLayout();
}

void MHorizontalLayout::DoLayout() {
    _items.clear();
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        pk::SceneObject& child = Owner().Child(i);
        if (child.ActiveSelf() && !child.IsPendingDestroy()) _items.push_back(&pk::RectTransform::Of(child));
    }
    float total = 0;
    for (const pk::RectTransform* item : _items) total += item->Size().x + spacing;
    if (!_items.empty()) total -= spacing;
    // Widths 100 and 50 with spacing 10 total 160: x starts at -80 and the centres land at -30 and
    // 55.
    float x = -total / 2;
    for (pk::RectTransform* item : _items) {
        const float width = item->Size().x;
        pk::Vector3 position = item->LocalPosition();
        position.x = x + width / 2;
        item->SetLocalPosition(position);
        x += width + spacing;
    }
    ActionExtend::InvokeSafe(_funcRefresh);
}
