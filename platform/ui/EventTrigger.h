#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

#include <functional>
#include <utility>
#include <vector>

namespace pk {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, PointerCancel };

// Takes the pointer events of its object and hands each to the callbacks
// registered for its kind, in the order registered. Being a handler of every
// kind, it keeps those events from the objects above it.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerCancelHandler {
public:
    using Handler = std::function<void(const PointerEventData&)>;

    void Add(EventTriggerType type, Handler handler) { _entries.emplace_back(type, std::move(handler)); }
    std::size_t CountOf(EventTriggerType type) const;

    void OnPointerDown(const PointerEventData& data) override { Run(EventTriggerType::PointerDown, data); }
    void OnPointerUp(const PointerEventData& data) override { Run(EventTriggerType::PointerUp, data); }
    void OnPointerClick(const PointerEventData& data) override { Run(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(const PointerEventData& data) override { Run(EventTriggerType::BeginDrag, data); }
    void OnDrag(const PointerEventData& data) override { Run(EventTriggerType::Drag, data); }
    void OnEndDrag(const PointerEventData& data) override { Run(EventTriggerType::EndDrag, data); }
    void OnPointerCancel(const PointerEventData& data) override { Run(EventTriggerType::PointerCancel, data); }

private:
    void Run(EventTriggerType type, const PointerEventData& data) const;

    std::vector<std::pair<EventTriggerType, Handler>> _entries;
};

} // namespace pk
