#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Vector2.h"

#include <vector>

namespace pk {
class RectTransform;
}

// Rows of items centred horizontally, wrapping at the component's own width;
// the component's height follows the rows. A layout runs one frame after it
// is asked for, so items added in one frame are measured together.
class GridLayoutCenter : public pk::Component {
public:
    pk::Vector2 spacing;  // x between items, y between rows
    // The laid-out items by object; one destroyed elsewhere drops out at the next layout.
    std::vector<pk::Ref<pk::SceneObject>> items;

    void AddItem(pk::RectTransform& tf);
    // Narrows the component to fit up to maxColumn items a row (maxColumn >= 1).
    void SetWidth(int maxColumn);
    // Destroys every item's object.
    void Clear();

    bool IsRefreshPending() const { return _bRefresh; }
    pk::RectTransform& Content() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RequestLayout();
    pk::Routine LayoutNextFrame();
    void DoLayout();

    bool _bRefresh = false;
    bool _wanted = false;  // asked for while the object was inactive
    pk::RectTransform* _tfContent = nullptr;
};
