/*
 * Keeps the open UI nodes as a stack, last entry on top, and applies an entry's configured action
 * when a neighbour above it comes or goes. Adding runs the old top's push action before the new
 * entry is listed; removing runs the pop action of the entry directly beneath. Lookups and changes
 * prune dead nodes first, so positions and counts refer to live ones.
 */
#include "game/ui/frame/UIMgr.h"

#include "game/core/util/SceneExtend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

bool IsLive(const pk::Ref<UIBase>& node) {
    // A node marked for destruction may still resolve through its reference, so the mark is tested
    // too.
    const UIBase* n = node.Get();
    return n && !n->IsPendingDestroy();
}

} // namespace

void UIMgr::SetRoots(pk::SceneObject& down, pk::SceneObject& top, pk::SceneObject& super) {
    DownRoot = pk::Ref<pk::SceneObject>(down);
    TopRoot = pk::Ref<pk::SceneObject>(top);
    SuperRoot = pk::Ref<pk::SceneObject>(super);
}

void UIMgr::RequireParent(const pk::SceneObject* parent, std::string_view path) {
    if (!parent)
        throw std::logic_error("UIMgr: no layer root to put \"" + std::string(path) + "\" under; the start-up hands them over first");
}

void UIMgr::ReportUnusable(std::string_view path, pk::SceneObject* copy) {
    if (copy) {
        pk::Log::Error("UIMgr: template \"" + std::string(path) + "\" has no component of the node's type");
        // The copy was made before its component could be checked and has no layer parent yet;
        // nobody else would remove it.
        pk::Destroy(*copy);
    } else {
        pk::Log::Error("UIMgr: no template \"" + std::string(path) + "\"");
    }
}

void UIMgr::Prune() {
    std::erase_if(_ayUIView, [](const Entry& e) { return !IsLive(e->UIBase); });
}

void UIMgr::AddNode(::UIBase& node) {
    Prune();
    // The new node is not listed yet. If this action disposes the old top, that node leaves as the
    // last entry and the one beneath it gets its pop action.
    if (!_ayUIView.empty()) DisposePushStack(_ayUIView.back());
    auto info = std::make_shared<UIInfo>();
    info->UIBase = pk::Ref<::UIBase>(node);
    _ayUIView.push_back(std::move(info));
}

void UIMgr::Remove(const ::UIBase* node) {
    Prune();
    if (!node) return;
    const pk::Ref<const ::UIBase> wanted(node);
    // Searched from the top, so a node listed twice loses its uppermost entry.
    auto it = std::find_if(_ayUIView.rbegin(), _ayUIView.rend(), [&](const Entry& e) { return e->UIBase == wanted; });
    if (it == _ayUIView.rend()) return;
    // Turns the reverse position into an index: with three entries and a match in the middle, the
    // distance to rend is 2, giving index 1.
    const std::size_t index = static_cast<std::size_t>(std::distance(it, _ayUIView.rend())) - 1;
    _ayUIView.erase(_ayUIView.begin() + static_cast<std::ptrdiff_t>(index));
    // The bottom entry has nothing beneath it. The pop action also runs when the removed node was
    // not the top one.
    if (index >= 1 && !_ayUIView.empty()) {
        // Copied first: the action may itself add or remove entries.
        const Entry below = _ayUIView[index - 1];
        DisposePopStack(below);
    }
}

int UIMgr::Count() {
    Prune();
    return static_cast<int>(_ayUIView.size());
}

UIMgr::Entry UIMgr::Peek() {
    Prune();
    return _ayUIView.empty() ? nullptr : _ayUIView.back();
}

// On failure info keeps its former value.
bool UIMgr::TryGet(const ::UIBase* node, Entry& info) {
    Prune();
    if (!node) return false;
    const pk::Ref<const ::UIBase> wanted(node);
    for (auto it = _ayUIView.rbegin(); it != _ayUIView.rend(); ++it) {
        if ((*it)->UIBase == wanted) {
            info = *it;
            return true;
        }
    }
    return false;
}

UIMgr::Entry UIMgr::EntryFor(const ::UIBase* node) {
    // A live node that is not listed gives null, so the setters do nothing; a null or dying node
    // stands for the top entry.
    if (node && !node->IsPendingDestroy()) {
        Entry info;
        return TryGet(node, info) ? info : nullptr;
    }
    return Peek();
}

void UIMgr::SetPushStackType(UIStackType type, const ::UIBase* node) {
    if (Entry info = EntryFor(node)) info->PushType = type;
}

void UIMgr::SetPopStackType(UIStackType type, const ::UIBase* node) {
    if (Entry info = EntryFor(node)) info->PopType = type;
}

void UIMgr::SetStackType(UIStackType pushType, UIStackType popType, const ::UIBase* node) {
    if (Entry info = EntryFor(node)) {
        info->PushType = pushType;
        info->PopType = popType;
    }
}

void UIMgr::DisposePushStack(const Entry& info) {
    // Pointer and type are taken out of the entry before the action starts, so the action may
    // remove that entry from the list.
    if (info) _dispose_stack_type(info->UIBase.Get(), info->PushType);
}

void UIMgr::DisposePopStack(const Entry& info) {
    if (info) _dispose_stack_type(info->UIBase.Get(), info->PopType);
}

void UIMgr::_dispose_stack_type(::UIBase* node, UIStackType type) {
    // A null node turns the valid types into no-ops, but a value outside the enum still reaches
    // the throw.
    switch (type) {
    case UIStackType::None:
        return;
    case UIStackType::Show:
        if (node) node->Owner().SetActive(true);
        return;
    case UIStackType::Hide:
        if (node) node->Owner().SetActive(false);
        return;
    case UIStackType::Open:
        if (node) node->OpenSelf();
        return;
    case UIStackType::Close:
        if (node) node->CloseSelf();
        return;
    case UIStackType::Destroy:
        // Bypasses Dispose, so Remove is not called here; a later prune drops the entry once the
        // node is gone or being destroyed.
        if (node) SceneExtend::DestroySelf(*node);
        return;
    }
    throw std::out_of_range("type");
}
