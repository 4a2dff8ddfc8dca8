/*
 * Keeps the scene tree consistent while objects are activated, moved, reordered and given
 * components. An object is owned by its parent's child list or, for a root, by the engine's root
 * list; SiblingList picks between them, and SetParent moves the owning pointer across. The active
 * state is cached on each object and pushed down from its parent, while pending destruction is
 * looked up through the ancestors and cached against the engine's tree version.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace pk {
namespace {
float SafeDivide(float a, float b) { return b == 0 ? 0.0f : a / b; }
} // namespace

SceneObject::SceneObject(Key, Engine& engine, std::string name)
    : _engine(&engine), _name(std::move(name)), _transform(std::make_unique<Transform>(*this)) {}

void SceneObject::TreeChanged() { _engine->TreeChanged(); }

// Children go before the object's own components, and the transform, a member, still exists while
// both loops run.
SceneObject::~SceneObject() {
    // Last made goes first, so later siblings never outlive what they were built on.
    while (!_children.empty()) _children.pop_back();
    while (!_components.empty()) _components.pop_back();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateHierarchyActive();
}

void SceneObject::UpdateHierarchyActive() {
    const bool now = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    // An unchanged result ends the walk, as nothing below can differ. Activating a child under an
    // inactive parent sets only its own flag and stops here.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    _engine->TreeChanged();
    // Routines are stopped before the components are told of the change.
    if (!now)
        for (std::size_t i = 0; i < _components.size(); ++i) _engine->_routines.StopAll(*_components[i]);
    // Index loops: callbacks may add components or children while we walk.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshEnabled();
    // Children come after this object's flag is stored, because they compute theirs from it.
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateHierarchyActive();
}

bool SceneObject::IsPendingDestroy() const {
    // Asked for every component every frame: the walk is redone only after the tree changed.
    const std::uint64_t version = _engine->TreeVersion();
    // _pendingKnown keeps the initial version 0 from passing for an answer already worked out.
    if (_pendingKnown && _pendingVersion == version) return _pending;
    bool pending = false;
    for (const SceneObject* o = this; o != nullptr && !pending; o = o->_parent) pending = o->_destroyRequested;
    _pending = pending;
    _pendingVersion = version;
    _pendingKnown = true;
    return pending;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->_parent != nullptr) o = o->_parent;
    return *o;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() const {
    // A root has no parent to hold it, so its siblings are the engine's other roots.
    return _parent != nullptr ? _parent->_children : _engine->Roots();
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) throw std::logic_error("scene object missing from its parent");
    // Moved out before the erase, which would otherwise destroy this object. The caller must store
    // the pointer in a new list and update _parent, which still names the old parent.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would cut the subtree off from the roots. These checks come before any change, so a
    // throw leaves the tree as it was.
    for (const SceneObject* p = parent; p != nullptr; p = p->_parent)
        if (p == this) throw std::logic_error("cannot parent \"" + _name + "\" under itself or a descendant");
    if (parent != nullptr && parent->_engine != _engine) throw std::logic_error("cannot parent across engines");

    // Read before detaching, since world values are derived from the old parents.
    const Vector3 position = _transform->Position();
    const float rotation = _transform->Rotation();
    const Vector3 scale = _transform->LossyScale();
    // Taken off a persistent tree, an object stays persistent: it belongs to the
    // scene of the root it leaves.
    const bool persistent = Root()._persistent;

    std::unique_ptr<SceneObject> self = DetachFromParent();
    _parent = parent;
    if (parent != nullptr) {
        // The flag counts only on roots; from now on the root of the new tree decides.
        _persistent = false;
        parent->_children.push_back(std::move(self));
    } else {
        _persistent = persistent;
        _engine->Roots().push_back(std::move(self));
    }
    _engine->TreeChanged();

    if (worldPositionStays) {
        _transform->SetPosition(position);
        _transform->SetRotation(rotation);
        // World scale 6 under a parent scale of 2 becomes local 3; a parent scale of 0 gives 0.
        const Vector3 parentScale = parent != nullptr ? parent->_transform->LossyScale() : Vector3::One();
        _transform->SetLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                                   SafeDivide(scale.z, parentScale.z)});
    }
    // Left until last, so callbacks it triggers see the new parent and final placement.
    UpdateHierarchyActive();
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& list = SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    throw std::logic_error("scene object missing from its parent");
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& list = SiblingList();
    const std::size_t from = SiblingIndex();
    // The subtraction cannot wrap: SiblingIndex has thrown already if the list lacks this object.
    const std::size_t to = std::min(index, list.size() - 1);
    if (from != to) _engine->TreeChanged();
    // Moving A from 0 to 2 in A B C D rotates the first three entries and gives B C A D; the
    // others keep their order.
    if (from < to) std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else if (to < from) std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(SiblingList().size() - 1); }

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (true) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // An empty segment matches nothing, so "Panel/" and "Panel//Title" both give nullptr.
        if (name.empty()) return nullptr;
        const SceneObject* next = nullptr;
        for (const auto& child : at->_children) {
            if (child->_name == name) {
                // The first child of that name wins and there is no backtracking: if it lacks the
                // next segment, a later sibling of the same name is not tried.
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        if (slash == std::string_view::npos) return const_cast<SceneObject*>(next);
        at = next;
        path.remove_prefix(slash + 1);
    }
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and list entry are set before the engine is called, so the component is already part
    // of the object when it is registered.
    c._owner = this;
    _components.push_back(std::move(component));
    _engine->TreeChanged();
    _engine->Register(c);
    _engine->OnComponentAttached(c);
    return c;
}

} // namespace pk
