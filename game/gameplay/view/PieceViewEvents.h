#pragma once

#include "game/core/events/EventBase.h"
#include "platform/render/Color.h"

namespace pk {
class SceneObject;
}

namespace Ornix::GamePlay {

class NodeViewBase;

// A piece view finished its destruction; the burst takes the colour.
class NodeDestroyEvent : public Tolvane::EventSystem::EventBase<NodeViewBase*, pk::Color> {
public:
    NodeViewBase* View() const { return Field1(); }
    pk::Color Color() const { return Field2(); }
};

// A piece gives up the key it carried (it flies off or is destroyed); the
// handler takes the key object over.
class NodeCollectKeyEvent : public Tolvane::EventSystem::EventBase<pk::SceneObject*> {
public:
    pk::SceneObject* Key() const { return Field1(); }
};

} // namespace Ornix::GamePlay
