#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace pk {
class RectTransform;
}

// A horizontal group whose children size themselves (MContentSizeFitter):
// with IsChildSizeFitter set, each child's fit places the row again and
// sizes the group to it, and the group's own placement passes stand aside.
class MHorizontalLayoutGroup : public pk::HorizontalOrVerticalLayoutGroup {
public:
    MHorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

    bool IsChildSizeFitter = false;

    void OnFittingAlongAxisFinish(pk::RectTransform& rTransform, int axis);

protected:
    void Awake() override;
    void SetLayout(int axis) override;
};
