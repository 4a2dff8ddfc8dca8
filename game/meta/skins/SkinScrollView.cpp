/*
 * Shows a list of equally high rows through a small pool of row views. ResetItems sizes the pool
 * from the viewport and the content from the row count, then calls Fill to place the views.
 * LateUpdate runs Fill again, so the views follow the content's offset without any scroll event. A
 * reset must come first, because Fill does nothing while the pool is empty.
 */
#include "game/meta/skins/SkinScrollView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFallbackHeight = 200;

void HangFromTop(pk::SceneObject& row) { pk::RectTransform::Of(row).SetAnchors({0.5f, 1}, {0.5f, 1}); }
} // namespace

// A lost view or a height of 0 or less gives the fallback, so the divisions by the row height
// never divide by zero.
float SkinIvh::Size() const {
    const SkinItemRootInBoard* row = Item.Get();
    return row && row->height > 0 ? row->height : kFallbackHeight;
}

float SkinScrollView::RowHeight() const { return _holders.empty() ? kFallbackHeight : _holders.front().Size(); }

void SkinScrollView::RefreshItems(int count) {
    if (count != 0) ResetItems(count);
}

void SkinScrollView::ResetItems(int count) {
    _count = std::max(0, count);
    pk::SceneObject* content = Parameters.content.Get();
    pk::SceneObject* viewport = Parameters.viewport.Get();
    if (!content || !viewport) {
        pk::Log::Error("SkinScrollView: no content or viewport; no rows shown");
        return;
    }
    if (_holders.empty()) {
        // One row view tells the height every row has.
        pk::SceneObject* first = GetEngine().Instantiate(Parameters.skinItemRoot, content);
        if (!first) return;
        HangFromTop(*first);
        _holders.push_back({pk::Ref<SkinItemRootInBoard>(first->GetComponent<SkinItemRootInBoard>()), -1});
    }
    const float rowHeight = RowHeight();
    const float viewHeight = pk::RectTransform::Of(*viewport).GetRect().height;
    // The extra row covers a scroll that cuts rows at both ends: a viewport 820 high with rows of
    // 236 needs ceil(3.47) + 1 = 5 views. The pool grows but is never cut down; Fill hides the
    // views left over.
    const int needed = std::min(_count, static_cast<int>(std::ceil(viewHeight / rowHeight)) + 1);
    while (static_cast<int>(_holders.size()) < needed) {
        pk::SceneObject* row = GetEngine().Instantiate(Parameters.skinItemRoot, content);
        if (!row) break;
        HangFromTop(*row);
        _holders.push_back({pk::Ref<SkinItemRootInBoard>(row->GetComponent<SkinItemRootInBoard>()), -1});
    }
    auto& rect = pk::RectTransform::Of(*content);
    rect.SetSizeDelta({rect.SizeDelta().x, rowHeight * static_cast<float>(_count)});
    rect.SetAnchoredPosition({0, 0});
    // Forgetting the old rows makes Fill call SetInfo again even where a view keeps its row
    // number.
    for (SkinIvh& holder : _holders) holder._info = -1;
    Fill();
}

void SkinScrollView::LateUpdate() { Fill(); }

void SkinScrollView::Fill() {
    pk::SceneObject* content = Parameters.content.Get();
    if (!content || _holders.empty()) return;
    const float rowHeight = RowHeight();
    // The content hangs from the viewport's top; scrolling moves it up.
    const float offset = std::max(0.0f, pk::RectTransform::Of(*content).AnchoredPosition().y);
    const int first = static_cast<int>(std::floor(offset / rowHeight));
    const int views = static_cast<int>(_holders.size());
    // With 5 views and first = 7, view 2 takes row 7, view 3 row 8, view 4 row 9, view 0 row 10
    // and view 1 row 11. The views are added before the second remainder because C++ gives a
    // negative remainder for a negative k - first.
    for (int k = 0; k < views; ++k) {
        // Each view keeps its slot modulo the number of views, so a view
        // scrolled out at one end comes back at the other.
        int row = first + ((k - first) % views + views) % views;
        SkinIvh& holder = _holders[static_cast<std::size_t>(k)];
        SkinItemRootInBoard* view = holder.Item.Get();
        if (!view) continue;
        const bool shown = row < _count;
        view->Owner().SetActive(shown);
        if (!shown) continue;
        // The half row aims at the middle of the slot: with rows of 236, row 2 stands at -590.
        pk::RectTransform::Of(view->Owner()).SetAnchoredPosition({0, -rowHeight * (static_cast<float>(row) + 0.5f)});
        if (holder._info != row) {
            holder._info = row;
            view->SetInfo(row);
        }
    }
}

// A hidden view keeps its last row number, so the number alone is not enough and the active state
// is checked too.
SkinItemRootInBoard* SkinScrollView::ViewOf(int row) const {
    for (const SkinIvh& holder : _holders)
        if (holder._info == row && holder.Item && holder.Item->Owner().ActiveSelf()) return holder.Item.Get();
    return nullptr;
}
