/*
 * Places items in centred rows and sizes the component to their height. Awake collects the
 * children already there and AddItem appends more; both go through RequestLayout, which starts a
 * routine that calls DoLayout a frame later. _bRefresh marks a layout under way and _wanted one
 * that must wait for OnEnable. Awake has to run first, since it sets _tfContent.
 */
#include "game/ui/controls/GridLayoutCenter.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void GridLayoutCenter::Awake() {
    pk::SceneObject* content = Owner().Find("Content");
    _tfContent = &pk::RectTransform::Of(content != nullptr ? *content : Owner());
    pk::SceneObject& parent = _tfContent->Owner();
    if (parent.ChildCount() == 0) return;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) items.emplace_back(parent.Child(i));
    RequestLayout();
}

pk::RectTransform& GridLayoutCenter::Content() const { return *_tfContent; }

void GridLayoutCenter::OnEnable() {
    if (_wanted) RequestLayout();
}

// Routines stop with the object; a layout cut short runs again when it returns.
void GridLayoutCenter::OnDisable() {
    if (_bRefresh) _wanted = true;
    _bRefresh = false;
}

void GridLayoutCenter::AddItem(pk::RectTransform& tf) {
    items.emplace_back(tf.Owner());
    tf.Owner().SetParent(&_tfContent->Owner(), false);
    // A layout already pending will measure this item too, so a batch of additions shares one
    // pass.
    if (!_bRefresh) RequestLayout();
}

void GridLayoutCenter::RequestLayout() {
    if (!Owner().ActiveInHierarchy() || IsPendingDestroy()) {
        _wanted = true;
        return;
    }
    _wanted = false;
    _bRefresh = true;
    StartCoroutine(LayoutNextFrame());
}

pk::Routine GridLayoutCenter::LayoutNextFrame() {
    co_await pk::NextFrame{};
    DoLayout();
}

// Walks the items once, gathering widths until one no longer fits, then places the finished row.
// With W 320, spacing 10 and items 100 wide, three take 330, which is within 320 + 10, and a
// fourth wraps; the row's positions are x = -160, -50 and 60.
void GridLayoutCenter::DoLayout() {
    const float W = pk::RectTransform::Of(Owner()).Size().x;
    const float sx = spacing.x, sy = spacing.y;
    // Must come before the loop below, which dereferences every item.
    std::erase_if(items, [](const pk::Ref<pk::SceneObject>& item) { return !item.Alive(); });
    std::vector<pk::RectTransform*> rects;
    for (const auto& item : items) rects.push_back(&pk::RectTransform::Of(*item));
    const std::size_t n = rects.size();
    float rowW = 0, y = 0, rowH = 0;
    std::size_t rowStart = 0;
    auto placeRow = [&](std::size_t from, std::size_t to) {
        float x = -(rowW - sx) / 2;
        for (std::size_t j = from; j < to; ++j) {
            rects[j]->SetAnchoredPosition({x, y - sy / 2});
            x += rects[j]->Size().x + sx;
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        const pk::Vector2 size = rects[i]->Size();
        const float iw = size.x + sx, ih = size.y + sy;
        rowH = std::max(rowH, ih);
        if (rowW + iw <= W + sx) {
            rowW += iw;
            continue;
        }
        // placeRow reads rowW and y by reference, so it has to run before they move on to the next
        // row.
        if (i > rowStart) placeRow(rowStart, i);
        y -= rowH;
        rowStart = i;
        rowW = iw;
    }
    // The loop places a row only when another item wraps, so the last one is still open here.
    if (rowStart < n) {
        placeRow(rowStart, n);
        float lastH = 0;
        for (std::size_t j = rowStart; j < n; ++j) lastH = std::max(lastH, rects[j]->Size().y + sy);
        y -= lastH;
    }
    // y runs downwards from 0, hence the sign; with no items the height becomes 0.
    pk::RectTransform::Of(Owner()).SetSizeWithCurrentAnchors(1, -y);
    _bRefresh = false;
}

void GridLayoutCenter::SetWidth(int maxColumn) {
    std::erase_if(items, [](const pk::Ref<pk::SceneObject>& item) { return !item.Alive(); });
    const int n = static_cast<int>(items.size());
    if (maxColumn < 1 || n > 2 * maxColumn || n < 1) return;
    const float w = pk::RectTransform::Of(*items.front()).Size().x;
    int columns = maxColumn;
    // One column fewer evens out the rows: with maxColumn 4, six items go 3 + 3, while seven stay
    // 4 + 3.
    if (n % maxColumn != 0 && (n - maxColumn < 0 || n - maxColumn < maxColumn - 1)) {
        columns = maxColumn - 1;
        spacing.x += 25;
    }
    pk::RectTransform::Of(Owner()).SetSizeWithCurrentAnchors(
        0, w * static_cast<float>(columns) + spacing.x * static_cast<float>(columns - 1));
}

void GridLayoutCenter::Clear() {
    for (const auto& item : items)
        if (pk::SceneObject* object = item.Get()) pk::Destroy(*object);
    items.clear();
}
