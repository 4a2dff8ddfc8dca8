/*
 * Shows the store rows in a scroll area while keeping views only for those in sight and some spare
 * ones. RefreshItems takes the new rows, works out where each one starts and sizes the content;
 * Fill then matches views to the rows in sight. LateUpdate runs Fill again each frame, so
 * scrolling needs no event. Views are never destroyed here, only hidden and given to another row
 * of the same kind.
 */
#include "game/meta/store/StoreScrollView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

const std::string& StoreListPwp::GetItem(StoreItemType type) const {
    switch (type) {
    case StoreItemType::Big: return bigItem;
    case StoreItemType::Ad: return adItem;
    case StoreItemType::Money: return goldRoot;
    case StoreItemType::Prop: return propItem;
    case StoreItemType::Restore: return restoreItem;
    }
    // Reached only by a value cast from outside the enum; each named kind returns above.
    throw std::invalid_argument("StoreListPwp: no row template for kind " + std::to_string(static_cast<int>(type)));
}

StoreIvh* StoreScrollView::MakeHolder(StoreItemType type) {
    pk::SceneObject* content = Parameters.content.Get();
    if (!content) return nullptr;
    const std::string& path = Parameters.GetItem(type);
    pk::SceneObject* row = GetEngine().Instantiate(path, content);
    if (!row) return nullptr;
    StoreItemInBoard* item = row->GetComponent<StoreItemInBoard>();
    if (!item) {
        pk::Log::Error("StoreScrollView: template \"" + path + "\" has no store row");
        pk::Destroy(*row);
        return nullptr;
    }
    // Anchored to the middle of the content's top edge, so Fill can place a row by its distance
    // below that edge.
    pk::RectTransform::Of(*row).SetAnchors({0.5f, 1}, {0.5f, 1});
    row->SetActive(false);
    StoreIvh holder;
    holder.Item = pk::Ref<StoreItemInBoard>(*item);
    holder._info.Type = type;
    _holders.push_back(std::move(holder));
    // The pointer is into a vector, so it holds only until the next holder is added.
    return &_holders.back();
}

float StoreScrollView::HeightOf(StoreItemType type) {
    for (const KnownHeight& known : _heights)
        if (known.type == type) return known.height;
    // The template says its height: one view of the kind is made to ask.
    float height = FallbackHeight;
    for (const StoreIvh& holder : _holders)
        if (holder._info.Type == type && holder.Item) height = holder.Item->height;
    // A view made just to learn the height is not wasted: it stays in _holders, hidden and free,
    // and Fill takes it for the first row of its kind.
    if (height == FallbackHeight)
        if (StoreIvh* made = MakeHolder(type); made && made->Item) height = made->Item->height;
    // A height still at -1, or any other value not above zero, would break the running sums, so it
    // becomes 200.
    if (height <= 0) height = FallbackHeight;
    _heights.push_back({type, height});
    return height;
}

void StoreScrollView::RefreshItems(std::vector<StoreInfo> infos) {
    pk::SceneObject* content = Parameters.content.Get();
    if (!content) {
        pk::Log::Error("StoreScrollView: no content; no rows shown");
        return;
    }
    _infos = std::move(infos);
    _tops.assign(1, 0);
    // Rows of 250, 160 and 280 give tops 0, 250, 410 and 690. The extra last entry is the
    // content's height, and it lets Fill read row + 1 for the last row too.
    for (const StoreInfo& info : _infos) _tops.push_back(_tops.back() + HeightOf(info.Type));
    auto& rect = pk::RectTransform::Of(*content);
    rect.SetSizeDelta({rect.SizeDelta().x, _tops.back()});
    // The player's place is kept where it still exists. Content of 690 in a view of 400 allows
    // scrolling from 0 to 290; content shorter than the view goes back to 0.
    const float scrolled = std::clamp(rect.AnchoredPosition().y, 0.0f, std::max(0.0f, _tops.back() - ViewHeight()));
    rect.SetAnchoredPosition({0, scrolled});
    // The rows may have changed under every view: all are filled anew.
    for (StoreIvh& holder : _holders) holder._index = -1;
    // Fill reads the content's position, so it has to come after the clamp above.
    Fill();
}

float StoreScrollView::ViewHeight() {
    pk::SceneObject* viewport = Parameters.viewport.Get();
    return viewport ? pk::RectTransform::Of(*viewport).GetRect().height : 0;
}

float StoreScrollView::RowTop(int row) const {
    return row >= 0 && row < static_cast<int>(_tops.size()) ? _tops[static_cast<std::size_t>(row)] : 0;
}

void StoreScrollView::LateUpdate() { Fill(); }

void StoreScrollView::Fill() {
    pk::SceneObject* content = Parameters.content.Get();
    pk::SceneObject* viewport = Parameters.viewport.Get();
    if (!content || !viewport || _tops.empty()) return;
    // The content hangs from the viewport's top; scrolling moves it up.
    const float from = std::max(0.0f, pk::RectTransform::Of(*content).AnchoredPosition().y);
    const float to = from + pk::RectTransform::Of(*viewport).GetRect().height;
    const int count = static_cast<int>(_infos.size());
    // A row that only touches an edge is out of sight. With tops 0, 250, 410, 690 and a view from
    // 250 to 650, row 0 is out and rows 1 and 2 are in.
    auto inSight = [&](int row) {
        return row >= 0 && row < count && _tops[static_cast<std::size_t>(row) + 1] > from &&
               _tops[static_cast<std::size_t>(row)] < to;
    };
    // Views are released before any row looks for one, so a row coming into sight can take a view
    // that left in the same pass.
    for (StoreIvh& holder : _holders) {
        if (holder._index >= 0 && inSight(holder._index)) continue;
        holder._index = -1;
        if (StoreItemInBoard* view = holder.Item.Get()) view->Owner().SetActive(false);
    }
    for (int row = 0; row < count; ++row) {
        if (!inSight(row)) continue;
        auto shown = std::find_if(_holders.begin(), _holders.end(), [row](const StoreIvh& h) { return h._index == row; });
        // A row that already has its view is left alone; Init runs only when a view changes rows
        // or after RefreshItems.
        if (shown != _holders.end()) continue;
        const StoreInfo& info = _infos[static_cast<std::size_t>(row)];
        auto free = std::find_if(_holders.begin(), _holders.end(),
                                 [&info](const StoreIvh& h) { return h._index < 0 && h.Item && h.CanPresent(info); });
        StoreIvh* holder = free != _holders.end() ? &*free : MakeHolder(info.Type);
        StoreItemInBoard* view = holder ? holder->Item.Get() : nullptr;
        if (!view) continue;
        holder->_index = row;
        holder->_info = info;
        view->Owner().SetActive(true);
        view->Init(info);
        // Second pass: the row takes its kind's height at its place.
        auto& rect = pk::RectTransform::Of(view->Owner());
        const float height = _tops[static_cast<std::size_t>(row) + 1] - _tops[static_cast<std::size_t>(row)];
        rect.SetSizeDelta({rect.SizeDelta().x, height});
        // The y is minus the row's middle: a top of 410 and a height of 280 give -550.
        rect.SetAnchoredPosition({0, -(_tops[static_cast<std::size_t>(row)] + height / 2)});
    }
}

StoreItemInBoard* StoreScrollView::ViewOf(int row) const {
    for (const StoreIvh& holder : _holders)
        if (holder._index == row && holder.Item && holder.Item->Owner().ActiveSelf()) return holder.Item.Get();
    return nullptr;
}
