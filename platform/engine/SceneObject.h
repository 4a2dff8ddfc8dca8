#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace pk {

class Engine;

namespace detail {
// dynamic_cast, or for a final class the cheaper exact type match it amounts to.
template <class T, class Base>
T* CastTo(Base* p) {
    if constexpr (std::is_final_v<T>) {
        if (p == nullptr || typeid(*p) != typeid(T)) return nullptr;
        return static_cast<T*>(p);
    } else {
        return dynamic_cast<T*>(p);
    }
}
} // namespace detail

// A node of the scene tree: a name, an own active flag, a parent, ordered
// children and components (both owned), and a transform. Made only by the
// engine (Engine::CreateObject, Instantiate, scene builders).
class SceneObject final : public EngineObject {
    struct Key {
        explicit Key() = default;
    };

public:
    SceneObject(Key, Engine& engine, std::string name);
    ~SceneObject() override;

    Engine& GetEngine() const { return *_engine; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Changes of the hierarchy's active state reach components parent first,
    // then children in order, components in the order they were added.
    void SetActive(bool active);

    // Destroy was called on this object or an ancestor.
    bool IsPendingDestroy() const;

    Transform& GetTransform() const { return *_transform; }
    // The transform as a derived kind, or nullptr when it is not one.
    template <class T>
    T* TransformAs() const { return detail::CastTo<T>(_transform.get()); }
    // Replaces the transform by a derived kind that keeps the local placement;
    // done while building, before anything holds the old transform.
    template <class T, class... Args>
    T& ReplaceTransform(Args&&... args);

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children.at(index); }
    // nullptr makes it a root of the scene it is in. With worldPositionStays
    // the world position, rotation and (lossy) scale are kept; otherwise the
    // local values are. The object goes last among its new siblings.
    // Parenting under itself or a descendant is a programming error.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Position among its siblings (among the scene's roots for a root).
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by name ("Panel") or path of names ("Panel/Title"),
    // active or not; nullptr when there is none.
    SceneObject* Find(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // The object's own components of type T (not its children's), in the
    // order they were added, enabled or not.
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then descendants depth first; inactive objects only
    // with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same, added to the end of out (whose storage is reused).
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectInChildren(out, includeInactive, false);
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

private:
    friend class Engine;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    void UpdateHierarchyActive();
    void TreeChanged();
    std::unique_ptr<SceneObject> DetachFromParent();
    std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* _engine;
    std::string _name;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::unique_ptr<Transform> _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _persistent = false;  // meaningful for roots: survives scene loads
    mutable bool _pendingKnown = false;
    mutable bool _pending = false;
    mutable std::uint64_t _pendingVersion = 0;
};

template <class T, class... Args>
T& SceneObject::ReplaceTransform(Args&&... args) {
    static_assert(std::is_base_of_v<Transform, T>);
    auto t = std::make_unique<T>(*this, std::forward<Args>(args)...);
    t->CopyLocalFrom(*_transform);
    T& result = *t;
    _transform = std::move(t);
    TreeChanged();
    return result;
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *c;
    Attach(std::move(c));
    return result;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* p = detail::CastTo<T>(c.get())) return p;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components)
        if (auto* p = detail::CastTo<T>(c.get())) found.push_back(p);
    return found;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (auto* p = detail::CastTo<T>(c.get())) {
            out.push_back(p);
            if (firstOnly) return;
        }
    }
    for (const auto& child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}

} // namespace pk
