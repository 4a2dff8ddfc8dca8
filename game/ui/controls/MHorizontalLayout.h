#pragma once

#include "game/core/util/ActionExtend.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace pk {
class RectTransform;
}

// One row of the active children, centred on the object's origin; each
// child's y is left alone. Runs one frame after it is asked for.
class MHorizontalLayout : public pk::Component {
public:
    using Action = Callback<void()>;

    float spacing = 0;

    // Asks for a layout unless one is pending.
    void Refresh();
    // Run after each layout.
    void SetFunRefresh(Action funcRefresh) { _funcRefresh = std::move(funcRefresh); }

    bool IsRefreshPending() const { return _bRefresh; }
    const std::vector<pk::RectTransform*>& Items() const { return _items; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RequestLayout();
    pk::Routine LayoutNextFrame();
    void DoLayout();

    Action _funcRefresh;
    bool _bRefresh = false;
    bool _wanted = false;  // asked for while the object was inactive
    std::vector<pk::RectTransform*> _items;  // valid until the next layout
};
