#pragma once

#include "game/ui/frame/UIBase.h"
#include "game/ui/frame/UIInfo.h"
#include "game/ui/frame/UIStackType.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

// The list of open UI nodes and the three layer roots they are made under.
// Entries whose node has been destroyed (or is being destroyed) leave the
// list on the next use of it, without any stack action: a node destroyed
// elsewhere must not hold back pop-ups for the rest of the run.
class UIMgr {
public:
    using Entry = std::shared_ptr<UIInfo>;

    // Handed over by the start-up from the first game scene, before any node
    // is added.
    static inline pk::Ref<pk::SceneObject> DownRoot;
    static inline pk::Ref<pk::SceneObject> TopRoot;
    static inline pk::Ref<pk::SceneObject> SuperRoot;
    static void SetRoots(pk::SceneObject& down, pk::SceneObject& top, pk::SceneObject& super);

    template <class T>
    static T* AddTopNode(std::string_view path, bool worldPositionStays = false, bool addQueue = true) {
        return AddNode<T>(path, TopRoot.Get(), worldPositionStays, addQueue);
    }
    template <class T>
    static T* AddSuperNode(std::string_view path, bool worldPositionStays = false, bool addQueue = true) {
        return AddNode<T>(path, SuperRoot.Get(), worldPositionStays, addQueue);
    }
    template <class T>
    static T* AddDownNode(std::string_view path, bool worldPositionStays = false, bool addQueue = true) {
        return AddNode<T>(path, DownRoot.Get(), worldPositionStays, addQueue);
    }

    // Makes the template at path under parent and lists it when addQueue.
    // A missing template, or one without a T, is logged and gives none;
    // nothing is listed then. A missing parent (roots not handed over) is a
    // programming error.
    template <class T>
    static T* AddNode(std::string_view path, pk::SceneObject* parent, bool worldPositionStays = false,
                      bool addQueue = true) {
        static_assert(std::is_base_of_v<UIBase, T>, "a UI node derives from UIBase");
        RequireParent(parent, path);
        pk::SceneObject* copy = ResMgr::LoadAssetTemplate<pk::SceneObject>(path);
        T* node = copy ? copy->GetComponent<T>() : nullptr;
        if (!node) {
            ReportUnusable(path, copy);
            return nullptr;
        }
        copy->SetParent(parent, worldPositionStays);
        if (addQueue) AddNode(*node);
        return node;
    }

    static void AddNode(::UIBase& node);
    static void Remove(const ::UIBase* node);

    static int Count();
    static Entry Peek();
    static bool TryGet(const ::UIBase* node, Entry& info);
    template <class T>
    static bool TryGet(Entry& info) {
        Prune();
        for (auto it = _ayUIView.rbegin(); it != _ayUIView.rend(); ++it) {
            if (dynamic_cast<T*>((*it)->UIBase.Get())) {
                info = *it;
                return true;
            }
        }
        return false;
    }

    static void SetPushStackType(UIStackType type, const ::UIBase* node = nullptr);
    static void SetPopStackType(UIStackType type, const ::UIBase* node = nullptr);
    static void SetStackType(UIStackType pushType, UIStackType popType, const ::UIBase* node = nullptr);
    template <class T>
    static void SetPushStackType(UIStackType type) {
        if (Entry info; TryGet<T>(info)) info->PushType = type;
    }
    template <class T>
    static void SetPopStackType(UIStackType type) {
        if (Entry info; TryGet<T>(info)) info->PopType = type;
    }

    static void DisposePushStack(const Entry& info);
    static void DisposePopStack(const Entry& info);
    // Throws std::out_of_range naming "type" for a value outside UIStackType.
    static void _dispose_stack_type(::UIBase* node, UIStackType type);

private:
    static void RequireParent(const pk::SceneObject* parent, std::string_view path);
    static void ReportUnusable(std::string_view path, pk::SceneObject* copy);
    static Entry EntryFor(const ::UIBase* node);
    static void Prune();

    static inline std::vector<Entry> _ayUIView;
};
